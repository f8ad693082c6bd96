#pragma once

// The card type editor's sub-pages that work on its copies and send nothing: the once-card
// services ("/CustomerAddServiceList" with "/CustomerAddServiceEdit") and the services a time
// card covers ("CustomerTimeCardServiceList"); and the payment types a card type may not use
// ("CustomerGradePaytypeList"), saved at once in the store option
// "account_service_payment_unavailable".

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;

// ---- once-card services ----

class ServiceCardPresenter : public catalogue_rows::WorkingRowsPresenter<ServiceCountEntity> {
  Q_OBJECT
 public:
  using WorkingRowsPresenter::WorkingRowsPresenter;
};

class CustomerServiceCountPage : public BaseMainPageState<ServiceCountEntity> {
  Q_OBJECT
 public:
  explicit CustomerServiceCountPage(CustomerAddServiceListRoute route, QWidget* parent = nullptr);

  bool viewing() const { return action_ == PageMode::kViewing; }
  bool loaded() const;
  QString getTitle() override { return QStringLiteral("次卡服务项目"); }
  QString getMenuTitle() override { return viewing() ? QString() : QStringLiteral("添加"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ServiceCountEntity>> cells_ = list_columns::shown(catalogue_cells::cardServices());
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  void onTapAdd() override;
  void onTapEdit(const ServiceCountEntity& item, int index) override;
  void keyCtrlS2SaveData() override;
  QList<ServiceCountEntity> rows() const;
  QList<qint64> idsInUse() const;

 protected:
  BasePresenter* createPresenter() override { return new ServiceCardPresenter(initial_); }

 private:
  PageMode action_;
  QList<ServiceCountEntity> initial_;
};

class CustomerServiceCountEditPage : public BaseUpdateChangeState<ServiceCountEntity> {
  Q_OBJECT
 public:
  explicit CustomerServiceCountEditPage(CustomerAddServiceEditRoute route, QWidget* parent = nullptr);

  qint64 serviceId = 0;
  QString serviceName;

  QString title() const;
  TextEditController* textField(const QString& key) const { return controller(key); }
  ClickItem* serviceRow() const { return service_; }
  void chooseService(qint64 id, const QString& name);
  void saveOrUpdate();
  QString getActionName() const override;
  // "删除" while editing: after the question the page closes with the service's id.
  void onTapMenu() override;

 protected:
  BasePresenter* createPresenter() override;
  ServiceCountEntity getItem() override { return args_.item; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override { saveOrUpdate(); }
  QString deleteUrl() const override { return {}; }
  QString recordKind() const override { return QStringLiteral("服务项目"); }
  QString recordName() const override { return item.serviceName.value_or(QString()); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  QCoro::Task<> askDelete();
  void addService();

  PageMode action_;
  GradeOnceCardWithArguments args_;
  ClickItem* service_ = nullptr;
};

// ---- time-card services ----

class CustomerTimeCardServicePage : public BasePage {
  Q_OBJECT
 public:
  explicit CustomerTimeCardServicePage(CustomerTimeCardServiceListRoute route, QWidget* parent = nullptr);

  bool viewing() const { return action_ == PageMode::kViewing; }
  QList<CheckBoxButton*> boxes() const { return boxes_; }
  // The ticked services' ids as texts, in catalogue order.
  QStringList chosen() const;
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  PageMode action_;
  QStringList chosenIds_;
  QList<qint64> serviceIds_;
  QList<CheckBoxButton*> boxes_;
};

// ---- payment types a card type may not use ----

// The card type's barred payment types (the landed query), and their saves.
class GradePayTypeRowsPresenter : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit GradePayTypeRowsPresenter(qint64 gradeId) : gradeId_(gradeId) {}
  void requestData(int page) override;
  // The payment types to choose from: the cached ones not listed yet, and `replacing`.
  QList<ObjectItemEntity> candidates(qint64 replacing) const;
  // Writes this card type's entry from `ids` (other entries kept) and saves the option.
  QCoro::Task<bool> save(QList<qint64> ids);

 private:
  qint64 gradeId_;
};

class CustomerGradePayTypePage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit CustomerGradePayTypePage(CustomerGradePaytypeListRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("设置不支持的支付方式"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ObjectItemEntity>> cells_ = list_columns::shown(catalogue_cells::refusedPayments());
  QWidget* buildHeader() override;
  QWidget* createBuildItem(int index) override;
  void onTapAdd() override { addUnSupportPayType(0); }
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  // The list dialog "添加不支持的支付方式"; a choice replaces `excludeId` (0: none) and saves.
  void addUnSupportPayType(qint64 excludeId);
  QCoro::Task<> deleteUnSupportPayType(int index);
  QCoro::Task<> saveIds(QList<qint64> ids);
  QList<qint64> ids() const;

 protected:
  BasePresenter* createPresenter() override;

 private:
  GradePayTypeRowsPresenter* rowsPresenter() const { return presenterAs<GradePayTypeRowsPresenter>(); }
  CustomerGradeEntity grade_;
  bool saving_ = false;
};

}  // namespace tallora
