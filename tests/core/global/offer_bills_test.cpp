// Whole bills priced with time-slot offers: members and walk-ins, offers by week day, by day
// of the month over midnight and by dates over the new year, judged now, at a work order's
// exact time or half an hour around it. The figures are what the checkout has always charged.

#include "core/global/global_offers.h"
#include "price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Amounts are given in yuan, first the full price and then the price to pay. The label is part of
// the comparison, so a right amount reached by the wrong rule still fails.
PriceQuote priced(double full, double pay, const char* label, qint64 points) {
  return {Money::fromYuan(full), Money::fromYuan(pay), QString::fromUtf8(label), points};
}

// A null pointer leaves its field unset. Week offers use days, while month and year offers use
// from and to, as days like "13" or as month and day like "1231". Start and end are minutes after
// midnight, so 660 is 11:00.
StoreOfferActivityEntity offerOf(PeriodLoopEnum loop, const char* days, const char* from, const char* to,
                                 qint64 start, qint64 end, const char* rules) {
  StoreOfferActivityEntity o;
  o.enable = true;
  o.periodLoop = loop;
  if (days) o.weekDays = QString::fromUtf8(days);
  if (from) o.startDate = QString::fromUtf8(from);
  if (to) o.endDate = QString::fromUtf8(to);
  o.startTime = start;
  o.endTime = end;
  o.rules = QString::fromUtf8(rules);
  return o;
}

class OfferBills : public PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    // Open all day, every day, to everyone at a fixed price of 0.01. If the disabled state were
    // ignored, it would show at once in the bills.
    StoreOfferActivityEntity off = offerOf(PeriodLoopEnum::WEEK, "[1,2,3,4,5,6,7]", nullptr, nullptr, 0, 1439,
                                           R"([{"serviceId":0,"gradeId":-1,"type":1,"value":1}])");
    off.enable = false;
    // In the rules, service 0 stands for every service, grade -1 for everyone and grade 0 for
    // members. Type 0 is a percentage to pay, type 1 a fixed price in hundredths of a yuan: 8000
    // is 80.00. Positions matter, because the test of changed offers edits the first two entries
    // by index.
    GlobalInfo::discounts = {
        off,
        // Weekday lunch: the foot massage at 80 for everyone, members 10 % off the rest.
        offerOf(PeriodLoopEnum::WEEK, "[1, 2, 3, 4, 5]", nullptr, nullptr, 660, 840,
                R"([{"serviceId":0,"gradeId":0,"type":0,"value":90},{"serviceId":7,"gradeId":-1,"type":1,"value":8000}])"),
        // Weekends: 30 % off everything.
        offerOf(PeriodLoopEnum::WEEK, "[6,7]", nullptr, nullptr, 0, 1439,
                R"([{"serviceId":0,"gradeId":-1,"type":0,"value":70}])"),
        // The 13th of every month from 22:00 to 02:00 of the 14th.
        offerOf(PeriodLoopEnum::MONTH, nullptr, "13", "13", 1320, 120,
                R"([{"serviceId":9,"gradeId":-1,"type":1,"value":3000},{"serviceId":7,"gradeId":2,"type":0,"value":50}])"),
        // Wednesday nights; the week-day window ends with the day.
        offerOf(PeriodLoopEnum::WEEK, "[3]", nullptr, nullptr, 1320, 1560,
                R"([{"serviceId":8,"gradeId":-1,"type":1,"value":500}])"),
        // New Year: 31 December to 2 January.
        offerOf(PeriodLoopEnum::YEAR, nullptr, "1231", "0102", 0, 1439,
                R"([{"serviceId":0,"gradeId":-1,"type":0,"value":60}])"),
    };
  }

  // The meaning of gradeOrPayment hangs on walkIn, which also selects the pricing function in
  // price().
  struct Line {
    bool walkIn;  // priced by a payment type instead of a card grade
    qint64 gradeOrPayment, service;
    double count;
    PriceQuote expected;
  };
  // A time of 0 means the bill is judged by the clock. Otherwise time is the work order's moment
  // in milliseconds, taken as it is with exactTime and with half an hour on either side without
  // it.
  struct Bill {
    const char* name;
    QDateTime now;
    bool exactTime;
    qint64 time;
    bool hint;  // the offer prompt for the first line
    std::vector<Line> lines;
  };

  static PriceQuote price(const Bill& b, const Line& l) {
    return l.walkIn ? GlobalInfo::findServicePriceByPayTypeWithDistance(l.gradeOrPayment, l.service, l.count,
                                                                         b.exactTime, b.time)
                    : GlobalInfo::findServicePriceByGradeIdWithDiscount(l.gradeOrPayment, l.service, l.count,
                                                                         nullptr, b.exactTime, b.time);
  }

  void priceBills(const std::vector<Bill>& bills) {
    for (const Bill& b : bills) {
      // Must come before any price is asked, because bills without a time of their own are judged
      // by this clock.
      clock.set(b.now);
      for (const Line& l : b.lines)
        EXPECT_EQ(price(b, l), l.expected) << b.name << ": service " << l.service << " × " << l.count;
      const Line& first = b.lines.front();
      // Walk-ins have no card grade and are asked for with 0.
      const qint64 grade = first.walkIn ? 0 : first.gradeOrPayment;
      // Pricing accepts 0 for now, but the prompt is given the real moment. In these bills it is
      // expected just where an offer holds at the work order's time and no longer at settlement,
      // such as 11:30 settled at 18:00.
      const qint64 billTime = b.time > 0 ? b.time : b.now.toMSecsSinceEpoch();
      EXPECT_EQ(GlobalInfo::checkTipServicePriceByDiscount(grade, first.service, b.exactTime, billTime), b.hint)
          << b.name;
    }
  }
};

