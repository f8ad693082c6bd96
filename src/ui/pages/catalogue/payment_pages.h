#pragma once

// The store's payment types: the list ("/PaymentTypeMain" "支付方式管理", in the stored order),
// the editor ("PaymentTypeEdit": name, discount and fee rates, fixed service prices, remark),
// the fixed prices ("PaymentPriceMain" with "PaymentPriceEdit", edited on copies and handed
// back on "保存"), the default order ("PaymentSort", the store option "order_payment_arr") and
// the copy of another branch's payment types ("PaymentCopy").

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/base/store_copy_page.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyAppBar;

namespace payment_form {

// The fixed prices of a payment type's `prices` text that name a cached service; an absent,
// empty or unreadable text gives none.
QList<ServicePriceEntity> fixedPrices(const std::optional<QString>& text);
// The `prices` text of a save: the entries that name a service, [] when none do.
QString pricesText(const QList<ServicePriceEntity>& prices);

}  // namespace payment_form

// ---- the list ----

// The cached payment types in the stored order, then the ones it does not name; no request.
class PayTypePagePresenter : public BaseListPagePresenter<ListIMvpView<PaymentEntity>, PaymentEntity> {
  Q_OBJECT
 public:
  void requestData(int page) override;
};

class PayTypeMainPage : public BaseMainPageState<PaymentEntity> {
  Q_OBJECT
 public:
  explicit PayTypeMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("支付方式管理"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<PaymentEntity>> cells_ = list_columns::shown(catalogue_cells::payments());
  EditRoute getEditRoute() override { return PaymentTypeEditRoute{}; }
  QWidget* createBuildItem(int index) override;
  // "操作菜单": "添加支付方式", "从其他分店拷贝" (with another store), "默认顺序设置".
  void onTapAdd() override;
  QStringList menuEntries() const;
  void runMenu(const QString& entry);

 protected:
  BasePresenter* createPresenter() override { return new PayTypePagePresenter(); }
};

// ---- the editor ----

class PaymentEditPage : public BaseUpdateChangeState<PaymentEntity> {
  Q_OBJECT
 public:
  explicit PaymentEditPage(PaymentTypeEditRoute route, QWidget* parent = nullptr);

  QList<ServicePriceEntity> prices;
  QString remark;

  QString title() const;
  TextEditController* textField(const QString& key) const { return controller(key); }
  void _showPriceSetting();
  QCoro::Task<> saveOrUpdate();
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override;
  PaymentEntity getItem() override { return payment_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kPaytypeDelete.url(); }
  QString recordKind() const override { return QStringLiteral("支付方式"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  void refresh();

  PageMode action_;
  PaymentEntity payment_;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
};

// ---- fixed service prices ----

class PaymentPricePresenter : public catalogue_rows::WorkingRowsPresenter<ServicePriceEntity> {
  Q_OBJECT
 public:
  using WorkingRowsPresenter::WorkingRowsPresenter;
};

class PaymentPriceMainPage : public BaseMainPageState<ServicePriceEntity> {
  Q_OBJECT
 public:
  explicit PaymentPriceMainPage(PaymentPriceMainRoute route, QWidget* parent = nullptr);

  bool viewing() const { return action_ == PageMode::kViewing; }
  bool loaded() const;
  QString getTitle() override { return QStringLiteral("指定服务项目价格"); }
  QString getMenuTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ServicePriceEntity>> cells_ = list_columns::shown(catalogue_cells::paymentPrices());
  QString getEditRoutePage() override { return QString::fromUtf8(PaymentPriceEditRoute::path); }
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  void onTapAdd() override;
  void onTapEdit(const ServicePriceEntity& item, int index) override;
  std::optional<QVariant> getEditRoutePageArguments(const ServicePriceEntity& item) override;
  void keyCtrlS2SaveData() override;
  QList<ServicePriceEntity> rows() const;
  // "保存": closes with the rows shown.
  void _onSave();

 protected:
  BasePresenter* createPresenter() override { return new PaymentPricePresenter(initial_); }

 private:
  PageMode action_;
  QList<ServicePriceEntity> initial_;
};

class PaymentPriceEditPage : public BaseUpdateChangeState<ServicePriceEntity> {
  Q_OBJECT
 public:
  explicit PaymentPriceEditPage(PaymentPriceEditRoute route, QWidget* parent = nullptr);

  // The chosen service (id 0: none) and the services of the other entries.
  qint64 serviceId = 0;
  QString serviceName;
  QList<qint64> otherIds;

  TextEditController* priceField() const { return controller(QStringLiteral("price")); }
  ClickItem* serviceRow() const { return service_; }
  // The services the picker leaves out: the other entries', the chosen one.
  QList<qint64> excludedServiceIds() const;
  void chooseService(qint64 id, const QString& name);
  void saveOrUpdate();
  QString getActionName() const override { return QStringLiteral("删除"); }
  // "删除": after the question the page closes with DELETE; nothing is sent.
  void onTapMenu() override;

 protected:
  BasePresenter* createPresenter() override;
  ServicePriceEntity getItem() override { return args_.item.value_or(ServicePriceEntity()); }
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override { saveOrUpdate(); }
  QString deleteUrl() const override { return {}; }
  QString recordKind() const override { return QStringLiteral("指定服务价格"); }
  QString recordName() const override { return item.serviceName.value_or(QString()); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  QCoro::Task<> askDelete();

  PaymentServicePriceArguments args_;
  ClickItem* service_ = nullptr;
};

// ---- default order ----

class PaymentSortPresenter : public BaseListPagePresenter<ListIMvpView<PaymentEntity>, PaymentEntity> {
  Q_OBJECT
 public:
  // The stored order without the ids of payments that are gone, then the others: the store's
  // types in cache order, cash, the member card, the mini program.
  PaymentSortPresenter();

  QList<qint64> order;

  void requestData(int page) override;
  // Swaps the payment at `index` with its neighbour; false at the ends.
  bool sortById(bool up, int index);
  // Stores the order (cached at once, put back when the server refuses). True on success.
  QCoro::Task<bool> save();

 private:
  QList<PaymentEntity> all_;
};

class PaymentSortPage : public BaseMainPageState<PaymentEntity> {
  Q_OBJECT
 public:
  explicit PaymentSortPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("默认顺序设置"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<PaymentEntity>> cells_ = list_columns::shown(catalogue_cells::paymentOrder());
  QWidget* createBuildItem(int index) override;
  bool isRefreshEnabled() override { return false; }
  void onTapEdit(const PaymentEntity& item, int index) override;
  // The app bar's action (labelled "添加") saves the order.
  void onTapAdd() override;
  void keyCtrlS2SaveData() override { onTapAdd(); }
  QStringList menuFor(int index) const;
  void runMenu(const QString& entry, int index);
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new PaymentSortPresenter(); }

 private:
  PaymentSortPresenter* sortPresenter() const { return presenterAs<PaymentSortPresenter>(); }
  bool saving_ = false;
};

// ---- copy from a branch ----

class PaymentCopyPage : public StoreCopyPage<PaymentEntity> {
  Q_OBJECT
 public:
  explicit PaymentCopyPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("支付方式拷贝"); }
  QString getMenuTitle() override { return QStringLiteral("切换店铺"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<PaymentEntity>> cells_ = list_columns::shown(catalogue_cells::payments());

 protected:
  BasePresenter* createPresenter() override;
  QString storeDialogTitle() const override { return QStringLiteral("切换店铺"); }
  bool mayCopy() override;
  void takeList(QList<PaymentEntity> rows) override;
};

}  // namespace tallora
