#pragma once

// The service editor ("/ServiceEdit", `action` 0 add, 1 edit, 2 view): the service's name,
// clock value, commission, length, turn flags, half service and its prices and points per
// card type (edited on the pages of service_price_pages.h). A save is two requests: the
// service ("api/service/create.do" or "update.do"), then its half-service settings
// ("api/service/halfprice.do"); the session's service caches follow what the server took.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/price_edit_all_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/catalogue_routes.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class ClickMultipleItem;
class MyAppBar;
class TextEditController;

// What the editor's presenter hands back to it.
class ServicePricesView : public IMvpView {
 public:
  virtual void setPrices(const QList<CustomerPriceEntity>& prices) = 0;
};

namespace service_prices {

// A new service's starting values: every card type but once-cards at 0.
QList<CustomerPriceEntity> defaultPrices();
// A stored service's values per card type from the session's price table (once-cards and
// card types the session does not know are left out).
QList<CustomerPriceEntity> storedPrices(qint64 serviceId);
// The editor's rows: one per card type that is neither a once-card nor a time card, in the
// session's order, with the values of `prices` and the half values of `halfPriceText` (a
// card type without a stored half gets half the price to the nearest fen, halves away from
// zero, and half the points cut to a whole number).
QList<PriceEditAllEntity> rowsOf(const QList<CustomerPriceEntity>& prices, const QString& halfPriceText);
// The half-service settings a save sends: allowed with rows, the JSON text of
// {allowHalfTime 1, prices}; allowed without rows, none (no field); not allowed, "".
std::optional<QString> halfPriceText(bool allowed, const QList<PriceEditAllEntity>& rows);

}  // namespace service_prices

// The values a service has per card type, in the order of their entries; the price page
// takes them as its codes 0 to 3.
enum class ServicePriceKind { price, points, halfPrice, halfPoints };

class ServiceEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit ServiceEditPresenter(qint64 serviceId) : serviceId_(serviceId) {}
  // After the page's first frame: the starting values of the service's prices.
  void initState() override;
  void requestPrices(qint64 serviceId);

 private:
  qint64 serviceId_;
};

class ServiceEditPage : public BaseUpdateChangeState<ServiceItemEntity>, public ServicePricesView {
  Q_OBJECT
 public:
  explicit ServiceEditPage(ServiceEditRoute route, QWidget* parent = nullptr);

  // The form's state besides the text fields, as the save reads it.
  bool mainItem = true;
  bool countsTurn = true;
  bool halfCountsTurn = true;
  bool halfAllowedAtOpening = false;
  bool halfAllowed = false;
  QList<PriceEditAllEntity> prices;
  QList<PriceEditAllEntity> pricesAtOpening;
  QString remark;

  void setPrices(const QList<CustomerPriceEntity>& list) override;
  void showProgress() override { BaseUpdateChangeState::showProgress(); }
  void closeProgress() override { BaseUpdateChangeState::closeProgress(); }

  void changeHalfAlongState();
  // Opens the price page of one kind.
  void _getPriceEditPage(ServicePriceKind kind);
  QCoro::Task<> saveOrUpdate();

  QString title() const;
  TextEditController* textField(const QString& key) const { return controller(key); }
  ClickItem* priceEntry(ServicePriceKind kind) const;
  // Some card type has a value of that kind.
  bool priceKindSet(ServicePriceKind kind) const;
  CheckBoxButton* halfAllowedBox() const { return halfBox_; }
  QWidget* halfPriceRow() const { return halfRow_; }
  bool saving() const { return saving_; }

 protected:
  BasePresenter* createPresenter() override;
  ServiceItemEntity getItem() override { return service_; }
  PageMode getPageMode() override { return action_; }
  QStringList getCompareKeys() const override;
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kServiceDelete.url(); }
  QString recordKind() const override { return QStringLiteral("服务项目"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  void onPageModeChanged() override;
  void initState() override;

 private:
  // True once the half-service prices are saved; none when the page closed meanwhile.
  QCoro::Task<std::optional<bool>> sendHalfPrice(qint64 id);
  void refresh();

  PageMode action_;
  ServiceItemEntity service_;
  bool showPoints_ = false;
  bool showType_ = false;
  bool showDeduct_ = false;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  CheckBoxButton* typeBox_ = nullptr;
  CheckBoxButton* turnBox_ = nullptr;
  CheckBoxButton* halfBox_ = nullptr;
  CheckBoxButton* halfTurnBox_ = nullptr;
  QList<ClickItem*> priceEntries_;
  QWidget* halfRow_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
  // The rows above the remark, in order, each shown or hidden by refresh().
  QList<QPair<QString, QWidget*>> fixedRows_;
  QWidget* deductRow_ = nullptr;
  QWidget* pyRow_ = nullptr;
};

}  // namespace tallora