// A Wednesday that is also the 13th, so the week offers and the month offer can both match this
// date; at noon only the lunch offer is open.
const QDateTime kWednesdayNoon(QDate(2024, 3, 13), QTime(12, 0));

}  // namespace

// The times probe the edges of the windows. Half an hour around 10:40 reaches 11:10 and so touches
// the lunch offer from 11:00, while exactly 10:40 does not. At 01:00 on the 14th the month offer
// still halves the massage, because its end of 120 lies before its start and carries it over
// midnight. The Wednesday night offer ends with its day although its end is 1560, so tea costs 10
// again.
TEST_F(OfferBills, EachBillIsChargedAsTheCheckoutAlwaysCharged) {
  // Outside all offers a walk-in with this payment id pays the list price, as the row after the
  // window shows: 60 for 60.
  constexpr qint64 cash = -1;
  // A fixed price replaces the customer's own price, a percentage is taken from it. Two massages
  // at the lunch price cost 2 × 80 = 160. On Saturday the Meituan price of 99 becomes 99 × 0.7 =
  // 69.3, and on New Year's Day 60 × 0.9 × 0.6 gives 32.4. The time card stays at 0 whatever offer
  // is open.
  const std::vector<Bill> bills = {
      {"Wednesday lunch, members", kWednesdayNoon, false, 0, false,
       {{false, kGold, kFoot, 2, priced(200, 160, "活动优惠价", 6)},
        {false, kGold, kTea, 1, priced(10, 9, "金卡价格，活动折上折", 25)},
        {false, kGold, kFoot, 0.5, priced(50, 40, "活动优惠价", 2)},
        {false, kDiscount, kFoot, 1, priced(102, 80, "活动优惠价", 5)},
        {false, kTime, kFoot, 1, priced(0, 0, "时效卡服务价格", 0)}}},
      {"Wednesday lunch, walk-ins", kWednesdayNoon, false, 0, false,
       {{true, kMeituan, kFoot, 1, priced(120, 80, "活动优惠价", 0)},
        {true, kMeituan, kBack, 2, priced(120, 108, "美团折扣", 0)},
        {true, cash, kFoot, 1, priced(120, 80, "活动优惠价", 0)}}},
      {"Saturday afternoon", QDateTime(QDate(2024, 3, 16), QTime(15, 0)), false, 0, false,
       {{false, kGold, kFoot, 1, priced(100, 70, "金卡价格，活动折上折", 3)},
        {true, kMeituan, kFoot, 1, priced(120, 69.3, "美团价格，活动折上折", 0)},
        {false, kTime, kFoot, 1, priced(0, 0, "时效卡服务价格", 0)}}},
      {"the 13th before midnight", QDateTime(QDate(2024, 3, 13), QTime(23, 30)), false, 0, false,
       {{false, kGold, kFoot, 1, priced(100, 50, "金卡价格，活动折上折", 3)},
        {false, kGold, kTea, 1, priced(10, 5, "活动优惠价", 25)},
        {true, cash, kBack, 1, priced(60, 30, "活动优惠价", 1)}}},
      {"the 14th after midnight", QDateTime(QDate(2024, 3, 14), QTime(1, 0)), false, 0, false,
       {{false, kGold, kFoot, 1, priced(100, 50, "金卡价格，活动折上折", 3)},
        {false, kGold, kTea, 1, priced(10, 10, "金卡价格", 25)},
        {true, cash, kBack, 2, priced(120, 60, "活动优惠价", 2)}}},
      {"the 14th after the window", QDateTime(QDate(2024, 3, 14), QTime(2, 30)), false, 0, false,
       {{true, cash, kBack, 1, priced(60, 60, "原价", 1)}}},
      {"work order at 10:40, settled at 18:00", QDateTime(QDate(2024, 3, 13), QTime(18, 0)), false,
       at(2024, 3, 13, 10, 40), true,
       {{false, kGold, kFoot, 1, priced(100, 80, "活动优惠价", 3)},
        {true, kMeituan, kFoot, 1, priced(120, 80, "活动优惠价", 0)}}},
      {"work order at exactly 10:40", QDateTime(QDate(2024, 3, 13), QTime(18, 0)), true, at(2024, 3, 13, 10, 40),
       false,
       {{false, kGold, kFoot, 1, priced(100, 100, "金卡价格", 3)},
        {true, kMeituan, kFoot, 1, priced(120, 99, "美团价格", 0)}}},
      {"work order at exactly 11:30", QDateTime(QDate(2024, 3, 13), QTime(18, 0)), true, at(2024, 3, 13, 11, 30),
       true, {{false, kGold, kFoot, 1, priced(100, 80, "活动优惠价", 3)}}},
      {"New Year's Day evening", QDateTime(QDate(2025, 1, 1), QTime(20, 0)), false, 0, false,
       {{false, kGold, kFoot, 1, priced(100, 60, "金卡价格，活动折上折", 3)},
        {true, kMeituan, kBack, 1, priced(60, 32.4, "美团折扣，活动折上折", 0)}}},
  };
  priceBills(bills);
}

