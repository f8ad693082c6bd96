// A page's waits end with the page: a confirmation, a pause and a pushed page give nothing
// to a page that closed meanwhile, so none of the page's code runs after them. The same for
// the answers handed to a callback: a dialog's, a pushed page's and a picker's (which also
// closes with the page).

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/ui/page_kit.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_page_presenter.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/prefs/look_prefs.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/time_input_dialog.h"
#include "ui/widgets/wheel_picker/date_picker.h"

namespace tallora::test {
namespace {

// Selects the branch of waitOnce. The first three go through the page's own helpers for a
// question, a pause and a pushed page, while outside wraps an unrelated coroutine in pageAwait.
enum class LifetimeWait { ask, pause, push, outside };
// Selects how askOnce gets its answer. The first two hand the callback a QVariant; toldClosed gets
// a bare notice without a value, so askOnce supplies the 5 itself.
enum class LifetimeAnswer { dialog, pushed, toldClosed };
// Selects the picker pickOnce opens. dateMenu and dateFromMenu open the same menu there; they
// differ in the test, which for dateFromMenu first picks an entry of the menu and then answers the
// date dialog behind it.
enum class LifetimePick { list, confirm, input, date, dateMenu, dateFromMenu, remark };
enum class AwaitedPick { row, money, count, text, date, remark, payment };

// A page that waits once and then touches itself; what ran is kept outside the page.
class LifetimePage : public RequestingPage {
 public:
  // Shared so that a test can copy the pointer before it closes the page and still read the log
  // once the page is deleted.
  std::shared_ptr<QStringList> ran = std::make_shared<QStringList>();

  // Every branch leaves through co_return when its wait comes back empty, before anything below
  // touches the page. `after` lives in the coroutine frame, so filling it needs no page; waits_
  // and ran do.
  QCoro::Task<> waitOnce(LifetimeWait kind) {
    QString after;
    if (kind == LifetimeWait::ask) {
      auto asking = pageAsk(this, std::nullopt, QStringLiteral("确定继续吗？"));
      if (!co_await asking) co_return;
      after = QStringLiteral("confirmed");
    } else if (kind == LifetimeWait::pause) {
      auto pause = pagePause(this, 100);
      if (!co_await pause) co_return;
      after = QStringLiteral("paused");
    } else if (kind == LifetimeWait::outside) {
      // A wait that knows nothing of the page.
      auto counting = pageAwait(this, []() -> QCoro::Task<int> {
        // The lambda object is a temporary that is gone while this coroutine still sleeps. It
        // captures nothing, so resuming does not reach back into it; a capture added here would
        // dangle.
        auto pause = delay(100);
        co_await pause;
        co_return 7;
      }());
      const std::optional<int> counted = co_await counting;
      if (!counted) co_return;
      after = QStringLiteral("counted ") + QString::number(*counted);
    } else {
      auto showing = pagePushAndWait(this, QStringLiteral("/LifetimeTarget"));
      // Two kinds of nothing are kept apart: an empty optional means this page has closed, while
      // an optional holding an invalid QVariant means the pushed page closed without a result.
      const std::optional<QVariant> result = co_await showing;
      if (!result) co_return;
      after = QStringLiteral("result ") + result->toString();
    }
    // The page's own state: freed memory here if the page had gone.
    ++waits_;
    // The counter is part of the text, so the log also shows how often the code ran: one run on a
    // fresh page ends in #1, and a second would add an entry ending in #2.
    ran->append(after + QStringLiteral(" #") + QString::number(waits_));
  }

