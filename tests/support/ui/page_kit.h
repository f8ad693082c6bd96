#pragma once

// The page-test kit: what a test of a page needs around it, in one place.
//
//   class LoanPagesTest : public PageTest {};
//
//   TEST_F(LoanPagesTest, AStoredAdvanceIsDeletedAfterTheQuestion) {
//     server.on("api/loan/delete.do", Reply::json(okAnswer()));
//     auto* p = open(LoanEditRoute{.action = PageMode::kViewing, .loan = stored});
//     p->onTapMenu();
//     EXPECT_EQ(confirm(), "确定要删除此工资预提记录吗？");
//     EXPECT_EQ(toast(), "删除成功");
//   }
//
// SetUp gives a desktop-size window with the navigator, the store server (and the account
// server) pointed at the scripted `server`, the route tables and factories, and the session
// of `role` (the boss unless the fixture says otherwise) in store 2 (`signIn` for another). TearDown lets every request end, closes
// the window and empties the session.

#include <gtest/gtest.h>

#include <QKeyEvent>  // test_window.h uses it
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <source_location>
#include <vector>

#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/store_option.h"
#include "core/enums/auth.h"
#include "core/enums/role.h"
#include "support/fake_http_server.h"
#include "support/recording_devices.h"
#include "support/test_util.h"
#include "support/ui/answers.h"
#include "support/wait.h"
#include "core/utils/when_called.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/widgets/base_hot_key_page.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"

namespace tallora {
class ConfirmDialog;
class InputDialog;
}

namespace tallora::test {

// The session of `role` in store 2 "演示店" with the account "王老板" and the
// given rights; `stores` stores in the store list (ids 2, 3, ...).
void signIn(RoleEnum role, int stores = 1, QStringList auths = {});
// The names under which `role` is granted `rights`, as signIn takes them.
QStringList grantedNames(RoleEnum role, const QList<AllAuth>& rights);

// A request's text fields as the page put them into the form: without the session's token
// and store id, which every request carries.
using Form = QList<QPair<QString, QString>>;
Form pageForm(const RecordedRequest& r);

// A store option as the session's cache (GlobalInfo::storeOptions) holds it.
StoreOption storeOption(const char* key, const char* value);

// A service of the store's list (GlobalInfo::store_services) under `name`.
inline ServiceItemEntity service(qint64 id, const char* name) {
  ServiceItemEntity s;
  s.id = id;
  s.item = QString::fromUtf8(name);
  s.name = QString::fromUtf8(name);
  return s;
}

// Pages a page opens, recorded in place of the real ones (by their class names, so the
// route's own rules still read the query and the arguments): each gets a bare placeholder
// page that closes with the result a test gives.
class PageRecorder {
 public:
  struct Opened {
    RouteValues values;
    QPointer<QWidget> page;
  };
  PageRecorder() = default;
  explicit PageRecorder(const QStringList& pages) { record(pages); }
  // Records the pages of these classes from now on, until the recorder ends.
  void record(const QStringList& pages);
  QList<Opened> opened;
  // The routes opened, as navigated.
  QStringList routes() const;
  // The page opened last closes with `result`.
  void answer(const QVariant& result);

 private:
  std::vector<std::unique_ptr<ScopedPageFactory>> scoped_;
};

// The receipt printer of a page that prints its sheets: "POS58" on the system spooler,
// recorded, chosen by the store's print option over Bluetooth while it lives.
class SheetPrinter : public RecordingSpooler {
 public:
  SheetPrinter();
  ~SheetPrinter() override;
};

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pushes a page built by the test and waits until it has mounted.
  template <class P>
  P* push(P* p, Navigator::ResultCallback onResult = {}) {
    w->nav->pushPage(p, std::move(onResult));
    EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
    return p;
  }
  // Opens a route from the root page and waits for its page of class P.
  template <class P>
  P* open(const QString& route, const QVariant& arguments = {}) {
    PushOptions o;
    o.arguments = arguments;
    NavigatorUtils::push(w->rootPage, route, o);
    return opened<P>();
  }
  // Opens a route struct (typed_route.h) from the root page and waits for its page: the route's
  // own page class, or P when given.
  template <class P = void, class R>
    requires requires { R::path; }
  auto* open(const R& route) {
    using Page = std::conditional_t<std::is_void_v<P>, typename R::Page, P>;
    return open<Page>(routeText(route), routeArguments(route));
  }
  // The open page of class P once it has mounted (in a box of its own or not), after the work
  // its mounting queued (its first rows) has run. A closed page of the class may linger until
  // its deferred delete: it is skipped.
  template <class P>
  P* opened() {
    P* p = nullptr;
    EXPECT_TRUE(waitFor([&] {
      p = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        for (P* c : top->findChildren<P*>())
          if (c->mounted() && !c->disposed()) p = c;
      return p != nullptr;
    })) << "no open page of that class";
    drainEvents();
    return p;
  }
  // Whether the page closes; `page` is held from before the act that closes it.
  static bool closes(const QPointer<BaseHotKeyPage>& page);
  // Whether every page of class P closes (none stays mounted), for a page the test did not hold.
  template <class P>
  static bool closed() {
    return waitFor([] { return findOpenPage<P>() == nullptr; });
  }

  // The toast or tip on top, closed after reading; empty when none comes.
  QString toast();
  // The question on top once it shows; none when none comes.
  ConfirmDialog* question();
  // Answers the next question; the question asked, empty when none came.
  QString confirm(bool yes = true);
  // The input dialog on top once it shows; none when none comes.
  InputDialog* inputDialog();
  // Types `text` into the input dialog on top and confirms it; false when none came.
  bool input(const QString& text);
  // The rows of the list dialog on top, once it shows.
  QStringList menuRows();
  // Chooses the row of the list dialog on top that reads `text`.
  void chooseFromMenu(const QString& text);

  // That nothing of the kind is showing once the work already under way has run (posted
  // events, zero-time timers, the coroutines they finish); checked at once, not by waiting
  // out a deadline. What a later answer would bring is the test's to wait for first (the
  // request's end, the rows shown). One that came is reported at the caller's line and closed.
  void expectNoToast(std::source_location at = std::source_location::current());
  void expectNoQuestion(std::source_location at = std::source_location::current());
  void expectNoInputDialog(std::source_location at = std::source_location::current());
  void expectNoMenu(std::source_location at = std::source_location::current());

  // Requests give up on an answer after a second, for a test of a lost answer; as before
  // once the test ends.
  void answersGiveUpAfterASecond();

  // The session SetUp signs in (a fixture sets them in its constructor): the role, and the
  // cloud id of the store.
  RoleEnum role = RoleEnum::BOSS;
  qint64 cloudId = 1;
  FakeHttpServer server;
  std::unique_ptr<TestWindow> w;

 private:
  bool shortWait_ = false;
};

// The two ways an answer is lost after the server read the request: it never comes, or the
// connection closes (which the network stack must not take as a cue to send it again).
struct LostAnswer {
  const char* name;
  Reply reply;
};
inline const LostAnswer kLostAnswers[] = {{"no answer", Reply::never()},
                                          {"the connection closed after the server read it", Reply::close()}};

// The end of `task` (a search, a list load), started here without awaiting it: none until
// it has ended.
template <class R>
std::shared_ptr<std::optional<R>> endOf(QCoro::Task<R> task) {
  auto out = std::make_shared<std::optional<R>>();
  runDetached([](QCoro::Task<R> t, std::shared_ptr<std::optional<R>> o) -> QCoro::Task<> {
    const R ended = co_await t;
    *o = ended;
  }(std::move(task), out),
              "test task");
  return out;
}

}  // namespace tallora::test
