/*
 * Fills GlobalInfo's static lists with known prices and offers short helpers for building offers
 * and members. SetUp empties the lists, installs the fixed clock and then loads grades, price
 * rows, services, payment types and goods, which refer to each other by plain ids. Tests may
 * change the lists afterwards, since the next SetUp starts again from cleared data.
 */
#pragma once

// A small priced store: a default grade, a gold card, a time card, a discount card and a
// once card; two services with grade prices; a payment type with a fixed service price.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/fake_time.h"
#include "support/test_util.h"  // at(): local times; rec()

namespace tallora::test {

// An offer for every day of the week between two minutes of the day.
inline StoreOfferActivityEntity weekOffer(qint64 from, qint64 to, const std::string& rules) {
  StoreOfferActivityEntity o;
  o.enable = true;
  o.periodLoop = PeriodLoopEnum::WEEK;
  o.weekDays = QStringLiteral("[1,2,3,4,5,6,7]");
  // The days are JSON text, while the two times are minutes since midnight: 860 to 900 is 14:20 to
  // 15:00.
  o.startTime = from;
  o.endTime = to;
  o.rules = QString::fromStdString(rules);
  return o;
}

// 1439 is 23:59, the last minute of the day.
inline StoreOfferActivityEntity allDayOffer(const std::string& rules) { return weekOffer(0, 1439, rules); }

inline std::ostream& operator<<(std::ostream& os, const PriceQuote& q) {
  return os << "[" << q.fullAmount << ", " << q.payAmount << ", " << q.label.toStdString() << ", " << q.points
            << "]";
}

// These ids must match the ones written in the JSON of SetUp; nothing else ties them together.
enum Grades : qint64 { kDefault = 1, kGold = 2, kTime = 3, kDiscount = 4, kOnce = 5 };
enum Services : qint64 { kFoot = 7, kBack = 9, kTea = 8 };
enum Pay : qint64 { kMeituan = 11 };

class PriceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    clock.install();
    // A member whose bossId differs from this cloudId is priced as belonging to another account.
    GlobalInfo::store = rec<Store>(R"({"id":1,"cloudId":9})");
    // Tests reach grades by position, index 0 for the default grade and 3 for the discount card,
    // so the order matters.
    GlobalInfo::grades = {
        rec<CustomerGradeEntity>(R"({"id":1,"name":"散客","readonly":1,"cardType":"NORMAL"})"),
        rec<CustomerGradeEntity>(R"({"id":2,"name":"金卡"})"),
        rec<CustomerGradeEntity>(R"({"id":3,"name":"时效卡","cardType":"TIME_CARD","timeCardServices":"7,8"})"),
        rec<CustomerGradeEntity>(R"({"id":4,"name":"折扣卡","cardType":"DISCOUNT_CARD","discountRate":85})"),
        rec<CustomerGradeEntity>(R"({"id":5,"name":"次卡","cardType":"ONCE_CARD"})"),
    };
    // Prices are in yuan. The time and once cards have no row, which the tests of missing prices
    // rely on.
    GlobalInfo::servicePrices = {
        rec<GradeGoodPriceEntity>(
            R"({"gradeId":1,"priceGradeQueries":[{"pid":7,"price":120,"points":0},{"pid":9,"price":60,"points":1}]})"),
        rec<GradeGoodPriceEntity>(
            R"({"gradeId":2,"priceGradeQueries":[{"pid":7,"price":100,"points":3},{"pid":8,"price":10,"points":25}]})"),
        rec<GradeGoodPriceEntity>(R"({"gradeId":4,"priceGradeQueries":[{"pid":7,"price":90,"points":5}]})"),
    };
    // memberTypeId holds a grade id: gold has a half-service price of 50, the default grade a 0.
    const std::string halfPrice =
        R"({"allowHalfTime":1,"prices":[{"halfTimePrice":50,"integration":2,"memberTypeId":2},)"
        R"({"halfTimePrice":0,"integration":0,"memberTypeId":1}]})";
    ServiceItemEntity foot;
    foot.id = kFoot;
    foot.name = QStringLiteral("足疗");
    foot.halfPrice = QString::fromStdString(halfPrice);
    GlobalInfo::store_services = {foot};
    GlobalInfo::services = {foot, rec<ServiceItemEntity>(R"({"id":9,"name":"推背"})")};
    // The fixed prices are JSON inside a string, hence the escaped quotes, and count in cents,
    // unlike the price rows: 9900 is 99 yuan.
    GlobalInfo::payments = {rec<PaymentEntity>(
        R"({"id":11,"name":"美团","ratio":90,"prices":"[{\"serviceId\":7,\"price\":9900,\"serviceName\":\"足疗\"}]"})")};
    GlobalInfo::goodPrices = {
        rec<GradeGoodPriceEntity>(R"({"gradeId":1,"priceGradeQueries":[{"pid":31,"price":20,"points":0}]})"),
        rec<GradeGoodPriceEntity>(R"({"gradeId":2,"priceGradeQueries":[{"pid":31,"price":12.5,"points":7}]})"),
    };
  }
  void TearDown() override { GlobalInfo::clearData(); }

  static CustomerEntity member(const std::string& json) { return rec<CustomerEntity>(json); }

  // A Wednesday noon: the default "now" of these tests.
  test::ScopedFixedClock clock{QDateTime(QDate(2024, 3, 13), QTime(12, 0))};
};

}  // namespace tallora::test