  // Asks through a callback that captures the page unguarded, as pages write them; the
  // dialog opened, if any.
  ElasticDialogRoute* askOnce(LifetimeAnswer kind) {
    // Holds a bare `this` and checks nothing, so a late call would write to a deleted page.
    // Whoever keeps the callback has to drop it when the page goes, which is what the tests check.
    auto take = [this](const QVariant& v) {
      ++waits_;
      ran->append(QStringLiteral("answer ") + v.toString() + QStringLiteral(" #") + QString::number(waits_));
    };
    if (kind == LifetimeAnswer::dialog)
      return showElasticDialog(new QLabel(QStringLiteral("请选择")), this, true, QVariant(), take);
    // The notice carries no value, so a fixed 5 is passed on. The log then reads "answer 5 #1",
    // the same text as for the dialog and the pushed page.
    if (kind == LifetimeAnswer::toldClosed)
      NavigatorUtils::push(this, QStringLiteral("/LifetimeTarget"), {}, [take] { take(QVariant(5)); });
    else
      NavigatorUtils::pushResult(this, QStringLiteral("/LifetimeTarget"), take);
    return nullptr;
  }

  // A child widget's callback, pending: it captures the page unguarded, as pages write them.
  void tickLater() {
    // The page is the timer's parent, and deleting the page deletes the timer and its connection.
    // The connect below names no context object, so this parent link is what stops a late tick.
    auto* tick = new QTimer(this);
    tick->setSingleShot(true);
    connect(tick, &QTimer::timeout, [this] {
      ++waits_;
      ran->append(QStringLiteral("tick #") + QString::number(waits_));
    });
    tick->start(30);
  }

  // Awaits a picker and then touches itself.
  QCoro::Task<> pickAwaited(AwaitedPick kind) {
    // Like waitOnce, each branch turns its answer into text and stops when the optional is empty.
    // That covers a closed page as well as a picker that yields nothing, such as a refused amount.
    QString after;
    if (kind == AwaitedPick::row) {
      auto picking = pagePick(this, QStringLiteral("房间"), {ObjectItemEntity(1, QStringLiteral("甲")),
                                                           ObjectItemEntity(2, QStringLiteral("乙"))});
      const std::optional<ObjectItemEntity> row = co_await picking;
      if (!row) co_return;
      after = QStringLiteral("row ") + row->item.value_or(QString());
    } else if (kind == AwaitedPick::money) {
      // The amount starts at 500 fen. The result is logged in fen too: typing 12.5 gives "money
      // 1250".
      auto typing = pageMoney(this, QStringLiteral("金额"), Money::fromFen(500));
      const std::optional<Money> money = co_await typing;
      if (!money) co_return;
      after = QStringLiteral("money ") + QString::number(money->fen());
    } else if (kind == AwaitedPick::count) {
      auto typing = pageCount(this, QStringLiteral("数量"), 1);
      const std::optional<qint64> count = co_await typing;
      if (!count) co_return;
      after = QStringLiteral("count ") + QString::number(*count);
    } else if (kind == AwaitedPick::text) {
      auto typing = pageInput(this, {.title = QStringLiteral("备注")});
      const std::optional<QString> text = co_await typing;
      if (!text) co_return;
      after = QStringLiteral("text ") + *text;
    } else if (kind == AwaitedPick::date) {
      auto picking = pageDate(this, 0, QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
      const std::optional<QDateTime> date = co_await picking;
      if (!date) co_return;
      after = QStringLiteral("date ") + date->date().toString(Qt::ISODate);
    } else if (kind == AwaitedPick::remark) {
      auto typing = pageRemark(this);
      const std::optional<QString> remark = co_await typing;
      if (!remark) co_return;
      after = QStringLiteral("remark ") + *remark;
    } else {
      auto picking = pagePayment(this);
      const std::optional<PaymentEntity> payment = co_await picking;
      if (!payment) co_return;
      after = QStringLiteral("payment ") + payment->name.value_or(QString());
    }
    ++waits_;
    ran->append(after + QStringLiteral(" #") + QString::number(waits_));
  }

  // Opens a picker whose callback captures the page unguarded, as pages write them.
  void pickOnce(LifetimePick kind) {
    // Takes no argument, so one callback serves pickers with different answer types. The small
    // lambdas below discard the value, since what counts here is whether an answer arrives at all.
    auto take = [this] {
      ++waits_;
      ran->append(QStringLiteral("picked #") + QString::number(waits_));
    };
    switch (kind) {
      case LifetimePick::list:
        return DialogSelectUtils::showGenderSelectDialog(this, [take](std::optional<Gender>) { take(); });
      case LifetimePick::confirm:
        Utils::showConfirmDialog(this, QString(), QStringLiteral("确定继续吗？"), take);
        return;
      case LifetimePick::input:
        Utils::showInputDialog(this, [take](const QString&) { take(); }, QStringLiteral("备注"));
        return;
      case LifetimePick::date:
        return Utils::showDateInputDialog(this, 0, QDateTime(QDate(2026, 5, 1), QTime(12, 0)),
                                          [take](const QDateTime&) { take(); });
      case LifetimePick::dateMenu:
      case LifetimePick::dateFromMenu:
        // Both kinds stop at the menu here; going on to the date entry is left to the caller.
        return DateSearchDialog::showSearchDialog(
            this, [take](const QString&, const DateSearchDialog::DateValue&) { take(); });
      case LifetimePick::remark:
        return DialogSelectUtils::showRemarkInputDialog(this, QString(), [take](const QString&) { take(); });
    }
  }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }

 private:
  // Starts at 0 for each page, and the tests push a new page for each round, which is why the
  // expected texts end in #1.
  int waits_ = 0;
};

// Adds the route /LifetimeTarget to the page fixture, a plain label that stands for any page
// pushed by another and whose pointer the tests keep in order to answer it.
class PageLifetimeTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    Router::shared().define(QStringLiteral("/LifetimeTarget"), [this](const RouteContext& ctx) -> QWidget* {
      target = new QLabel(ctx.name);
      return target;
    });
  }
  // Goes null when the label is destroyed, so a test can see that the pushed page has gone and
  // skip answering it.
  QPointer<QLabel> target;
};

// Runs each wait twice, with the page open and with it closed before the answer. For the open
// pushed page, going back with 5 resumes waitOnce and logs "result 5 #1"; for the closed one the
// log must stay empty.
TEST_F(PageLifetimeTest, AWaitGivesNothingToAPageClosedMeanwhileAndItsCodeStops) {
  struct Case {
    const char* name;
    LifetimeWait kind;
    QString whenOpen;  // what the page does after the wait while it stays open
  } cases[] = {
      {"confirmation", LifetimeWait::ask, "confirmed #1"},
      {"pause", LifetimeWait::pause, "paused #1"},
      {"pushed page", LifetimeWait::push, "result 5 #1"},
      {"wait of its own", LifetimeWait::outside, "counted 7 #1"},
  };
  for (const Case& c : cases) {
    for (const bool closeFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeFirst ? ", page closed" : ", page open"));
      // Cleared so that the wait below sees the label of this round and not one left from the
      // round before.
      target = nullptr;
      QPointer<LifetimePage> page = push(new LifetimePage());
      const std::shared_ptr<QStringList> ran = page->ran;
      whileOpen(page, page->waitOnce(c.kind));
      // The question has to be on screen before the page closes; otherwise the closed round would
      // pass without any wait having been pending.
      if (c.kind == LifetimeWait::ask) {
        ASSERT_TRUE(question());
      }
      if (c.kind == LifetimeWait::push) {
        ASSERT_TRUE(waitFor([&] { return target != nullptr; }));
      }
      if (closeFirst) {
        w->nav->close(page);
        // Qt destroys an object passed to deleteLater when its DeferredDelete event is delivered,
        // and an event loop nested at the wrong level can hold that back. Sending these events by
        // hand, for all receivers, makes the page really go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
      }
      // The answer comes after the page closed.
      if (c.kind == LifetimeWait::ask) confirm(true);
      // Both timed waits last 100 ms, so 200 ms leaves room for them to end. An empty log then
      // means that the code was stopped, not that it was still waiting.
      if (c.kind == LifetimeWait::pause || c.kind == LifetimeWait::outside) QTest::qWait(200);
      if (c.kind == LifetimeWait::push && target) NavigatorUtils::goBackWithParams(target, QVariant(5));
      drainEvents();
      EXPECT_EQ(*ran, closeFirst ? QStringList{} : QStringList{c.whenOpen});
      if (page) w->nav->close(page);
      drainEvents();
    }
  }
}

