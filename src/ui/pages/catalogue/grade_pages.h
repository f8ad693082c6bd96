#pragma once

// The store's member card types: the list ("/CustomerMainList" "会员卡类型管理", in the stored
// order), the editor ("/CustomerTypeEdit": kind, validity, amounts, switches and the price,
// points, once-card and time-card settings, saved with "api/grade/create.do" or "update.do"),
// its price and points page ("/CustomerServiceEdit") and the order and hiding page
// ("/CustomerCardAllList", the store option "order_grade_arr"). The pages work on copies:
// the session's grade list, the stored order and the price table change only after the
// server accepted.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/object_item.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/grade_form.h"
#include "ui/pages/catalogue/price_fields_page.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class ClickItem;
class MyAppBar;
class TextFieldItem;

namespace grade_form {

// One price row per service of the session's catalogue, at 0 (a new card type).
QList<ServiceCountEntity> defaultRows();
// The rows of a stored card type from the session's price table: every catalogue service,
// with 0 where the table has no entry.
QList<ServiceCountEntity> storedRows(qint64 gradeId);
// The session's service prices of a card type; none when it has no entry.
const GradeGoodPriceEntity* servicePricesOf(qint64 gradeId);
// The stored once-card text of a once card: none when it is empty or unreadable.
QList<OnceCardInfoEntity> onceCardsOf(const CustomerGradeEntity& g);
// Whether a delete passes: not the built-in grade, no source type or a negative one.
bool mayDelete(const CustomerGradeEntity& g);

}  // namespace grade_form

// ---- the list ----

class CustomerGradePresenter : public BaseListPagePresenter<ListIMvpView<CustomerGradeEntity>, CustomerGradeEntity> {
  Q_OBJECT
 public:
  void requestData(int page) override;
};

class CustomerCardMainPage : public BaseMainPageState<CustomerGradeEntity> {
  Q_OBJECT
 public:
  explicit CustomerCardMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("会员卡类型管理"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<CustomerGradeEntity>> cells_ = list_columns::shown(catalogue_cells::cardTypes());
  EditRoute getEditRoute() override { return CustomerTypeEditRoute{}; }
  QWidget* createBuildItem(int index) override;
  // "操作菜单": "添加会员卡", "调整顺序和隐藏".
  void onTapAdd() override;
  void runMenu(const QString& entry);

 protected:
  BasePresenter* createPresenter() override { return new CustomerGradePresenter(); }
};

// ---- the editor ----

class CustomerGradeEditPage;

// After the editor's first frame: the card type's prices from the session's price table.
class CustomerGradeEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit CustomerGradeEditPresenter(qint64 gradeId) : gradeId_(gradeId) {}
  void initState() override;
  void requestPrices(qint64 gradeId);

 private:
  qint64 gradeId_;
};

class CustomerGradeEditPage : public BaseUpdateChangeState<CustomerGradeEntity> {
  Q_OBJECT
 public:
  explicit CustomerGradeEditPage(CustomerTypeEditRoute route, QWidget* parent = nullptr);

  // The settings, the text fields' values read into it at the save.
  GradeForm form;
  // Its fields under the page's own names.
  CustomerTerm& termType = form.termType;
  qint64& term = form.term;
  QList<ServiceCountEntity>& prices = form.prices;
  QList<OnceCardInfoEntity>& onceCards = form.onceCards;
  bool pricesChanged = false;

  void setPrices(const QList<ServiceCountEntity>& rows) { prices = rows; }
  QString title() const;
  TextEditController* textField(const QString& key) const { return controller(key); }
  ClickItem* termRow() const;
  bool rowShown(const QString& key) const;

  void chooseKind(CardType k);
  void chooseTerm(CustomerTerm type, qint64 value, const QString& text);
  void _selectCustomerGradeTerm();
  void getPriceEditPage(const QString& title, GradePriceKind kind);
  void _settingTimeCardService();
  // The title bar's menu while viewing: "编辑", "删除", "设置不支持的支付方式".
  QList<ObjectItemEntity> menuRows() const;
  void onTapMenu() override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  QCoro::Task<> saveOrUpdate();
  bool saving() const { return saving_; }

 protected:
  BasePresenter* createPresenter() override;
  CustomerGradeEntity getItem() override { return grade_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kGradeDelete.url(); }
  QString recordKind() const override { return QStringLiteral("会员卡类型"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { refresh(); }
  void initState() override;

 private:
  void refresh();
  void buildRows(KeyedRows& rows);
  // The text fields' values in the form.
  void readFields();
  QCoro::Task<> afterSave(CustomerGradeEntity saved, bool adding);

  PageMode action_;
  CustomerGradeEntity grade_;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
  QMap<QString, TextFieldItem*> fields_;
};

// ---- prices and points ----

// The reference prices of the discount action: the walk-ins' (read-only) card type's cached
// prices of the services it has one for, else every service at 0.
class ServicePricesPointPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit ServicePricesPointPresenter(bool needRequest) : needRequest_(needRequest) {}
  void initState() override;
  static QList<ServiceCountEntity> defaultPrices();
  // The walk-ins' stored prices, in the stored order; none without such a card type or prices.
  static QList<ServiceCountEntity> walkInPrices();

 private:
  bool needRequest_;
};

class CustomerServiceMainPage : public PriceFieldsPage {
  Q_OBJECT
 public:
  explicit CustomerServiceMainPage(CustomerServiceEditRoute route, QWidget* parent = nullptr);

  int type() const { return args_.type.value_or(1); }
  QList<ServiceCountEntity> referencePrices;
  void setReferencePrices(const QList<ServiceCountEntity>& rows) { referencePrices = rows; }
  // Every row with a reference price becomes rate ÷ 100 × that price, with two decimals.
  void applyDiscount(qint64 rate);

 protected:
  BasePresenter* createPresenter() override;
  QList<PriceFieldSpec> fieldSpecs() const override;
  void savePrices() override;
  QString actionName() const override { return type() == 1 ? QStringLiteral("折扣率") : QString(); }
  void onAction() override;

 private:
  void readFields();

  PageMode action_;
  PriceEditEntity args_;
};

// ---- order and hiding ----

class CustomerSortPresenter : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  // The stored order without ids of card types that are gone.
  CustomerSortPresenter();

  QList<qint64> shown;
  void requestData(int page) override;
  // Rows: the shown card types in order, then the hidden ones in session order.
  QList<ObjectItemEntity> rows();
  void showOrHide(bool show, qint64 id);
  bool sortById(bool up, int index);
  // Posts the order; on success the cached option follows. True on success, none when the
  // page closed meanwhile.
  QCoro::Task<std::optional<bool>> save();
};

class CustomerSortPage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit CustomerSortPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("调整顺序和隐藏"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ObjectItemEntity>> cells_ = list_columns::shown(catalogue_cells::cardTypeOrder());
  QWidget* buildHeader() override;
  QWidget* buildFooter() override;
  QWidget* createBuildItem(int index) override;
  bool isRefreshEnabled() override { return false; }
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  void keyCtrlS2SaveData() override;
  QStringList menuFor(int index) const;
  void runMenu(const QString& entry, int index);
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new CustomerSortPresenter(); }

 private:
  CustomerSortPresenter* sortPresenter() const { return presenterAs<CustomerSortPresenter>(); }
  bool saving_ = false;
};

}  // namespace tallora
