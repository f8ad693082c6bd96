// A money request without a serial over a scripted store server: an outcome the client cannot
// know is said, and the next save asks the ledger before anything goes again.

#include <gtest/gtest.h>

#include <utility>

#include "core/net/dio_utils.h"
#include "support/fake_http_server.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using tallora::test::drainEvents;
using tallora::test::FakeHttpServer;
using tallora::test::Reply;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

// A bare page that lends its presenter to the money requests and gives their messages a navigator
// to open on.
class MoneyPage : public BasePage {
 public:
  BasePagePresenter* p() const { return presenterAs<BasePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

const QString kPay = QStringLiteral("api/m/pay.do");
const QString kLedger = QStringLiteral("api/m/querylist.do");

// Ours: a record of 100 yuan.
MoneyLedger ledger() {
  // Built anew for each call. A pending request is found again through an equal ledger, not
  // through the same object. A record without an amount reads as 0 and is not ours.
  MoneyLedger l;
  l.url = kLedger;
  l.criteria = QStringLiteral("({alias}.customerId = 2)");
  l.isOurs = [](const Json& r) { return r.value("amount", 0.0) == 100.0; };
  return l;
}

QByteArray rows(const char* items) { return QByteArray(R"({"code":200,"result":"","items":)") + items + "}"; }

class MoneyRequestTest : public tallora::test::PageTest {
 protected:
  void SetUp() override {
    // Pending requests are kept outside the MoneyRequest objects and would leak from one test into
    // the next, so they are cleared before and after each.
    MoneyRequest::forgetPending();
    PageTest::SetUp();
    // The scripted silences, Reply::never(), end only when the client gives up waiting.
    answersGiveUpAfterASecond();
    page = new MoneyPage();
    w->nav->pushPage(page);
    ASSERT_TRUE(waitFor([this] { return page->mounted(); }));
  }
  void TearDown() override {
    PageTest::TearDown();
    MoneyRequest::forgetPending();
  }

  // Closes the messages shown, keeping their texts in the order they opened.
  void closeMessages() {
    // Called over and over while a task runs. The isClosed() check keeps a message that is already
    // closed but still among the entries from being noted twice.
    for (QWidget* e : w->nav->entries())
      if (auto* r = qobject_cast<ElasticDialogRoute*>(e))
        if (auto* d = qobject_cast<ToastDialog*>(r->content()); d && !r->isClosed()) {
          seen << d->messageText()->text();
          r->closeWith();
        }
  }
  // The messages shown so far, oldest first.
  QStringList takeMessages() {
    closeMessages();
    drainEvents();
    // Empties the list as it returns it, so each call reports only the messages since the last
    // one.
    return std::exchange(seen, {});
  }
  // Runs a task to its end, closing the messages it waits on like the cashier would.
  template <class T>
  T run(QCoro::Task<T> task) {
    // Shared with the coroutine, because run() can give up after ten seconds while the task is
    // still going and will write its result later.
    auto out = std::make_shared<std::optional<T>>();
    // Captures nothing and takes both values as parameters: those are kept in the coroutine's own
    // frame, while captures would live in the lambda, which ends with run().
    auto keep = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<> { *o = co_await t; };
    auto running = keep(std::move(task), out);
    EXPECT_TRUE(waitFor(
        [&] {
          // The task waits for its messages to be closed, so this has to happen inside the polling
          // or it would never finish.
          closeMessages();
          return out->has_value();
        },
        10000));
    // Reached without a value only after the failed expectation above; the caller then gets a
    // default result.
    return out->value_or(T{});
  }
  MoneyRequest::Sent send(MoneyRequest& m) { return run(m.send(*page->p(), kPay, Json{{"money", 100.0}}, ledger())); }
  MoneyRequest::Last check(MoneyRequest& m) { return run(m.checkLast(*page->p(), ledger())); }
  // Sends into a server that books and never answers.
  void sendUnanswered(MoneyRequest& m) {
    // The ledger is read before the payment goes out, and record 7 is what it holds then. Later
    // checks take records listed before 7 as new. Both replies must be queued before send().
    server.onNext(kLedger, Reply::json(rows(R"([{"id":7,"amount":100.0}])")));
    server.onNext(kPay, Reply::never());
    const MoneyRequest::Sent sent = send(m);
    EXPECT_FALSE(sent.booked);
    EXPECT_TRUE(sent.unknown);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("收款结果未知，请核对后再试")});
    EXPECT_TRUE(MoneyRequest::pending(ledger()));
  }
  MoneyPage* page = nullptr;
  QStringList seen;
};

}  // namespace

