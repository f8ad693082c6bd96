/*
 * Prints a receipt through a real CUPS daemon and compares what the queue's device received with
 * the bytes a recording spooler got for the same voucher. PrivateCupsd starts the daemon on a free
 * loopback port and sets CUPS_SERVER, which leads the CUPS calls of this process to it. The test
 * then has BlePrinter choose between a stopped and a running queue, prints, and reads the
 * backend's output file. Last, the running queue rejects jobs and the failure toast is checked.
 * The spooler instance, the store data and BlePrinter are shared by the whole process, so the end
 * of the test resets them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store.h"
#include "core/global/global_info.h"
#include "core/utils/printer/ble_printer.h"
#include "platform/printer/spooler.h"
#include "support/recording_devices.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/wait.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A print server of the test's own: its own server root and port, queues whose device is a
// file in the test's folder. Debian's cupsd sends a raw job on a file: queue nowhere (it
// runs no filter and opens no file), so the queues use a backend of this server that copies
// the job into the file named by its device URI.
class PrivateCupsd {
 public:
  // False when a tool is missing, the folder is invalid, no port can be bound or the server takes
  // no connection within 10 seconds. CUPS_SERVER is set only on success.
  bool start() {
    cupsd_ = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"});
    lpadmin_ = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
    if (cupsd_.isEmpty() || lpadmin_.isEmpty() || !dir_.isValid()) return false;
    {
      // Listening without a port number lets the system pick a free one. The end of the block
      // closes the probe, so that cupsd can bind the same port.
      QTcpServer probe;
      if (!probe.listen(QHostAddress::LocalHost)) return false;
      port_ = probe.serverPort();
    }
    const QString root = dir_.path();
    for (const char* d : {"spool", "tmp", "cache", "state", "doc", "log", "out", "bin/backend"}) {
      QDir(root).mkpath(QString::fromLatin1(d));
    }
    QFile::setPermissions(root + "/out", QFile::Permissions(0x7777));
    // ServerBin points at bin below, and cupsd looks for its own helper programs in the daemon
    // folder there, so the installed one is linked in.
    QFile::link("/usr/lib/cups/daemon", root + "/bin/daemon");
    // Without arguments a backend lists its devices. For a job the sixth argument is the file to
    // print, or the data comes on stdin. The copy goes to a .part file that is renamed when
    // complete, so a reader waiting for the final name never sees half a job.
    write("bin/backend/testfile",
          "#!/bin/sh\n"
          "[ $# -eq 0 ] && { echo 'direct testfile \"Unknown\" \"File\"'; exit 0; }\n"
          "cat \"${6:--}\" > \"${DEVICE_URI#testfile:}.part\" && mv \"${DEVICE_URI#testfile:}.part\" "
          "\"${DEVICE_URI#testfile:}\"\n");
    // One hex digit each for owner, user, group and other. Others may not write here, because
    // cupsd refuses to run a program that anyone may change.
    QFile::setPermissions(root + "/bin/backend/testfile", QFile::Permissions(0x7755));
    // No operation asks for a password, so admin() can run without a prompt.
    write("cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nServerName 127.0.0.1\nLogLevel warn\nWebInterface No\n"
                                       "Browsing No\nDefaultAuthType None\nDefaultEncryption Never\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                       "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                       "  </Limit>\n</Policy>\n")
                            .arg(port_));
    write("cups-files.conf", QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                            "CacheDir %1/cache\nStateDir %1/state\nServerBin %1/bin\n"
                                            "DataDir /usr/share/cups\nDocumentRoot %1/doc\nErrorLog %1/log/error_log\n"
                                            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                            "Printcap %1/printcap\n")
                                 .arg(root));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground: process_ is then the server itself, which the destructor
    // can stop.
    process_.start(cupsd_, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    if (!process_.waitForStarted(5000)) return false;
    // A started process does not listen yet; only a connection that succeeds shows that it does.
    const bool up = waitFor(
        [&] {
          QTcpSocket s;
          s.connectToHost(QHostAddress::LocalHost, port_);
          return s.waitForConnected(100);
        },
        10000);
    if (!up) return false;
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port_));
    return true;
  }

  ~PrivateCupsd() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(5000)) process_.kill();
      process_.waitForFinished(2000);
    }
    qunsetenv("CUPS_SERVER");
  }

  // Runs a CUPS command (lpadmin, cupsdisable, cupsreject) against this server.
  bool admin(const QString& tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"});
    if (path.isEmpty()) return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, QStringList{"-h", QStringLiteral("127.0.0.1:%1").arg(port_)} + args);
    const bool ok = p.waitForFinished(10000) && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << tool.toStdString() << ": " << p.readAll().toStdString();
    return ok;
  }
  bool addQueue(const QString& name) {
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
    // would ask for encryption.
    return admin("lpadmin", {"-p", name, "-E", "-v", "testfile:" + output(name)});
  }
  QString output(const QString& queue) const { return dir_.path() + "/out/" + queue + ".bin"; }

 private:
  void write(const char* name, const QString& text) {
    QFile f(dir_.path() + u'/' + QString::fromLatin1(name));
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
  }

  // Declared before process_ and so destroyed after it: the folder outlives the server that writes
  // into it.
  QTemporaryDir dir_;
  QProcess process_;
  QString cupsd_, lpadmin_;
  quint16 port_ = 0;
};

PrintDataEntity line(const QString& text) {
  PrintDataEntity e;
  e.text = text;
  return e;
}

}  // namespace

TEST(CupsSpooler, AReceiptReachesTheIdleRawQueueByteForByteAndARejectingQueueSaysSo) {
  PrivateCupsd cupsd;
  if (!cupsd.start()) GTEST_SKIP() << "cupsd (cups-daemon) is not installed";
  ASSERT_TRUE(cupsd.addQueue("Front"));
  // Front was added first and stays known to the server, so choosing Back below shows that the
  // queue's state counts.
  ASSERT_TRUE(cupsd.admin("cupsdisable", {"Front"}));
  ASSERT_TRUE(cupsd.addQueue("Back"));

  RecordingUiHooks ui;
  Store store;
  store.shopName = QStringLiteral("悦足堂");
  GlobalInfo::store = store;
  // Set before both print runs, whose bytes can only be equal with the same shop and options.
  setStoreOption(ZELKIOption::PRINT_METHOD_SHEET, "2");
  setStoreOption(ZELKIOption::PRINT_EXTRA_ADDRESS, "中山路1号");
  const QList<PrintDataEntity> voucher = {line("会员退费"), line("退费金额：100元")};

  // The receipt's bytes, as a recording spooler gets them.
  QByteArray expected;
  {
    RecordingSpooler recording;
    recording.printers = {RecordingSpooler::printer("Back")};
    BlePrinter::instance().release();
    ASSERT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive(voucher, true)));
    ASSERT_EQ(recording.jobs.size(), 1);
    expected = recording.jobs[0].bytes;
  }

  // Owned here while setInstance() gets the bare pointer, so the instance must be reset before
  // this goes out of scope.
  std::unique_ptr<Spooler> system = Spooler::makeSystem();
  Spooler::setInstance(system.get());
  BlePrinter::instance().release();
  BlePrinter::instance().init();
  ASSERT_TRUE(waitFor([] { return BlePrinter::instance().chosenPrinter().has_value(); }, 10000));
  EXPECT_EQ(BlePrinter::instance().chosenPrinter()->name(), "usb打印机：Back-0-0-Back") << "Front is stopped";

  ASSERT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive(voucher, true)));
  EXPECT_TRUE(ui.toasts.isEmpty()) << ui.toasts.join('\n').toStdString();
  QFile out(cupsd.output("Back"));
  // The queue works in its own time, so the file may appear after the print call has returned.
  ASSERT_TRUE(waitFor([&] { return out.exists(); }, 15000)) << "the job reached the device";
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll().toHex().toStdString(), expected.toHex().toStdString());

  // The queue still runs but takes no new job, so the failure comes with the print itself. The
  // call below still returns true and the toast carries the error.
  ASSERT_TRUE(cupsd.admin("cupsreject", {"Back"}));
  setStoreOption(ZELKIOption::PRINT_METHOD_SHEET, "1");
  ASSERT_TRUE(QCoro::waitFor(BlePrinter::instance().printNormalReceive(voucher)));
  ASSERT_EQ(ui.toasts.size(), 1);
  EXPECT_TRUE(ui.toasts[0].startsWith("小票打印失败：usb打印机：Back-0-0-Back，")) << ui.toasts[0].toStdString();
  EXPECT_GT(ui.toasts[0].size(), QStringLiteral("小票打印失败：usb打印机：Back-0-0-Back，").size()) << "with the reason";
  EXPECT_TRUE(ui.confirms.isEmpty()) << "no second-copy question after a failed copy";

  BlePrinter::instance().release();
  Spooler::setInstance(nullptr);
  GlobalInfo::storeOptions.clear();
  GlobalInfo::store.reset();
}
