/*
 * Drives the update dialog from the press of its button to the start of the update script, with
 * the network and the script start replaced by a fake host. The host keeps the callbacks the
 * dialog hands it, so a test decides when progress is reported and how the download ends. Package
 * files are real and lie in a temporary Downloads folder, so checks look at the disk as well as at
 * recorded scripts, toasts and speech. What follows a finished download runs on a worker, so its
 * results are awaited with waitFor rather than read at once.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "core/tts/tts_utils.h"
#include "core/utils/when_called.h"
#include "platform/update/update_host.h"
#include "platform/zip/zip_extractor.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/wait.h"
#include "support/zip_writer.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/update_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The computer as the update sees it: a Downloads folder of the test, a download that the
// test drives by hand, and the script start recorded.
class FakeUpdateHost : public UpdateHost {
 public:
  // The host is a process-wide instance that the destructor sets to null, so two fakes must not be
  // alive at the same time.
  FakeUpdateHost() { UpdateHost::setInstance(this); }
  ~FakeUpdateHost() override { UpdateHost::setInstance(nullptr); }

  QString downloadsFolder() const override { return downloads; }
  QString runningVersion() const override { return QStringLiteral("1.0.0"); }
  QString programFolder() const override { return QStringLiteral("C:\\Program Files\\Tallora"); }
  // Transfers nothing: it notes the address and stores the callbacks for the test to call. A
  // second download replaces the path and callbacks, while `urls` keeps growing. The returned
  // abort reports a failure through the stored `done`, so closing a dialog also runs its failure
  // path.
  Abort download(const QUrl& url, const QString& filePath, Progress p, Done d) override {
    urls << url;
    path = filePath;
    progress = std::move(p);
    done = std::move(d);
    return [this] {
      ++aborts;
      if (done) done(false, QStringLiteral("aborted"));
    };
  }
  // The attempt is recorded even when it reports failure, so `scripts` counts attempts, not
  // successful starts.
  bool startUpdateScript(const QString& unpackFolder, const QString& program, const QString& exe) override {
    scripts << QStringList{unpackFolder, program, exe};
    return scriptStarts;
  }

  // The download delivers `bytes` and ends.
  void finish(const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Closed before the callbacks run, so the whole package is on disk when the check reads it by
    // path.
    f.close();
    if (progress) progress(bytes.size(), bytes.size());
    done(true, QString());
  }

  QString downloads;
  QList<QUrl> urls;
  QString path;
  Progress progress;
  Done done;
  int aborts = 0;
  QList<QStringList> scripts;
  bool scriptStarts = true;
};

// An unpacking that waits for the test's word, noting the thread it runs on.
class GatedExtractor : public ZipExtractor {
 public:
  GatedExtractor() { ZipExtractor::setInstance(this); }
  // The order matters: the permits first free up to eight extractions still waiting at the gate,
  // then the pool is drained, and the instance is unset last. Draining before releasing would sit
  // out the timeout of a waiting worker.
  ~GatedExtractor() override {
    gate.release(8);
    QThreadPool::globalInstance()->waitForDone(5000);  // no unpacking still inside this object
    ZipExtractor::setInstance(nullptr);
  }
  // Ignores both paths and writes no files. The result is ok when the test opens the gate within 5
  // seconds, and a failure otherwise.
  ZipResult extract(const QString&, const QString&) override {
    onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // Released after the flag is written, so a test that has acquired `entered` reads the flag of
    // this very call.
    entered.release();
    ZipResult r;
    r.ok = gate.tryAcquire(1, 5000);  // never blocks a test for good when run on the UI thread
    return r;
  }
  QSemaphore entered;
  QSemaphore gate;
  // Starts as true so that a run which never reaches `extract` cannot pass for one on a worker.
  // Atomic because the worker writes it and the test's thread reads it.
  std::atomic<bool> onUiThread{true};
};

// Two calls must give the same bytes: the expected digest comes from one call and the delivered
// package from another. The second entry climbs out of the unpack folder, and the tests expect it
// not to appear beside that folder.
QByteArray package() {
  ZipWriter zip;
  zip.add(QStringLiteral("update.bat"), "@echo off\r\n");
  zip.add(QStringLiteral("../escape.txt"), "x");
  return zip.bytes();
}

QString md5(const QByteArray& b) {
  return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

class UpdateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    host.downloads = dir.path();
    // What the application installs: spoken toasts go to the speech channel.
    Toast::setSpeaker([](const QString& text) { runDetached(TTSUtils::instance().speak(text), "toast speech"); });
  }
  // The speaker is set on Toast as a whole, not on this test's window, so it would otherwise stay
  // in place for the next test.
  void TearDown() override { Toast::setSpeaker({}); }

  // The defaults describe an update that installs; a test changes one part to provoke a particular
  // refusal.
  UpdateInfo info(const QString& version = QStringLiteral("1.2.0"), const QString& digest = md5(package())) {
    UpdateInfo u;
    u.version = version;
    u.url = QStringLiteral("https://dl.example.com/ZELTO.zip");
    u.note = QStringLiteral("修复问题");
    u.md5 = digest;
    return u;
  }

  // Null when no dialog opened or its content is of another type. `route` follows the latest
  // dialog, so close one before opening the next if the test still needs to reach it.
  UpdateDialog* open(const UpdateInfo& u, std::function<void(bool)> onPress = {}) {
    route = UpdateDialog::open(window.window.get(), u, std::move(onPress));
    return route ? qobject_cast<UpdateDialog*>(route->content()) : nullptr;
  }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    // A failed ASSERT leaves this helper but not the calling test, which goes on without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Declared first so it outlives the window: a dialog still downloading at teardown
  // reaches the host while it closes.
  FakeUpdateHost host;
  TestWindow window;
  RecordingUiHooks ui;
  RecordingTextToSpeech tts;
  QTemporaryDir dir;
  // Turns null by itself once the route is deleted, which is why the waits accept either a null
  // route or a closed one.
  QPointer<ElasticDialogRoute> route;
};

}  // namespace

TEST_F(UpdateDialogTest, ShowsTheVersionAndItsButtons) {
  UpdateInfo u = info();
  u.note.reset();
  UpdateDialog* d = open(u);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->titleText()->text(), QStringLiteral("有新版本啦~"));
  EXPECT_EQ(d->noteText()->text(), QStringLiteral("本次更新内容：\n\n无"));
  ASSERT_TRUE(d->laterButton());
  bool pressed = true;
  route->closeWith();
  // A forced update cannot be put off, so `laterButton()` is null for it.
  u.forced = true;
  d = open(u, [&](bool b) { pressed = b; });
  EXPECT_FALSE(d->laterButton());
  EXPECT_EQ(UpdateDialog::packageFileName(QStringLiteral("1.2.0")), QStringLiteral("ZELTO_1.2.0.zip"));
  EXPECT_EQ(UpdateDialog::unpackFolderName(QStringLiteral("1.2.0")), QStringLiteral("ZELTO_1.2.0"));
}

TEST_F(UpdateDialogTest, DownloadsChecksUnpacksAndStartsTheScript) {
  writeFile(QStringLiteral("ZELTO_1.0.0.zip"), "old");  // the running version's package goes
  QDir().mkpath(dir.filePath(QStringLiteral("ZELTO_1.2.0")));
  // A leftover of an earlier unpacking. It must be gone at the end, so the folder has to be
  // cleared before the new files go in.
  writeFile(QStringLiteral("ZELTO_1.2.0/stale.txt"), "stale");
  bool pressed = false;
  UpdateDialog* d = open(info(), [&](bool b) { pressed = b; });
  d->nowButton()->click();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(d->downloading());
  ASSERT_EQ(host.urls.size(), 1);
  EXPECT_EQ(host.urls[0].toString().section('?', 0, 0), QStringLiteral("https://dl.example.com/ZELTO.zip"));
  EXPECT_TRUE(host.urls[0].query().startsWith(QStringLiteral("t=")));
  EXPECT_EQ(host.path, dir.filePath(QStringLiteral("ZELTO_1.2.0.zip")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ZELTO_1.0.0.zip"))));

  host.progress(30, 100);  // 30 points: not yet spoken
  host.progress(45, 100);
  host.progress(80, 100);
  // 45 is 45 points above the start and is spoken. 30 is too small a step from the start, and 80
  // is just 35 points past the last spoken value.
  EXPECT_EQ(tts.spoken, QStringList{QStringLiteral("已下载45%")});
  host.finish(package());
  EXPECT_TRUE(tts.spoken.contains(QStringLiteral("下载完成，准备安装")));
  EXPECT_TRUE(waitFor([this] { return !route || route->isClosed(); }));
  // The package is checked and unpacked on a worker.
  ASSERT_TRUE(waitFor([this] { return !host.scripts.isEmpty(); }));

  const QString folder = dir.filePath(QStringLiteral("ZELTO_1.2.0"));
  EXPECT_EQ(host.scripts, (QList<QStringList>{{folder, QStringLiteral("C:\\Program Files\\Tallora"),
                                               QStringLiteral("zeldeskclient.exe")}}));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/update.bat")));
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/stale.txt")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape.txt"))));
  EXPECT_TRUE(ui.toasts.isEmpty());

  // An address with a query of its own keeps it; the time comes after it.
  UpdateInfo signedUrl = info(QStringLiteral("1.3.0"));
  signedUrl.url = QStringLiteral("https://dl.example.com/ZELTO.zip?sign=ab12");
  open(signedUrl)->nowButton()->click();
  ASSERT_EQ(host.urls.size(), 2);
  EXPECT_TRUE(host.urls[1].query().startsWith(QStringLiteral("sign=ab12&t="))) << host.urls[1].toString().toStdString();
  route->closeWith();
}

// Each row spoils one thing. The first four are refused before any request is made, hence 0
// downloads; the last has a digest of other bytes, which shows only after the package has arrived.
TEST_F(UpdateDialogTest, APackageIsRefusedWithoutAMatchingDigest) {
  struct Case {
    QString digest;
    QString version;
    QString url;
    const char* message;
    int downloads;
  } cases[] = {
      {md5(package()), QStringLiteral("1.2.0"), QString(), "下载链接为空", 0},
      {QString(), QStringLiteral("1.2.0"), QStringLiteral("https://dl.example.com/p.zip"), "更新包缺少校验信息，无法更新", 0},
      {md5(package()), QStringLiteral("../../evil"), QStringLiteral("https://dl.example.com/p.zip"), "版本号无效，无法更新", 0},
      {md5(package()), QStringLiteral("1.2 beta"), QStringLiteral("https://dl.example.com/p.zip"), "版本号无效，无法更新", 0},
      {md5("other bytes"), QStringLiteral("1.2.0"), QStringLiteral("https://dl.example.com/p.zip"), "解压失败", 1},
  };
  for (const Case& c : cases) {
    host.urls.clear();
    host.scripts.clear();
    ui.toasts.clear();
    UpdateInfo u = info(c.version, c.digest);
    u.url = c.url;
    UpdateDialog* d = open(u);
    d->nowButton()->click();
    // Without a new download the host still holds no callbacks, or those of an earlier one, so
    // `finish` may run just for rows that fetch.
    if (c.downloads) host.finish(package());
    EXPECT_TRUE(waitFor([this] { return !ui.toasts.isEmpty(); })) << c.message;
    EXPECT_EQ(ui.toasts, QStringList{QString::fromUtf8(c.message)}) << c.message;
    EXPECT_EQ(host.urls.size(), c.downloads) << c.message;
    EXPECT_TRUE(host.scripts.isEmpty()) << c.message;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ZELTO_1.2.0/update.bat")))) << c.message;
    // In the last row `finish` did write this file, so its absence means that the mismatched
    // package was deleted.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ZELTO_1.2.0.zip")))) << c.message;
    if (route) route->closeWith();
    drainEvents();
  }
}

TEST_F(UpdateDialogTest, APackageAlreadyInDownloadsIsCheckedToo) {
  // A matching package of an earlier attempt is installed at once; the dialog stays.
  writeFile(QStringLiteral("ZELTO_1.2.0.zip"), package());
  UpdateDialog* d = open(info());
  d->nowButton()->click();
  EXPECT_TRUE(waitFor([this] { return !host.scripts.isEmpty(); }));
  EXPECT_TRUE(host.urls.isEmpty());
  EXPECT_EQ(host.scripts.size(), 1);
  EXPECT_TRUE(route);
  route->closeWith();

  // One that does not match is fetched again.
  host.scripts.clear();
  writeFile(QStringLiteral("ZELTO_1.2.0.zip"), "tampered");
  d = open(info());
  d->nowButton()->click();
  // The old file is checked before the download begins, so the request has to be awaited here,
  // unlike in the tests that start with an empty folder.
  EXPECT_TRUE(waitFor([this] { return !host.urls.isEmpty(); }));
  EXPECT_EQ(host.urls.size(), 1);
  EXPECT_TRUE(host.scripts.isEmpty());
  host.finish(package());
  EXPECT_TRUE(waitFor([this] { return !host.scripts.isEmpty(); }));
  EXPECT_EQ(host.scripts.size(), 1);
}

TEST_F(UpdateDialogTest, AReusedPackageThatCannotInstallGivesTheButtonsBack) {
  host.scriptStarts = false;  // as on any system without the update script's shell
  writeFile(QStringLiteral("ZELTO_1.2.0.zip"), package());
  UpdateDialog* d = open(info());
  d->nowButton()->click();
  // Holding the bare pointer works because a reused package leaves the dialog open, unlike a
  // finished download, which closes it.
  EXPECT_TRUE(waitFor([d] { return !d->downloading(); }));
  EXPECT_EQ(host.scripts.size(), 1);
  EXPECT_TRUE(ui.toasts.contains(QStringLiteral("更新程序无法启动")));
  EXPECT_TRUE(route);
  EXPECT_FALSE(d->nowButton()->isHidden());
  EXPECT_TRUE(d->progressBar()->isHidden());
}

TEST_F(UpdateDialogTest, AFailedOrUnknownLengthDownload) {
  UpdateDialog* d = open(info());
  d->nowButton()->click();
  host.done(false, QStringLiteral("HTTP status 404"));
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("下载失败!")});
  EXPECT_FALSE(d->downloading());
  EXPECT_TRUE(d->nowButton()->isVisible());

  // Unknown length: no progress and nothing spoken, but the finished package installs.
  d->nowButton()->click();
  host.progress(500, -1);
  EXPECT_EQ(d->progress(), 0);
  // Written by hand because `finish` would first report a known length, which this case must not
  // have.
  QFile f(host.path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(package());
  f.close();
  host.done(true, QString());
  EXPECT_TRUE(waitFor([this] { return !host.scripts.isEmpty(); }));
  EXPECT_EQ(host.scripts.size(), 1);
  EXPECT_EQ(tts.spoken, QStringList{QStringLiteral("下载完成，准备安装")});
}

TEST_F(UpdateDialogTest, ClosingTheDialogStopsTheDownloadSilently) {
  UpdateDialog* d = open(info());
  d->nowButton()->click();
  ASSERT_TRUE(d->downloading());
  route->closeWith();
  EXPECT_EQ(host.aborts, 1);
  // The abort has already reported a failure through `done`; running the pending events gives a
  // toast queued by it the chance to show up.
  drainEvents();
  EXPECT_TRUE(ui.toasts.isEmpty());
  EXPECT_TRUE(host.scripts.isEmpty());
}

TEST_F(UpdateDialogTest, ThePackageIsUnpackedOffTheUiThreadAndOutlivesTheDialog) {
  GatedExtractor zip;
  UpdateDialog* d = open(info());
  d->nowButton()->click();
  host.finish(package());  // closes the dialog; the install goes on without it
  ASSERT_TRUE(zip.entered.tryAcquire(1, 5000));
  EXPECT_FALSE(zip.onUiThread);
  QPointer<UpdateDialog> dialog(d);
  EXPECT_TRUE(waitFor([this] { return !route || route->isClosed(); }));
  // Deferred deletions wait for a suitable return to the event loop, so they are delivered
  // explicitly before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  // The gate is still shut, so the dialog is proved gone while the unpacking is in progress.
  EXPECT_TRUE(host.scripts.isEmpty());
  zip.gate.release();
  EXPECT_TRUE(waitFor([this] { return !host.scripts.isEmpty(); }));
  EXPECT_TRUE(ui.toasts.isEmpty());
}