// Record 8 stands before the known 7 and has our amount, so it is taken as the booking of the
// unanswered request. The payment count stays at 1.
TEST_F(MoneyRequestTest, AfterAnUnknownOutcomeTheNextSaveFindsTheBookedRecordAndSendsNothing) {
  MoneyRequest pay(QStringLiteral("收款"));
  sendUnanswered(pay);
  // The ledger now holds a new record of ours before the old one.
  server.onNext(kLedger, Reply::json(rows(R"([{"id":8,"amount":100.0},{"id":7,"amount":100.0}])")));
  const MoneyRequest::Last last = check(pay);
  EXPECT_EQ(last.state, MoneyRequest::Last::booked);
  EXPECT_EQ(last.record.value("id", 0), 8);
  EXPECT_TRUE(last.mine);
  EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("上次收款已成功，不再重复收款")});
  EXPECT_FALSE(MoneyRequest::pending(ledger()));
  EXPECT_EQ(server.requestsTo(kPay).size(), 1);
  // The ledger is read newest first, narrowed as the page said.
  const auto reads = server.requestsTo(kLedger);
  // One read before the sending and one by the check.
  ASSERT_EQ(reads.size(), 2);
  EXPECT_EQ(reads[1].field(QStringLiteral("criteria")), QStringLiteral("({alias}.customerId = 2)"));
  EXPECT_EQ(reads[1].field(QStringLiteral("order")), QStringLiteral(R"({"direction":1,"field":"cdate"})"));
  EXPECT_EQ(reads[1].field(QStringLiteral("page")), QStringLiteral("1"));
}

// A record has to be both new and ours. Record 7 has the right amount but was there before the
// sending, and 9 with 35 is new but not ours, so both give none. Only 9 with 100 means booked.
TEST_F(MoneyRequestTest, WhatTheLedgerShowsDecidesWhetherTheRequestMayGoAgain) {
  struct Case {
    const char* name;
    const char* after;  // the ledger's rows when asked again
    MoneyRequest::Last::State state;
  } cases[] = {
      {"nothing new", R"([{"id":7,"amount":100.0}])", MoneyRequest::Last::none},
      {"a new record that is not ours", R"([{"id":9,"amount":35.0},{"id":7,"amount":100.0}])",
       MoneyRequest::Last::none},
      {"ours", R"([{"id":9,"amount":100.0},{"id":7,"amount":100.0}])", MoneyRequest::Last::booked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoneyRequest::forgetPending();
    MoneyRequest pay(QStringLiteral("收款"));
    sendUnanswered(pay);
    server.onNext(kLedger, Reply::json(rows(c.after)));
    EXPECT_EQ(check(pay).state, c.state);
    // Booked or not, a clear answer settles the matter and the next save is no longer held up.
    EXPECT_FALSE(MoneyRequest::pending(ledger()));
    takeMessages();
  }
  // Not booked: the save goes on and the request goes again.
  server.onNext(kLedger, Reply::json(rows("[]")));
  server.onNext(kPay, Reply::json(R"({"code":200,"result":"ok","object":{"id":11}})"));
  MoneyRequest pay(QStringLiteral("收款"));
  const MoneyRequest::Sent sent = send(pay);
  EXPECT_TRUE(sent.booked);
  EXPECT_EQ(sent.answer.object->value("id", 0), 11);
}

// Others booked on the ledger meanwhile: the record of ours is further back than the first
// page, and the check reads on to the records it knew before the sending.
TEST_F(MoneyRequestTest, TheCheckReadsEveryPageOfRecordsSinceTheSending) {
  // Ids count down from `first`, newest first: page(40, 20, ...) holds 40 to 21. Their amount of
  // 35 is never ours; the records that matter are put in through `tail`.
  const auto page = [](int first, int count, int pageNo, bool more, const char* tail = "") {
    std::string items;
    for (int id = first; id > first - count; --id) items += (items.empty() ? "" : ",") + std::string(R"({"id":)") +
                                                          std::to_string(id) + R"(,"amount":35.0})";
    items += tail;
    return QByteArray::fromStdString(R"({"code":200,"result":"","items":[)" + items + R"(],"page":{"page":)" +
                                     std::to_string(pageNo) + R"(,"hasNext":)" + (more ? "true" : "false") + "}}");
  };
  struct Case {
    const char* name;
    QList<QByteArray> pages;  // the ledger's pages when asked again
    MoneyRequest::Last::State state;
    int reads;
  } cases[] = {
      {"ours on the second page", {page(40, 20, 1, true), page(20, 2, 2, true, R"(,{"id":9,"amount":100.0},{"id":7,"amount":100.0})")},
       MoneyRequest::Last::booked, 2},
      {"not booked: the old record on the second page", {page(40, 20, 1, true), page(20, 3, 2, true, R"(,{"id":7,"amount":100.0})")},
       MoneyRequest::Last::none, 2},
      {"a ledger that never reaches the old record", {page(40, 20, 1, true)}, MoneyRequest::Last::unknown, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoneyRequest::forgetPending();
    MoneyRequest pay(QStringLiteral("收款"));
    sendUnanswered(pay);
    // Drops the read made before the sending, so that only the check's own reads are counted.
    server.clearRequests();
    if (c.pages.size() == 1)
      server.on(kLedger, Reply::json(c.pages.first()));
    else
      for (const QByteArray& p : c.pages) server.onNext(kLedger, Reply::json(p));
    EXPECT_EQ(check(pay).state, c.state);
    const auto reads = server.requestsTo(kLedger);
    ASSERT_EQ(reads.size(), c.reads);
    // The pages asked for go up by one per read, whatever page number the answers carry.
    EXPECT_EQ(reads.last().field(QStringLiteral("page")), QString::number(c.reads));
    EXPECT_EQ(server.requestsTo(kPay).size(), 0);
    takeMessages();
  }
}

TEST_F(MoneyRequestTest, WhileTheServerCannotBeAskedNothingIsSent) {
  MoneyRequest pay(QStringLiteral("收款"));
  sendUnanswered(pay);
  server.onNext(kLedger, Reply::never());
  EXPECT_EQ(check(pay).state, MoneyRequest::Last::unknown);
  EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("上次收款结果仍未知，请稍后再试")});
  // An unanswered check settles nothing, so the request stays pending and keeps blocking.
  EXPECT_TRUE(MoneyRequest::pending(ledger()));
  // A sending that skipped the check is refused before it reaches the server.
  const int before = server.count();
  EXPECT_FALSE(send(pay).booked);
  // Not even the ledger is read: the refusal comes from the pending entry alone.
  EXPECT_EQ(server.count(), before);
  EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("上次收款结果未知，请先核对")});
}