// Pricing reads each offer's texts once; whatever changes the cached offers is followed at
// the next price.
TEST_F(OfferBills, ChangedOffersArePricedAsTheyNowAre) {
  clock.set(kWednesdayNoon);
  // The same question each time, so a different answer can only come from the change made to the
  // offers.
  const auto gold = [] { return GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 1, nullptr, false, 0); };
  // Besides giving the starting price, this makes sure the offers have been read once before they
  // are edited.
  ASSERT_EQ(gold(), priced(100, 80, "活动优惠价", 3));
  // The rows build on each other and can't be reordered: each change works on the list the
  // previous one left. The edited rule names no service or grade and so applies to all, at 70.
  struct Case {
    const char* name;
    std::function<void()> change;
    PriceQuote expected;
  } cases[] = {
      {"lunch offer's rules edited", [] { GlobalInfo::discounts[1].rules = QStringLiteral(R"([{"type":1,"value":7000}])"); },
       priced(100, 70, "活动优惠价", 3)},
      {"lunch offer moved to the weekend", [] { GlobalInfo::discounts[1].weekDays = QStringLiteral("[6]"); },
       priced(100, 100, "金卡价格", 3)},
      {"back on Wednesdays, closing at 11:59",
       [] {
         GlobalInfo::discounts[1].weekDays = QStringLiteral("[3]");
         // 719 is 11:59, one minute before the clock's noon, so the offer has just closed.
         GlobalInfo::discounts[1].endTime = 719;
       },
       priced(100, 100, "金卡价格", 3)},
      {"open to the end of the day", [] { GlobalInfo::discounts[1].endTime = 1439; }, priced(100, 70, "活动优惠价", 3)},
      {"switched off", [] { GlobalOffers::setEnabled(0, false); }, priced(100, 100, "金卡价格", 3)},
      {"the first offer switched on", [] { GlobalInfo::discounts[0].enable = true; }, priced(100, 0.01, "活动优惠价", 3)},
      {"a month offer in its place",
       [] {
         // Open from 10:00 to 13:00. The lunch offer behind it is still switched off, so the 50
         // can only come from this one.
         GlobalInfo::discounts[0] = offerOf(PeriodLoopEnum::MONTH, nullptr, "13", "13", 600, 780,
                                            R"([{"serviceId":7,"gradeId":-1,"type":0,"value":50}])");
       },
       priced(100, 50, "金卡价格，活动折上折", 3)},
      {"its day counted back from the month's end", [] {
         // Negative days count from the end of the month, with -1 as its last day. March has 31
         // days, so -19 is the 13th, the day on the clock.
         GlobalInfo::discounts[0].startDate = QStringLiteral("-19");
         GlobalInfo::discounts[0].endDate = QStringLiteral("-19");
       },
       priced(100, 50, "金卡价格，活动折上折", 3)},
      {"a day later, counted back", [] {
         // -18 is the 14th of March, a day too late.
         GlobalInfo::discounts[0].startDate = QStringLiteral("-18");
         GlobalInfo::discounts[0].endDate = QStringLiteral("-18");
       },
       priced(100, 100, "金卡价格", 3)},
      {"a year offer on this day", [] {
         GlobalInfo::discounts[0].periodLoop = PeriodLoopEnum::YEAR;
         GlobalInfo::discounts[0].startDate = QStringLiteral("0313");
         GlobalInfo::discounts[0].endDate = QStringLiteral("0313");
       },
       priced(100, 50, "金卡价格，活动折上折", 3)},
      {"a new list", [] { GlobalInfo::discounts = {allDayOffer(R"([{"type":1,"value":2500}])")}; },
       priced(100, 25, "活动优惠价", 3)},
      {"the list emptied", [] { GlobalInfo::discounts.clear(); }, priced(100, 100, "金卡价格", 3)},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(gold(), c.expected) << c.name;
  }
}
