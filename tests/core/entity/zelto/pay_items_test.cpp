// Bonus and penalty items and salary advances.

#include <gtest/gtest.h>

#include "core/entity/zelto/loan_entity.h"
#include "core/utils/clock.h"
#include "fake_session.h"
#include "support/fake_time.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// Amounts are shown without their sign: -50.5 reads 50.5元 under a 减项 heading. The monthly item has
// no date of its own in the text, while the single-month item adds the day of cdate.
TEST(AddMinusItemEntity, KindAmountAndMonthByType) {
  auto add = AddMinusItemEntity::fromJson(json(R"({"name":"全勤奖","value":50.5,"type":"ALL_STUFF_PER_MONTH"})"));
  EXPECT_EQ(keysOf(add.toJson()).size(), 12u);
  add.cdate = at(2024, 3, 1, 9);
  EXPECT_EQ(add.kindText(), u("所有员工每月加项"));
  EXPECT_EQ(add.getDescription(), u("所有员工每月加项，\n50.5元，\n记录时间2024年03月01日 09:00:00"));

  auto minus = AddMinusItemEntity::fromJson(json(R"({"value":-50.5,"type":"SINGLE_STUFF_CURRENT_MONTH",
      "employee":{"name":"李四"},"remark":"迟到"})"));
  minus.cdate = at(2024, 3, 1, 9);
  // Once udate is set, the record time comes from it and not from cdate; getEmpDescription still
  // shows cdate.
  minus.udate = at(2024, 3, 2, 10);
  EXPECT_EQ(minus.getItem(), u("匿名"));
  EXPECT_EQ(minus.getDescription(), u("个别员工单月减项，\n50.5元，2024年03月01日，\n记录时间2024年03月02日 10:00:00，\n迟到"));
  EXPECT_EQ(minus.getEmpDescription(), u("50.5元，创建时间2024年03月01日 09:00:00"));

  // With no type, both a missing amount and a zero amount read as 减项. Unset dates do not fail:
  // they print as the first day of 1970.
  AddMinusItemEntity none;
  EXPECT_EQ(none.kindText(), u("减项"));
  none.value = Money();
  EXPECT_EQ(none.kindText(), u("减项"));
  EXPECT_TRUE(none.getDescription().contains(u("0元，1970年01月01日，")));
}

TEST(LoanEntity, MonthFormsAndTexts) {
  // The clock must stand still because the fallback date is compared with a second call to
  // Clock::now(); with a running clock the two could differ.
  test::ScopedFixedClock clock(at(2024, 5, 20, 12));
  clock.install();
  FakeSession session;
  session.paymentNames = {{-1, u("现金支付")}};
  auto l = LoanEntity::fromJson(json(R"({"month":202403,"money":500,"paymentId":-1,"vs":"VALID",
      "employee":{"item":"8号，李四","name":"李四"},"employeeName":"李四","remark":"急用"})"));
  EXPECT_EQ(keysOf(l.toJson()).size(), 14u);
  EXPECT_EQ(l.vs, ValidState::VALID);
  // The month is packed as year × 100 + month, so 202403 splits into 2024 and 3, and its date is
  // midnight on the first day.
  EXPECT_EQ(l.findDateByMonthText(), u("2024年3月"));
  EXPECT_EQ(l.findDateByMonthDate(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  l.cdate = at(2024, 3, 5, 14, 30);
  EXPECT_EQ(l.getItem(), u("8号，李四，预提500元"));
  EXPECT_EQ(l.getDescription(), u("现金支付，支出时间：2024年3月，记录时间：2024-03-05 14:30:00"));
  EXPECT_EQ(l.getEmpDescription(), u("现金支付，支出时间：2024年3月"));

  l.money = Money::fromYuan(123456);  // fen, in the yuan field
  EXPECT_EQ(l.getEmpItem(), u("李四，发放1234.56元"));
  l.money.reset();
  EXPECT_EQ(l.getEmpItem(), u("李四，发放0元"));
  // Id 9 has no name in the session, so a general wording takes the place of the method's name.
  l.paymentId = 9;
  EXPECT_EQ(l.getEmpDescription(), u("其他支付方式支付，支出时间：2024年3月"));
  // A missing month, 0 and the five-digit 20243 are all rejected alike: the text is empty and the
  // date falls back to the current time.
  for (auto m : {std::optional<qint64>{}, std::optional<qint64>{0}, std::optional<qint64>{20243}}) {
    l.month = m;
    EXPECT_EQ(l.findDateByMonthText(), QString());
    EXPECT_EQ(l.findDateByMonthDate(), Clock::now());
  }
}
