#pragma once

// The bills between this store and its partner stores (`JumpShopConsumePage`): type 1
// "他店会员在我店消费记录" ("/OtherJumpConsume", a partner's members served here), type 0
// "我店会员在他店消费记录" ("/JumpConsume", this store's members served there). Each line carries
// the agreed settle price of its service; a manager settles unsettled bills, and on type 1
// changes a service's settle price. The session's price cache changes only once the server
// took the new price and answered the reload.

#include <QList>
#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class JumpShopConsumePage : public QueryListPage<ConsumeEntity> {
  Q_OBJECT
 public:
  // `type` 0: our members in partner stores; 1: theirs in ours.
  explicit JumpShopConsumePage(JumpConsumeRoute route, QWidget* parent = nullptr);

  int type() const { return type_; }
  // "search" (0 all, 1 unsettled, 2 settled) and, with partners, "shop"; a failed search
  // keeps the choices for the next one, the rows and the bar their last search.
  SearchMap searchMap;
  QString getSubTitle() override;
  // "更多条件": "消费记录" (全部, 未结算, 已结算) and, with partners, "店面"; "确定" searches.
  void onTapAdd() override;

  // The sum of one settle price per line (a line's count does not multiply it).
  static Money settleMoney(const QList<ConsumeDetailEntity>& lines);
  // The lines' settle prices from the cached list of this page's type.
  static void attachPrices(QList<ConsumeEntity>& bills, int type, const QList<ServiceSettlePriceEntity>& prices);
  // One choice per service of the unsettled bills shown: its text, settle-price id, service
  // and price (of the service's last line).
  struct PriceChoice {
    QString text;
    std::optional<qint64> settleId;
    qint64 serviceId = 0;
    Money price;
  };
  QList<PriceChoice> priceChoices() const;

  QCoro::Task<> settle(QList<qint64> ids, Money money);
  void settleOne(const ConsumeEntity& bill);
  void settleShown();
  void changeSettleMoney();
  QCoro::Task<> updatePrice(PriceChoice choice, QString typed);

 private:
  void confirmFilters();
  int type_;
  std::unique_ptr<SearchConditions> conditions_;
};

}  // namespace tallora
