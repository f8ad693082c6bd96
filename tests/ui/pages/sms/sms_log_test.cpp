// The broadcast log ("/CustomerMassSmsLog"), a declared query list, on the page-test kit.

#include "support/ui/page_kit.h"
#include "ui/pages/sms/customer_mass_sms_log_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {
// Adds nothing to the page kit; it gives the suite its own name in the test output.
class SmsLogTest : public PageTest {};
}  // namespace

TEST_F(SmsLogTest, ListsTheStoresBroadcastsAndReopensOnlyRefusedOnes) {
  // The first record counts 5 messages for two numbers, so the cell below shows that the server's
  // count goes before the one taken from the numbers. The second is not reviewed yet and has no
  // count.
  server.on("api/inner/querysmsbroadcastlog.do", Reply::json(rowsAnswer(json(R"([
      {"id":2,"mobile":"13900139001,13900139002","content":"周末八折","examineStatus":"status_2","smsCount":5},
      {"id":1,"mobile":"13900139003","content":"元旦营业","examineStatus":"status_0"}])"))));
  // Takes the place of the SMS page, so its route and arguments can be read and its result given
  // by hand.
  PageRecorder sms({"CustomerMassSmsPage"});
  auto* log = open<CustomerMassSmsLogPage>("/CustomerMassSmsLog");
  ASSERT_TRUE(waitFor([log] { return log->provider.size() == 2; }));
  const RecordedRequest asked = server.requestsTo("api/inner/querysmsbroadcastlog.do").last();
  EXPECT_EQ(asked.path, "/zelra/api/inner/querysmsbroadcastlog.do");
  EXPECT_EQ(asked.field("cloudId"), "1");
  EXPECT_EQ(asked.field("page"), "1");
  EXPECT_EQ(log->columns.at(1).name, "发送短信条数");
  EXPECT_EQ(log->tableCells(*log->rowAt(0)).value(log->columns.at(1).column), "5");

  log->onTapEdit(*log->rowAt(1), 1);  // not reviewed yet: nothing
  drainEvents();
  EXPECT_TRUE(sms.opened.isEmpty());
  // status_2 is the refused state: the whole record travels as the argument, so its text and
  // numbers can be corrected and sent again.
  log->onTapEdit(*log->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return sms.opened.size() == 1; }));
  EXPECT_EQ(sms.routes(), QStringList{"/CustomerMassSms?from=log"});
  EXPECT_EQ(sms.opened[0].values.args<SMSExamineLogEntity>().id, 2);
  EXPECT_EQ(sms.opened[0].values.args<SMSExamineLogEntity>().mobile, "13900139001,13900139002");

  // A send from the reopened page reloads the log.
  sms.answer(QVariant::fromValue(OperationType::REFRESH));
  // One request from the opening and one from the reload. Without the REFRESH answer the count
  // would stay at 1.
  EXPECT_TRUE(waitFor([&] { return server.requestsTo("api/inner/querysmsbroadcastlog.do").size() == 2; }));
}
