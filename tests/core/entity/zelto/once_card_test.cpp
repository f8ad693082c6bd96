// Once-card items: the items text, balance and detail texts, prices and cells.

#include "core/entity/record_codec.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/once_card_add_service_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

// One day in milliseconds, the unit of vTime and of the test clock, so an expiry can be written as
// an offset from now().
constexpr qint64 kDay = 86'400'000;

// Names only services 3 and 5 in the session. Tests that need a service without a cached name use
// another id, such as 99.
class OnceCard : public test::RecordTest {
 protected:
  OnceCard() { ctx.serviceNames = {{3, u("足疗")}, {5, u("推拿")}}; }
  QString items(std::initializer_list<Json> list) {
    return toQString(dumpJson(Json(list)));
  }
  // Builds one row of the items text. num is in tenths of a use, so 30 reads as 3次; vTime 0 means
  // no expiry; the price is in fen. Without a price the newPrice key is left out altogether, not
  // written as null.
  Json item(int service, int num, qint64 vTime = 0, std::optional<int> price = std::nullopt) {
    Json j = {{"serviceId", service}, {"num", num}, {"vTime", vTime}};
    if (price) j["newPrice"] = *price;
    return j;
  }
  qint64 now() const { return clock.nowMs(); }
};

}  // namespace