// The window size decides the outcome for a pushed page. At 1280x800 it opens as a box and goes
// with its opener; at 400x720 it outlives the opener, so going back from it really sends a 5 to a
// page that no longer exists.
TEST_F(PageLifetimeTest, AnAnswerToAClosedPageIsDroppedAndItsDialogCloses) {
  struct Case {
    const char* name;
    LifetimeAnswer kind;
    QSize window;
    bool closesWithPage;  // what the page opened goes when the page does
  } cases[] = {
      {"dialog", LifetimeAnswer::dialog, QSize(1280, 800), true},
      {"pushed page as a box", LifetimeAnswer::pushed, QSize(1280, 800), true},
      {"pushed page", LifetimeAnswer::pushed, QSize(400, 720), false},
      {"pushed page told it closed", LifetimeAnswer::toldClosed, QSize(400, 720), false},
  };
  for (const Case& c : cases) {
    for (const bool closeFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeFirst ? ", page closed" : ", page open"));
      // The window is shared by all rounds, so each sets its own size and lets the resize settle
      // before anything is pushed.
      w->window->resize(c.window);
      drainEvents();
      target = nullptr;
      QPointer<LifetimePage> page = push(new LifetimePage());
      const std::shared_ptr<QStringList> ran = page->ran;
      QPointer<ElasticDialogRoute> dialog = page->askOnce(c.kind);
      if (c.kind == LifetimeAnswer::dialog) {
        ASSERT_TRUE(dialog);
      } else {
        ASSERT_TRUE(waitFor([&] { return target != nullptr; }));
      }
      if (closeFirst) {
        w->nav->close(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
        drainEvents();
        // A second pass, because closing the page can lead to further deletions, such as that of
        // the box it opened, which are posted only while events are drained.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dialog counts as gone once it is closed, even if its object still exists; a pushed
        // page has to be destroyed.
        const bool gone = c.kind == LifetimeAnswer::dialog ? (!dialog || dialog->isClosed()) : target.isNull();
        EXPECT_EQ(gone, c.closesWithPage);
      }
      // The answer comes after the page closed (where what it opened is still there).
      if (dialog && !dialog->isClosed()) dialog->closeWith(QVariant(5));
      if (target) NavigatorUtils::goBackWithParams(target, QVariant(5));
      drainEvents();
      EXPECT_EQ(*ran, closeFirst ? QStringList{} : QStringList{QStringLiteral("answer 5 #1")});
      if (page) w->nav->close(page);
      drainEvents();
    }
  }
}

// Waits for what `kind` opened and gives the act that answers it; none when nothing opened.
std::function<void()> answerOf(LifetimePick kind, TestWindow& w) {
  // Set from inside the polling condition below, which looks again until the expected dialog
  // shows. If the wait runs out it stays empty, and the caller's ASSERT_TRUE catches that. The act
  // holds a raw pointer, so it must run while the dialog exists.
  std::function<void()> act;
  waitFor([&] {
    if (kind == LifetimePick::list || kind == LifetimePick::dateMenu) {
      if (auto* menu = topContent<ListSelectDialog>(w)) act = [menu] { menu->activate(0); };
    } else if (kind == LifetimePick::confirm) {
      if (auto* ask = topContent<ConfirmDialog>(w)) act = [ask] { ask->frame()->confirmButton()->click(); };
    } else if (kind == LifetimePick::input) {
      if (auto* in = topContent<InputDialog>(w))
        act = [in] {
          in->controller()->setText(QStringLiteral("一句"));
          in->confirm();
        };
    } else if (kind == LifetimePick::date || kind == LifetimePick::dateFromMenu) {
      // Which of the two date dialogs opens depends on the stored input mode, so both are looked
      // for.
      if (auto* typed = topContent<TimeInputDialog>(w)) act = [typed] { typed->confirm(); };
      if (auto* wheel = topContent<DatePickerComponent>(w)) act = [wheel] { wheel->confirm(); };
    } else if (w.dialogCount() == 1) {  // the remark page, in its box on a large window
      QWidget* box = w.nav->top();
      act = [box] { NavigatorUtils::goBackWithParams(box, QStringLiteral("一句")); };
    }
    return act != nullptr;
  });
  return act;
}

