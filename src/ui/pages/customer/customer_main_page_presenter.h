#pragma once

// The presenter of the member list: the quick search into a criteria text, the pages of
// "api/customer/querylist.do" with the page's route options (once-card members only, one
// member left out, multi-select), the list order, and what an empty answer means. The row
// menu's two requests (pay-at-store switch, clearing a password) are its operations too.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_list_page_presenter.h"

namespace tallora {

// What the presenter needs of its page.
class CustomerMainView : public WithEmptyListIMvpView<CustomerEntity> {};

struct CustomerMainPresenterOptions {
  int selectType = 0;
  QString keyword;
  bool exact = true;  // the page's exact-mode flag
  qint64 withoutId = 0;
  std::optional<QString> routeCriteria;
  bool onlyOnceCard = false;
};

class CustomerMainPagePresenter : public BaseListPagePresenter<CustomerMainView, CustomerEntity> {
  Q_OBJECT
 public:
  explicit CustomerMainPagePresenter(CustomerMainPresenterOptions options, QObject* parent = nullptr);

  // The clause every request of a once-card-only list carries.
  static QString onceCardClause() { return QStringLiteral("({alias}.onceCardInfos is NOT NULL)"); }

  void initState() override;
  // The quick search; ends in requestData(1) unless an empty exact search stops it.
  void search(const QString& text, const QString& aliasSearchSerial = QString());
  void loadData(const std::optional<BaseEntity<CustomerEntity>>& envelope) override;
  // Reloads page 1, except in exact mode (an exact search is never repeated unasked).
  void onRefresh() override;

  // The pay-at-store switch; true once saved ("修改成功").
  QCoro::Task<bool> changeWxhToStorePayState(qint64 id, bool value);
  // Kind 1 the WeChat password, 0 the card password; true once cleared ("密码清除成功").
  QCoro::Task<bool> clearPassword(int kind, qint64 id);

  // "api/customer/resetpoints.do" with `criteria` or the boss `password` digest, and
  // `remark`; true once cleared.
  QCoro::Task<bool> resetPoints(Json form);

  bool exactMode() const { return exact_; }
  bool lastFourSearch() const { return lastFour_; }
  const QString& serialAlias() const { return serialAlias_; }

 protected:
  QString getBaseRequestUrl() override { return endpoints::kCustomerQuerylist.url(); }
  std::optional<Json> getBaseRequestParams() override;
  std::optional<QString> getExtraCriteria() override;
  // A search without members (9004) says so in a dialog whose closing tells the page; a
  // success without rows leaves the list empty quietly; other failures are a toast.
  ListLoad listFailed(NetError failure, int page) override;

 private:
  CustomerMainPresenterOptions options_;
  bool exact_ = true;
  bool lastFour_ = false;
  QString serialAlias_;
};

}  // namespace tallora
