#pragma once

// The catalogue pages against the scripted store server, with a session like the demo
// store's: seven card types of every kind, six services offered in catalogue order, and the
// prices of 足疗.

#include "core/entity/page_arguments.h"
#include "ui/pages/store_page_fixture.h"

namespace tallora::test {

inline CustomerGradeEntity cardType(qint64 id, const char* name, CardType kind) {
  CustomerGradeEntity g;
  g.id = id;
  g.name = QString::fromUtf8(name);
  g.item = g.name;
  g.cardType = kind;
  g.readonly = id == 1 ? 1 : 0;
  return g;
}

inline ServiceItemEntity service(qint64 id, const char* name, const char* py, const char* remark = "") {
  ServiceItemEntity s;
  s.id = id;
  s.name = QString::fromUtf8(name);
  s.item = s.name;
  s.py = QString::fromUtf8(py);
  s.remark = QString::fromUtf8(remark);
  s.hours = 1.0;
  s.duration = 60;
  s.flag = 0;
  s.turnCount = 1;
  s.halfTurnCount = 0;
  return s;
}

inline GradeGoodPriceEntity priceOf(qint64 gradeId, qint64 serviceId, qint64 priceFen, qint64 points) {
  GradeGoodPriceEntity e;
  e.gradeId = gradeId;
  GradeGoodPricePriceGradeQueries q;
  q.pid = serviceId;
  q.price = Money::fromFen(priceFen);
  q.points = points;
  e.priceGradeQueries = QList<GradeGoodPricePriceGradeQueries>{q};
  return e;
}

inline QStringList serviceNames(const QList<ServiceItemEntity>& list) {
  QStringList out;
  for (const auto& s : list) out << s.name.value_or(QString());
  return out;
}

// The argument of a card type's service prices ("/CustomerServiceEdit"): every cached service
// at `each`, as prices (type 1) or points (type 2).
inline PriceEditEntity everyServiceAt(int type, Money each) {
  PriceEditEntity args;
  args.title = QStringLiteral("设置价格");
  args.type = type;
  for (const ServiceItemEntity& s : GlobalInfo::services) {
    ObjectItemEntity o(s.id, s.name);
    o.entity = each;
    args.list << o;
  }
  return args;
}

// A store option in the session's cache, replacing the one of that key.
inline void setOption(const char* key, const char* value) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = QString::fromUtf8(value);
  GlobalInfo::storeOptions.removeIf([&](const StoreOption& e) { return e.key == o.key; });
  GlobalInfo::storeOptions.append(o);
}

class CatalogueFixture : public StorePageFixture {
 protected:
  void SetUp() override {
    StorePageFixture::SetUp();
    GlobalInfo::grades = {
        cardType(1, "散客", CardType::NORMAL),          cardType(2, "普通会员卡", CardType::NORMAL),
        cardType(3, "金卡", CardType::NORMAL),          cardType(4, "八折卡", CardType::DISCOUNT_CARD),
        cardType(5, "足疗十次卡", CardType::ONCE_CARD), cardType(6, "积分卡", CardType::POINTS),
        cardType(7, "月卡", CardType::TIME_CARD)};
    GlobalInfo::services = {service(1, "足疗", "zl"),       service(2, "中式推拿", "zstn", "经典"),
                            service(3, "泰式按摩", "tsam"), service(4, "精油SPA", "jySPA"),
                            service(5, "修脚", "xj"),       service(6, "拔罐", "bg")};
    GlobalInfo::store_services = GlobalInfo::services;
    GlobalInfo::servicePrices = {priceOf(1, 1, 12800, 12), priceOf(2, 1, 10800, 10), priceOf(5, 1, 8800, 0)};
    StoreOption points;
    points.key = QStringLiteral("vip_points_turn_on");
    points.value = QStringLiteral("true");
    GlobalInfo::bossOptions = {points};
  }
};

}  // namespace tallora::test
