/*
 * Runs the client's window inside the test process and checks how it is shown, how it asks before
 * closing, and how a later copy passes its arguments to the one already running. StartedClient
 * makes the start-up calls in their order and undoes them at the end. Its private runtime folder
 * has to be in place before the single-instance guard starts, or the test would share a socket
 * with a client in the user's own session. The last tests use SingleInstance without a window, to
 * see where its socket goes and which messages it accepts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/single_instance/single_instance.h"
#include "shell_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using tallora::test::pressKey;
using tallora::test::waitFor;

namespace {

// A private runtime folder for the single-instance socket, as the session would have.
class PrivateRuntime {
 public:
  // The old value is read before the body replaces it, so that the destructor can put it back.
  PrivateRuntime() : old_(qgetenv("XDG_RUNTIME_DIR")) {
    // Rights for the owner alone are a condition: SingleInstance::privateDirectory() passes over a
    // runtime folder that others may enter and uses another place.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
  }
  // qgetenv gives an empty value for an unset variable, so empty means unset here. The body runs
  // before dir_ is destroyed, so the variable stops naming the folder before the folder is
  // removed.
  ~PrivateRuntime() {
    if (old_.isEmpty())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", old_);
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
};

// The client as start-up leaves it: window manager, guard, listener, keys, and a home page
// that leaves the window's shape alone (the login page gives it its own, tested with it).
class StartedClient {
 public:
  // The order matters: shownBeforeReady is read after the start-up work but before
  // setReadyToShow(), the only moment that tells whether the window appeared too early. Focus is
  // asked for after the wait, as a hidden window cannot be the active one.
  StartedClient() {
    Routes::initRoutes();
    wm = std::make_unique<WindowManager>();
    // Only counts, so that a confirmed exit leaves the test process running.
    wm->setExitAction([this] { ++exits; });
    startup = KeyOptions::initWindowsManager({});
    shownBeforeReady = wm->window()->isVisible();
    wm->window()->navigator()->setRootPage(new QWidget());
    wm->setReadyToShow();
    waitFor([this] { return wm->window()->isVisible(); });
    wm->focus();
  }
  // The window manager goes first, while the preferences and the runtime folder still exist. Hot
  // keys and the quit handler are static state and would otherwise carry over into the next test.
  ~StartedClient() {
    wm.reset();
    KeyOptions::unregisterAll();
    KeyOptions::setQuitHandler({});
    test::drainEvents();
  }
  Navigator* nav() const { return wm->window()->navigator(); }
  // Null when the top page is no dialog and also when it is a dialog with other content, so a test
  // must check the result before using it.
  ConfirmDialog* question() const {
    auto* d = qobject_cast<ElasticDialogRoute*>(nav()->top());
    return d ? qobject_cast<ConfirmDialog*>(d->content()) : nullptr;
  }

  // Declared first, so it is set up before the constructor body runs and destroyed after the other
  // members.
  PrivateRuntime runtime;
  test::ScopedMemoryPrefs prefs;
  std::unique_ptr<WindowManager> wm;
  KeyOptions::Startup startup{};
  bool shownBeforeReady = true;
  int exits = 0;
};

}  // namespace

// StartedClient passes no size, so the 1600 by 900 checked here is what the window takes by
// itself.
TEST(ClientWindow, TheLookIsSetOnceTheWindowIsReady) {
  StartedClient c;
  EXPECT_EQ(c.startup, KeyOptions::Startup::primary);
  EXPECT_FALSE(c.shownBeforeReady);
  QWidget* w = c.wm->window();
  EXPECT_EQ(w->windowTitle(), "Tallora通用版");
  EXPECT_EQ(w->size(), QSize(1600, 900));
  EXPECT_EQ(w->minimumSize(), QSize(400, 500));
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_TRUE(c.wm->isPreventClose());
  // Below the minimum size the window refuses.
  w->resize(300, 300);
  EXPECT_EQ(w->size(), QSize(400, 500));
  // The application keys are registered.
  QStringList labels;
  // The comparison covers the order of the list as well, so registering the same keys in another
  // order fails here.
  for (const HotKey& hk : KeyOptions::registeredHotKeys()) labels << hk.label();
  EXPECT_EQ(labels, (QStringList{"Esc", "Ctrl+D", "Ctrl+Q", "Ctrl+S"}));
}

// Without a logo file the built-in one is drawn at each size asked for: the initial in white
// on the blue.
TEST(ClientWindow, TheBuiltInLogoIsDrawnAtTheSizeAskedFor) {
  const QIcon icon = WindowManager::appIcon();
  EXPECT_EQ(icon.availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  // 20 is not among the available sizes: it shows that a size in between is met exactly and not
  // answered with the 16 pixel picture.
  for (const int size : {16, 20, 256}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    // Halfway across and a tenth down is background above the initial: (8, 1) at 16 pixels, (128,
    // 25) at 256.
    EXPECT_EQ(image.pixelColor(size / 2, size / 10).rgb(), QColor(0x3F51B5).rgb());
    EXPECT_LT(image.pixelColor(0, 0).alpha(), 64) << "the corner is round";
    // The blue has a lightness of (181 + 63) / 2 = 122 and stays below 200, so only the white of
    // the initial counts. It must cover more than a fiftieth of the picture: over 5 pixels at size
    // 16, over 1310 at 256.
    int white = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) white += image.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(white, size * size / 50) << "no initial";
  }
}

TEST(ClientWindow, TheCloseButtonAsksFirst) {
  StartedClient c;
  c.wm->window()->close();
  ConfirmDialog* q = c.question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "确定要退出Tallora通用版吗？");
  EXPECT_EQ(q->frame()->confirmButton()->text(), "确定");
  EXPECT_EQ(q->frame()->cancelButton()->text(), "取消");
  EXPECT_EQ(q->escapeMode(), 0);
  EXPECT_TRUE(c.wm->window()->isVisible());

  // A second click while it shows asks nothing more.
  c.wm->window()->close();
  // The root page and one question; a second question would make it 3.
  EXPECT_EQ(c.nav()->depth(), 2);

  c.question()->frame()->cancelButton()->click();
  EXPECT_FALSE(c.question());
  EXPECT_TRUE(c.wm->window()->isVisible());
  EXPECT_EQ(c.exits, 0);

  c.wm->window()->close();
  ASSERT_TRUE(c.question());
  c.question()->frame()->confirmButton()->click();
  // Cancelling left the count at 0, so this one exit comes from the confirm button.
  EXPECT_EQ(c.exits, 1);
  EXPECT_TRUE(c.wm->isDestroyed());
  EXPECT_FALSE(c.wm->window()->isVisible());
}

TEST(ClientWindow, EscOnTheBareFrameAsksAndEscAgainClosesTheQuestion) {
  StartedClient c;
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(c.question());
  EXPECT_EQ(c.question()->contentText()->text(), "确定要退出Tallora通用版吗？");
  // The second Esc is meant for the question, so it waits until the question can be seen.
  ASSERT_TRUE(waitFor([&] { return c.nav()->top()->isVisible(); }));
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(c.question());
  EXPECT_EQ(c.exits, 0);
  EXPECT_TRUE(c.wm->window()->isVisible());
}

TEST(ClientWindow, WithoutInterceptionTheWindowClosesWithoutAsking) {
  StartedClient c;
  // StartedClient leaves interception on; switching it off lets the close go through at once.
  c.wm->setPreventClose(false);
  c.wm->window()->close();
  EXPECT_FALSE(c.question());
  EXPECT_FALSE(c.wm->window()->isVisible());
}

TEST(ClientWindow, ASecondCopyHandsItsArgumentsToTheFirst) {
  StartedClient c;
  QList<QStringList> received;
  QObject::connect(c.wm.get(), &WindowManager::secondLaunch, [&](const QStringList& a) { received << a; });
  // Minimized first, so that the test can see an incoming message bring the window back.
  c.wm->minimize();
  ASSERT_TRUE(c.wm->isMinimized());

  // In this process: the lock is held, so a second guard is not the first copy.
  SingleInstance second;
  EXPECT_FALSE(second.tryBecomePrimary());
  // The argument with a space shows that the arguments travel as a list and are not joined and
  // split again.
  EXPECT_TRUE(second.sendToPrimary({"x", "y z"}));
  ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
  EXPECT_EQ(received.first(), (QStringList{"x", "y z"}));
  EXPECT_FALSE(c.wm->isMinimized());

  // The client itself, started again with "a b".
  const QString exe = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../bin/tallora");
  // The checks within this process have already run here; only the part with the real program is
  // skipped.
  if (!QFile::exists(exe)) GTEST_SKIP() << "the client is not built at " << exe.toStdString();
  c.wm->minimize();
  QTemporaryDir home;
  QProcess p;
  // The copied environment includes the XDG_RUNTIME_DIR set by StartedClient, which is how the
  // child finds this process's socket. Home, data and configuration folders are replaced so that
  // it leaves the user's own alone.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(exe, {"a", "b"});
  // The first copy lives in this process and must handle events while the child runs, so the state
  // is polled instead of blocking on the child. A process that failed to start is also NotRunning;
  // the second list received below is what proves that it ran.
  ASSERT_TRUE(waitFor([&] { return p.state() == QProcess::NotRunning; }, 60000));  // a sanitizer build starts slowly on a busy machine
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  ASSERT_TRUE(waitFor([&] { return received.size() == 2; }));
  EXPECT_EQ(received.last(), (QStringList{"a", "b"}));
  EXPECT_FALSE(c.wm->isMinimized());
  EXPECT_TRUE(waitFor([&] { return c.wm->window()->isActiveWindow(); }));
}

TEST(SingleInstanceGuard, ThePlaceIsPrivateToTheUser) {
  PrivateRuntime runtime;
  EXPECT_EQ(SingleInstance::privateDirectory(), runtime.path());
  SingleInstance first;
  ASSERT_TRUE(first.tryBecomePrimary());
  ASSERT_TRUE(first.listen());
  EXPECT_EQ(first.serverName(), runtime.path() + "/zeldeskclient");

  // A runtime folder that others may enter is not used, nor a folder of the expected name
  // that someone made first in the shared temporary folder: the user's cache folder is.
  QTemporaryDir open;
  QTemporaryDir home;
  const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  QFile::setPermissions(open.path(), everyone);
  // The expected name ends in the user's number, for example zeldeskclient-1000 for user 1000.
  const QString taken = open.path() + QStringLiteral("/zeldeskclient-%1").arg(::getuid());
  ASSERT_TRUE(QDir().mkdir(taken));
  QFile::setPermissions(taken, everyone);
  const QByteArray oldTmp = qgetenv("TMPDIR");
  const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
  // The runtime folder and the temporary folder are now both open to everyone, which leaves the
  // cache folder as the one acceptable place.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
  qputenv("TMPDIR", QFile::encodeName(open.path()));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
  const QString fallback = SingleInstance::privateDirectory();
  // The slash keeps a neighbour from matching: /tmp/ab is a prefix of /tmp/abc, but /tmp/ab/ is
  // not.
  EXPECT_TRUE(fallback.startsWith(home.path() + QLatin1Char('/'))) << qPrintable(fallback);
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFile::permissions(fallback) & others);
  // A second copy started there is kept out by the first.
  {
    SingleInstance a(QStringLiteral("guard-fallback"));
    SingleInstance b(QStringLiteral("guard-fallback"));
    EXPECT_TRUE(a.tryBecomePrimary());
    EXPECT_FALSE(b.tryBecomePrimary());
  }
  // Loosened since, it is closed again.
  QFile::setPermissions(fallback, everyone);
  // privateDirectory() does more than look up a path: it gives the same folder again and takes
  // back the rights just granted to others.
  EXPECT_EQ(SingleInstance::privateDirectory(), fallback);
  EXPECT_FALSE(QFile::permissions(fallback) & others);
  oldTmp.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTmp);
  oldCache.isEmpty() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", oldCache);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

TEST(SingleInstanceGuard, MessagesThatAreNoListOrTooLongAreIgnored) {
  PrivateRuntime runtime;
  SingleInstance first;
  ASSERT_TRUE(first.tryBecomePrimary());
  ASSERT_TRUE(first.listen());
  QList<QStringList> received;
  QObject::connect(&first, &SingleInstance::argumentsReceived, [&](const QStringList& a) { received << a; });
  // ASSERT_TRUE needs a function returning void and leaves only this lambda; each message gets a
  // connection of its own.
  auto sendRaw = [&](const QByteArray& bytes) {
    QLocalSocket s;
    s.connectToServer(first.serverName());
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write(bytes);
    s.flush();
    s.disconnectFromServer();
  };
  sendRaw("{\"a\":1}");
  sendRaw("not json");
  // A well-formed list, but four bytes over the limit because of its brackets and quotes.
  sendRaw("[\"" + QByteArray(SingleInstance::kMaxMessage, 'x') + "\"]");
  // The one message to get through; its number arrives as the text "3".
  sendRaw("[\"ok\", 3]");
  ASSERT_TRUE(waitFor([&] { return !received.isEmpty(); }));
  // Gives a message that should have been dropped the chance to turn up before the lists are
  // compared.
  test::drainEvents();
  EXPECT_EQ(received, (QList<QStringList>{{"ok", "3"}}));
}