// Rows of one service are added up before the tenths are turned into uses: 10 + 15 = 25 gives
// 2.5次. The days left are the whole days remaining plus one, so 30.5 days reads 31, exactly one
// day reads 2, and a single millisecond reads 1. A row expiring at this very millisecond is still
// listed as 已过期, while one a millisecond older drops out.
TEST_F(OnceCard, BalanceText) {
  struct Case {
    QString text;
    // When set, lapsed and used-up rows count as well: 10 + 20 gives 3次 where the plain balance
    // gives 2次, and a lone row of 0 reads 0次 instead of 无.
    bool recharge;
    const char* want;
  } cases[] = {
      {items({item(3, 30)}), false, "足疗3次"},
      {items({item(3, 10), item(3, 15)}), false, "足疗2.5次"},
      {items({item(3, 25), item(5, 10, now() + kDay * 61 / 2)}), false, "足疗2.5次，推拿1次(剩余31天)"},
      {items({item(3, 10, now() + kDay)}), false, "足疗1次(剩余2天)"},
      {items({item(3, 10, now() + 1)}), false, "足疗1次(剩余1天)"},
      {items({item(3, 10, now())}), false, "足疗1次(已过期)"},  // expiring now: kept, but over
      {items({item(3, 10, now() - 1), item(3, 20)}), false, "足疗2次"},
      {items({item(3, 10, now() - 1), item(3, 20)}), true, "足疗3次"},
      {items({item(3, 0), item(5, 10, now() - 1)}), false, "无"},
      {items({item(3, 0)}), true, "足疗0次"},
      {QStringLiteral("\"\""), false, "无"},
      {QString(), false, "无"},
      {QStringLiteral("not json"), false, "无"},
      {QStringLiteral("[]"), false, "无"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnceCardInfoEntity::getOnceInfoDesc(c.text, c.recharge), u(c.want)) << c.text.toStdString();
  // A missing text gives the same 无 as an unreadable or empty list, so callers need not check
  // first.
  EXPECT_EQ(OnceCardInfoEntity::getOnceInfoDesc(std::nullopt), u("无"));
}

// Unlike the balance, the detail text keeps a lapsed row and marks it 已过期, but a row with num 0
// still drops out. Each price is per use, converted from fen: 1250 reads 12.5元.
TEST_F(OnceCard, DetailText) {
  EXPECT_EQ(OnceCardInfoEntity::getOnceInfoWithDetailDesc(items({item(3, 10, 0, 9800), item(5, 0)})),
            u("足疗1次，单价:98元"));
  EXPECT_EQ(OnceCardInfoEntity::getOnceInfoWithDetailDesc(
                items({item(3, 15, now() + kDay, 1250), item(5, 10, now() - 1)})),
            u("足疗1.5次，单价:12.5元，剩余2天；\n推拿1次，已过期"));
  EXPECT_EQ(OnceCardInfoEntity::getOnceInfoWithDetailDesc(items({item(3, 0)})), u("无"));
  // A list cut off in the middle is treated as no items; it does not throw.
  EXPECT_EQ(OnceCardInfoEntity::getOnceInfoWithDetailDesc(QStringLiteral("[1")), u("无"));
}

TEST_F(OnceCard, Prices) {
  OnceCardInfoEntity it = OnceCardInfoEntity::fromJson(json(R"({"serviceId":3,"num":30,"newPrice":3333,"vDuration":30})"));
  // The whole-yuan text rounds: 3333 fen × 3 uses is 99.99, shown as 100, while the view text
  // below keeps the fen.
  EXPECT_EQ(it.findAllPrice(), u("100"));
  EXPECT_EQ(it.findViewDesc(true), u("总价：99.99"));
  EXPECT_EQ(it.findViewDesc(false), u("有效天数：30天"));
  EXPECT_EQ(it.getItem(), u("足疗，3次"));
  it.num = 25;
  // The total rounds once to the nearest fen (33.33 × 2.5 is 83.325), as every product does.
  EXPECT_EQ(it.totalPrice(), Money::fromFen(8333));
  EXPECT_EQ(it.findViewDesc(true), u("总价：83.33"));
  // A missing price counts as zero in the total instead of failing.
  it.newPrice.reset();
  EXPECT_EQ(it.findAllPrice(), u("0"));
}

// Yuan arrive as doubles, which cannot hold most decimals exactly: 0.29 × 100 comes out just below
// 29, and cutting it off would lose a cent. The half-cent case 0.005 must round up to 1.
TEST_F(OnceCard, YuanToCentsRoundsToTheNearestCent) {
  for (auto [yuan, cents] : std::initializer_list<std::pair<double, qint64>>{
           {19.99, 1999}, {1.10, 110}, {0.29, 29}, {98, 9800}, {0.005, 1}}) {
    ServiceCountEntity row;
    row.id = 3;
    row.serviceName = u("足疗");
    row.points = 10;
    row.price = Money::fromYuan(yuan);
    // The row's id becomes serviceId and its points become num unchanged, so 10 points stand for
    // one use. vTime starts at 0, which means no expiry.
    const auto it = OnceCardInfoEntity::withServiceCount(row);
    EXPECT_EQ(it.newPrice, Money::fromFen(cents)) << yuan;
    EXPECT_EQ(it.serviceId, 3);
    EXPECT_EQ(it.num, 10);
    EXPECT_EQ(it.vTime, 0);
  }
  // An empty row gives a price of zero, not a missing one.
  EXPECT_EQ(OnceCardInfoEntity::withServiceCount(ServiceCountEntity{}).newPrice, Money());
}

// The session's name takes precedence over the record's own. currentServiceName only reads it,
// whereas findServiceName also stores it in the record, so the order of these calls matters to the
// checks on serviceName.
TEST_F(OnceCard, ServiceNameComesFromTheSession) {
  OnceCardInfoEntity it = OnceCardInfoEntity::fromJson(json(R"({"serviceId":3,"serviceName":"旧名"})"));
  EXPECT_EQ(it.currentServiceName(), u("足疗"));
  EXPECT_EQ(it.serviceName, u("旧名"));  // a text does not write back
  EXPECT_EQ(it.findServiceName(), u("足疗"));
  EXPECT_EQ(it.serviceName, u("足疗"));
  // With an id the session does not know, the result is empty; the name stored earlier is not used
  // as a fallback.
  it.serviceId = 99;  // no longer in the cache
  EXPECT_EQ(it.findServiceName(), QString());
  // Without a serviceId there is nothing to look up, so the record's own name is returned.
  OnceCardInfoEntity own = OnceCardInfoEntity::fromJson(json(R"({"serviceName":"自带"})"));
  EXPECT_EQ(own.findServiceName(), u("自带"));

  // The second argument replaces num in the copy; when it is left out, as in the last check, the
  // source's num is kept.
  const auto copy = OnceCardInfoEntity::withOnceCardItem(it, 5);
  EXPECT_EQ(copy.num, 5);
  EXPECT_EQ(copy.serviceId, 99);
  EXPECT_EQ(OnceCardInfoEntity::withOnceCardItem(copy).num, 5);
}

// Ids are split at commas with order and duplicates kept. A piece that is not a number becomes 0,
// which has no name, so "3,x" gives "足疗," with a trailing comma. A missing list has no ids at all,
// unlike an empty text, which yields a single 0.
TEST_F(OnceCard, GradeTimeCardServicesAndCells) {
  struct Case {
    std::optional<QString> services;
    const char* names;
    std::optional<QList<qint64>> ids;
  } cases[] = {
      {std::nullopt, "", std::nullopt},
      {QString(), "", QList<qint64>{0}},
      {QStringLiteral("3,5,3"), "足疗,推拿,足疗", QList<qint64>{3, 5, 3}},
      {QStringLiteral("3,x"), "足疗,", QList<qint64>{3, 0}},
  };
  for (const auto& c : cases) {
    CustomerGradeEntity g;
    g.timeCardServices = c.services;
    EXPECT_EQ(g.findTimeCardSupportServiceNames(), u(c.names));
    EXPECT_EQ(g.findTimeCardSupportServiceIds(), c.ids);
    EXPECT_EQ(g.timeCardHasService(3), c.ids && c.ids->contains(3));
  }
  CustomerGradeEntity empty;
  empty.timeCardServices = QString();
  EXPECT_TRUE(empty.timeCardHasService(0));

  // A minChargeMoney of -1 replaces the minimum-recharge wording with 不参与自动变更规则; a missing one, as
  // in the default record below, reads as 0元.
  auto grade = CustomerGradeEntity::fromJson(json(R"({"name":"次卡","cardType":"ONCE_CARD",
      "rechargeable":0,"pointable":1,"termType":"MONTH","term":12,"minChargeMoney":-1,
      "allowDemotion":true,"ddate":0,"remark":"限本店"})"));
  EXPECT_EQ(grade.findWeChatGradeCardTermDescription(), u("不参与自动变更规则，允许降级；\n限本店"));
  EXPECT_EQ(CustomerGradeEntity().findWeChatGradeCardTermDescription(), u("最低充值限额：0元，禁止降级；"));

  grade.onceCardInfos = items({item(3, 10), item(5, 20)});
  EXPECT_EQ(grade.getBoundsCounts().size(), 2);
}

TEST_F(OnceCard, AServiceWithItsUsesIsDecodedByNameAndWritesItsKeysInOrder) {
  const auto& reg = JsonConvertClassCollection::instance();
  const auto make = reg[QStringLiteral("OnceCardAddServiceEntity")];
  ASSERT_TRUE(make);
  // The registry's decoder returns a pointer that is cast without a check, so the name looked up
  // must belong to this type. Numbers given as text convert: "3" becomes 3.
  const auto decoded =
      std::static_pointer_cast<OnceCardAddServiceEntity>(make(json(R"({"serviceName":"足疗","num":"3","serviceId":7})")));
  EXPECT_EQ(decoded->num, 3);
  EXPECT_EQ(decoded->serviceId, 7);
  EXPECT_EQ(decoded->serviceName, u("足疗"));
  // Keys come out in the record's fixed order, not in the order they were read. The encoder takes
  // a plain pointer, so decoded must stay alive during the call.
  EXPECT_EQ(dumpJson(reg.encoder(QStringLiteral("OnceCardAddServiceEntity"))(decoded.get())),
            R"({"num":3,"serviceId":7,"serviceName":"足疗"})");
  // Lenient: a key that does not convert stays empty, and is written as null.
  const auto odd = OnceCardAddServiceEntity::fromJson(json(R"({"num":"x","serviceId":[1]})"));
  EXPECT_FALSE(odd.num);
  EXPECT_FALSE(odd.serviceId);
  EXPECT_EQ(dumpJson(odd.toJson()), R"({"num":null,"serviceId":null,"serviceName":null})");
}
