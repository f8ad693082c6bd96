// A page's waits end with the page: a confirmation, a pause and a pushed page give nothing
// to a page that closed meanwhile, so none of the page's code runs after them. The same for
// the answers handed to a callback: a dialog's and a pushed page's.

#include <QLabel>
#include <QTest>

#include "support/ui/page_kit.h"
#include "ui/framework/base_info_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/routers/router.h"

namespace tallora::test {
namespace {

enum class LifetimeWait { ask, pause, push };
enum class LifetimeAnswer { dialog, pushed };

// A page that waits once and then touches itself; what ran is kept outside the page.
class LifetimePage : public BaseInfoPageMixin {
 public:
  std::shared_ptr<QStringList> ran = std::make_shared<QStringList>();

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
    } else {
      auto showing = pagePushAndWait(this, QStringLiteral("/LifetimeTarget"));
      const std::optional<QVariant> result = co_await showing;
      if (!result) co_return;
      after = QStringLiteral("result ") + result->toString();
    }
    // The page's own state: freed memory here if the page had gone.
    ++waits_;
    ran->append(after + QStringLiteral(" #") + QString::number(waits_));
  }

  // Asks through a callback that captures the page unguarded, as pages write them; the
  // dialog opened, if any.
  ElasticDialogRoute* askOnce(LifetimeAnswer kind) {
    auto take = [this](const QVariant& v) {
      ++waits_;
      ran->append(QStringLiteral("answer ") + v.toString() + QStringLiteral(" #") + QString::number(waits_));
    };
    if (kind == LifetimeAnswer::dialog)
      return showElasticDialog(new QLabel(QStringLiteral("请选择")), this, true, QVariant(), take);
    NavigatorUtils::pushResult(this, QStringLiteral("/LifetimeTarget"), take);
    return nullptr;
  }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }

 private:
  int waits_ = 0;
};

class PageLifetimeTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    Router::shared().define(QStringLiteral("/LifetimeTarget"), [this](const RouteContext& ctx) -> QWidget* {
      target = new QLabel(ctx.name);
      return target;
    });
  }
  QPointer<QLabel> target;
};

TEST_F(PageLifetimeTest, AWaitGivesNothingToAPageClosedMeanwhileAndItsCodeStops) {
  struct Case {
    const char* name;
    LifetimeWait kind;
    QString whenOpen;  // what the page does after the wait while it stays open
  } cases[] = {
      {"confirmation", LifetimeWait::ask, "confirmed #1"},
      {"pause", LifetimeWait::pause, "paused #1"},
      {"pushed page", LifetimeWait::push, "result 5 #1"},
  };
  for (const Case& c : cases) {
    for (const bool closeFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeFirst ? ", page closed" : ", page open"));
      target = nullptr;
      QPointer<LifetimePage> page = push(new LifetimePage());
      const std::shared_ptr<QStringList> ran = page->ran;
      whileOpen(page, page->waitOnce(c.kind));
      if (c.kind == LifetimeWait::ask) {
        ASSERT_TRUE(question());
      }
      if (c.kind == LifetimeWait::push) {
        ASSERT_TRUE(waitFor([&] { return target != nullptr; }));
      }
      if (closeFirst) {
        w->nav->close(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
      }
      // The answer comes after the page closed.
      if (c.kind == LifetimeWait::ask) confirm(true);
      if (c.kind == LifetimeWait::pause) QTest::qWait(200);
      if (c.kind == LifetimeWait::push && target) NavigatorUtils::goBackWithParams(target, QVariant(5));
      drainEvents();
      EXPECT_EQ(*ran, closeFirst ? QStringList{} : QStringList{c.whenOpen});
      if (page) w->nav->close(page);
      drainEvents();
    }
  }
}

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
  };
  for (const Case& c : cases) {
    for (const bool closeFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (closeFirst ? ", page closed" : ", page open"));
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

TEST_F(PageLifetimeTest, APushedPageClosedWithoutAResultGivesAnInvalidOne) {
  auto* page = push(new LifetimePage());
  const std::shared_ptr<QStringList> ran = page->ran;
  whileOpen(page, page->waitOnce(LifetimeWait::push));
  ASSERT_TRUE(waitFor([&] { return target != nullptr; }));
  NavigatorUtils::goBack(target);
  ASSERT_TRUE(waitFor([&] { return !ran->isEmpty(); }));
  EXPECT_EQ(*ran, QStringList{"result  #1"});
}

}  // namespace
}  // namespace tallora::test