TEST_F(PageLifetimeTest, APickersAnswerToAClosedPageIsDroppedAndThePickerCloses) {
  struct Case {
    const char* name;
    LifetimePick kind;
    qint64 dateMode = 0;  // typed, or 2 the wheel
  } cases[] = {
      {"list picker", LifetimePick::list},
      {"confirmation", LifetimePick::confirm},
      {"text input", LifetimePick::input},
      {"typed date", LifetimePick::date},
      {"date wheel", LifetimePick::date, 2},
      {"date menu", LifetimePick::dateMenu},
      {"date entered from the menu", LifetimePick::dateFromMenu},
      {"remark page", LifetimePick::remark},
  };
  // The two closed variants check different things: with an answer, that the answer is dropped;
  // without one, that the picker closes by itself instead of being closed by being answered.
  enum class Then { answered, closedThenAnswered, closedUnanswered };
  for (const Case& c : cases) {
    for (const Then then : {Then::answered, Then::closedThenAnswered, Then::closedUnanswered}) {
      SCOPED_TRACE(std::string(c.name) + (then == Then::answered             ? ", page open"
                                          : then == Then::closedThenAnswered ? ", page closed, then answered"
                                                                             : ", page closed"));
      // Written in every round, since the setting outlasts a case: the wheel's 2 would otherwise
      // carry over into the date entered from the menu, which expects 0.
      SpUtil::set(Prefs::dateInputMode, c.dateMode);
      QPointer<LifetimePage> page = push(new LifetimePage());
      const std::shared_ptr<QStringList> ran = page->ran;
      page->pickOnce(c.kind);
      // Has to come before answerOf, which for this kind looks for a date dialog and would not
      // accept the menu.
      if (c.kind == LifetimePick::dateFromMenu) chooseFromMenu(QStringLiteral("输入日期"));
      const std::function<void()> answer = answerOf(c.kind, *w);
      ASSERT_TRUE(answer);
      if (then != Then::answered) {
        w->nav->close(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked at once instead of with waitFor, which could run events and let the picker close
        // before the late answer below reaches it.
        ASSERT_TRUE(page.isNull());
      }
      // The answer comes just after the page closed, while what it opened still shows.
      if (then != Then::closedUnanswered) answer();
      drainEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      drainEvents();
      EXPECT_EQ(*ran, then == Then::answered ? QStringList{QStringLiteral("picked #1")} : QStringList{});
      EXPECT_EQ(w->dialogCount(), 0);  // answered, or closed with the page
      if (page) w->nav->close(page);
      drainEvents();
    }
  }
}

TEST_F(PageLifetimeTest, AnAwaitedPickerGivesWhatWasPickedAndNothingToAClosedPage) {
  // The payment picker's one row; activating index 0 therefore gives 微信.
  GlobalInfo::payments = {PaymentEntity::fromJson(Json{{"id", 3}, {"name", "微信"}})};
  struct Case {
    const char* name;
    AwaitedPick kind;
    QString typed;     // for an input dialog
    QString whenOpen;  // what the page does after the pick while it stays open
    // Filled for ".", which holds no amount: the toast shows, pickAwaited gets an empty optional
    // and logs nothing, so whenOpen is empty although the page stays open.
    QString refusal{};  // the toast of a refused text
  } cases[] = {
      {"row", AwaitedPick::row, {}, "row 甲 #1"},
      {"money", AwaitedPick::money, "12.5", "money 1250 #1"},
      {"money, no amount", AwaitedPick::money, ".", "", "请输入正确的金额"},
      {"count", AwaitedPick::count, "3", "count 3 #1"},
      {"text", AwaitedPick::text, "一句", "text 一句 #1"},
      {"date", AwaitedPick::date, {}, "date 2026-05-01 #1"},
      {"remark", AwaitedPick::remark, {}, "remark 一句 #1"},
      {"payment", AwaitedPick::payment, {}, "payment 微信 #1"},
  };
  for (const Case& c : cases) {
    for (const bool closeFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeFirst ? ", page closed" : ", page open"));
      QPointer<LifetimePage> page = push(new LifetimePage());
      const std::shared_ptr<QStringList> ran = page->ran;
      whileOpen(page, page->pickAwaited(c.kind));
      ASSERT_TRUE(waitFor([&] { return w->dialogCount() == 1; }));
      if (closeFirst) {
        w->nav->close(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitFor([&] { return w->dialogCount() == 0; }));  // the picker went with the page
      } else if (c.kind == AwaitedPick::money || c.kind == AwaitedPick::count || c.kind == AwaitedPick::text) {
        ASSERT_TRUE(input(c.typed));
      } else if (c.kind == AwaitedPick::date) {
        ASSERT_TRUE(topContent<TimeInputDialog>(*w));
        // Confirmed untouched, so the answer is the date pickAwaited passed in, 2026-05-01.
        topContent<TimeInputDialog>(*w)->confirm();
      } else if (c.kind == AwaitedPick::remark) {
        NavigatorUtils::goBackWithParams(w->nav->top(), QStringLiteral("一句"));
      } else {
        // Rows and payments share the list dialog; index 0 is 甲 for the one and 微信 for the other.
        ASSERT_TRUE(topContent<ListSelectDialog>(*w));
        topContent<ListSelectDialog>(*w)->activate(0);
      }
      if (!closeFirst && !c.refusal.isEmpty()) {
        EXPECT_EQ(toast(), c.refusal);
      }
      drainEvents();
      // The condition reads as (closeFirst or no expected text): either of them means an empty
      // log.
      EXPECT_EQ(*ran, closeFirst || c.whenOpen.isEmpty() ? QStringList{} : QStringList{c.whenOpen});
      EXPECT_EQ(w->dialogCount(), 0);
      if (page) w->nav->close(page);
      drainEvents();
    }
  }
}