// The first request object is gone before the second exists, yet the check still finds the
// unanswered payment. `mine` is false because another object sent it, so the new page can tell
// that the booked record is not the result of its own save.
TEST_F(MoneyRequestTest, APageOpenedAfterwardsAsksTooAndKnowsTheRecordIsNotItsOwn) {
  {
    MoneyRequest first(QStringLiteral("收款"));
    sendUnanswered(first);
  }
  MoneyRequest second(QStringLiteral("收款"));
  server.onNext(kLedger, Reply::json(rows(R"([{"id":8,"amount":100.0},{"id":7,"amount":100.0}])")));
  const MoneyRequest::Last last = check(second);
  EXPECT_EQ(last.state, MoneyRequest::Last::booked);
  EXPECT_FALSE(last.mine);
}

// In all three cases the outcome is known, so `unknown` stays false and nothing is left pending.
// Code 9004 from the ledger counts as an empty ledger and the payment goes out. Code 5000 stops
// it, because without the earlier records a later check would have nothing to compare with.
TEST_F(MoneyRequestTest, ARefusalOrAFailureBeforeSendingIsShownAndLeavesNothingPending) {
  struct Case {
    const char* name;
    Reply ledgerReply;
    std::optional<Reply> payReply;  // none: the request must not go
    QString shown;
  } cases[] = {
      {"refused", Reply::json(rows("[]")), Reply::json(R"({"code":4000,"result":"金额格式错误"})"),
       QStringLiteral("金额格式错误")},
      {"no records yet", Reply::json(R"({"code":9004,"result":"查询失败:没有记录"})"),
       Reply::json(R"({"code":4003,"result":"无此权限"})"), QStringLiteral("无此权限")},
      {"the ledger cannot be read", Reply::json(R"({"code":5000,"result":"服务器内部错误"})"), std::nullopt,
       QStringLiteral("服务器内部错误")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.onNext(kLedger, c.ledgerReply);
    if (c.payReply) server.onNext(kPay, *c.payReply);
    MoneyRequest pay(QStringLiteral("收款"));
    const MoneyRequest::Sent sent = send(pay);
    EXPECT_FALSE(sent.booked);
    EXPECT_FALSE(sent.unknown);
    EXPECT_EQ(takeMessages(), QStringList{c.shown});
    EXPECT_FALSE(MoneyRequest::pending(ledger()));
    // Tells a refusal by the server, after one sending, from a stop at the ledger, with none.
    EXPECT_EQ(server.requestsTo(kPay).size(), c.payReply ? 1 : 0);
  }
}
