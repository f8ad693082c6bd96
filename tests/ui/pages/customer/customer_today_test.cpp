// Today's birthday members ("/customerToday"): the birthday criteria of the day, the rows and
// the greeting SMS it starts, on the page-test kit.

#include "support/fake_time.h"
#include "support/ui/page_kit.h"
#include "ui/pages/customer/customer_today_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {
// Opens the page by its route against a scripted server and waits until the provider holds both
// rows before touching any of them. One test then compares the recorded request and the text of
// each row, the other taps rows and reads what the opened SMS page was given. Rows and menu texts
// both rest on the same two scripted members.
class CustomerTodayTest : public PageTest {};

const char* kTodayRows = R"([
    {"id":1,"name":"李丽","serial":"8001","tel":"13900139001","month":3,"day":15,"lunar":false},
    {"id":2,"name":"王芳","serial":"8002","tel":"","month":2,"day":6,"lunar":true}])";
}  // namespace

TEST_F(CustomerTodayTest, AsksForTodaysSolarAndLunarBirthdaysAndReadsTheRows) {
  // 2024-03-15 is the sixth day of the second lunar month.
  ScopedFixedClock clock{localTime(2024, 3, 15, 10, 0, 0)};
  // The criteria spell out today's date in both calendars, so the clock must stand still before
  // the page is opened.
  clock.install();
  server.on("api/customer/querylist.do", Reply::json(rowsAnswer(json(kTodayRows))));
  auto* page = open<CustomerTodayPage>("/customerToday");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  const RecordedRequest asked = server.requestsTo("api/customer/querylist.do").last();
  // Each half carries its own lunar flag: without it, a member with the lunar birthday 3/15 would
  // also match on the solar 15 March.
  EXPECT_EQ(asked.field("criteria"),
            "((({alias}.month = 3) and ({alias}.day = 15) and ({alias}.lunar = 0)) or "
            "(({alias}.month = 2) and ({alias}.day = 6) and ({alias}.lunar = 1)))");
  EXPECT_EQ(asked.field("order"), R"({"direction":0,"field":"cdate"})");
  EXPECT_EQ(page->getTitle(), "今日生日会员");
  EXPECT_EQ(CustomerTodayPage::birthdayLine(*page->rowAt(0)), "电话：13900139001，\n生日：3月15日");
  // An empty phone keeps its label and comma, and a lunar date is worded like a solar one.
  EXPECT_EQ(CustomerTodayPage::birthdayLine(*page->rowAt(1)), "电话：，\n生日：2月6日");
}

TEST_F(CustomerTodayTest, ARowSendsToThatMemberOrToEveryMemberLoaded) {
  server.on("api/customer/querylist.do", Reply::json(rowsAnswer(json(kTodayRows))));
  PageRecorder sms({"SendSmsToCustomerPage"});
  auto* page = open<CustomerTodayPage>("/customerToday");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));

  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"向会员王芳发送短信", "批量发送短信"}));
  chooseFromMenu("向会员王芳发送短信");
  ASSERT_TRUE(waitFor([&] { return sms.opened.size() == 1; }));
  EXPECT_EQ(sms.routes(), QStringList{"/sendSmsToCustomer"});
  // One member still travels as a list, so both menu rows hand over the same type.
  const auto one = sms.opened[0].values.args<QList<CustomerEntity>>();
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0].name, "王芳");
  sms.answer({});

  page->onTapEdit(*page->rowAt(0), 0);
  chooseFromMenu("批量发送短信");
  ASSERT_TRUE(waitFor([&] { return sms.opened.size() == 2; }));
  // Row 0 was tapped, yet both members go, in list order.
  const auto all = sms.opened[1].values.args<QList<CustomerEntity>>();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].name, "李丽");
  EXPECT_EQ(all[1].name, "王芳");
}