TEST_F(PageLifetimeTest, AChildsPendingCallbackDiesWithItsPage) {
  for (const bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst ? "page closed" : "page open");
    QPointer<LifetimePage> page = push(new LifetimePage());
    const std::shared_ptr<QStringList> ran = page->ran;
    page->tickLater();
    if (closeFirst) {
      w->nav->close(page);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
    }
    // Well past the 30 ms of the timer, so silence after closing shows that the timer died with
    // the page and was not merely late.
    QTest::qWait(120);
    EXPECT_EQ(*ran, closeFirst ? QStringList{} : QStringList{QStringLiteral("tick #1")});
    if (page) w->nav->close(page);
    drainEvents();
  }
}

TEST_F(PageLifetimeTest, APushedPageClosedWithoutAResultGivesAnInvalidOne) {
  auto* page = push(new LifetimePage());
  const std::shared_ptr<QStringList> ran = page->ran;
  whileOpen(page, page->waitOnce(LifetimeWait::push));
  ASSERT_TRUE(waitFor([&] { return target != nullptr; }));
  NavigatorUtils::goBack(target);
  ASSERT_TRUE(waitFor([&] { return !ran->isEmpty(); }));
  // The two spaces are intended: the optional holds an invalid QVariant whose text is empty, so
  // "result " is followed directly by " #1".
  EXPECT_EQ(*ran, QStringList{"result  #1"});
}

}  // namespace
}  // namespace tallora::test
