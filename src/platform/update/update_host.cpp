/*
 * Finds the update's folders, downloads a package and launches its unpacked script, through one
 * process-wide host that can be replaced. A download is driven by the reply's signals on the event
 * loop: each chunk goes into a temporary file, and the end of the reply either moves that file
 * into place or discards it, then reports through `done`. Refusals found before the request call
 * `done` while download() is still running, so a caller must be ready for its callback before it
 * holds the abort function.
 */
#include "platform/update/update_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>

#include "platform/shell_integration/shell_integration.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcUpdate, "tallora.platform.update")

constexpr int kTransferTimeoutMs = 30000;

QString exeFolder() {
  // The loop stops at one character, so a root folder "/" stays as it is.
  QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  while (dir.size() > 1 && (dir.endsWith(QLatin1Char('\\')) || dir.endsWith(QLatin1Char('/')))) dir.chop(1);
  return dir;
}

// Until the start-up installs the system's: no Downloads folder, nothing fetched or started.
class NoUpdateHost : public UpdateHost {
 public:
  QString downloadsFolder() const override { return QString(); }
  QString runningVersion() const override { return QStringLiteral(TALLORA_VERSION); }
  QString programFolder() const override { return exeFolder(); }
  Abort download(const QUrl&, const QString&, Progress, Done done) override {
    if (done) done(false, QStringLiteral("no downloads in this process"));
    // An empty function object would throw when called; this one lets callers abort without
    // checking.
    return [] {};
  }
  bool startUpdateScript(const QString&, const QString&, const QString&) override { return false; }
};

class SystemUpdateHost : public UpdateHost {
 public:
  QString downloadsFolder() const override {
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  }

  QString runningVersion() const override { return QStringLiteral(TALLORA_VERSION); }

  QString programFolder() const override { return exeFolder(); }

  Abort download(const QUrl& url, const QString& filePath, Progress progress, Done done) override {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
      qCWarning(lcUpdate) << "update package refused: not an https address";
      if (done) done(false, QStringLiteral("not an https address"));
      return [] {};
    }
    // QSaveFile writes to a temporary file and renames it on commit(), so an older file at this
    // path stays intact until then. The signal handlers share ownership, which keeps it open after
    // this function returns.
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly)) {
      if (done) done(false, QStringLiteral("the package file cannot be written"));
      return [] {};
    }
    QNetworkRequest req(url);
    // A redirect may only lead to another https address.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits the time without any data, not the whole transfer: a slow download may run
    // longer than 30 seconds as long as bytes keep coming.
    req.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = nam().get(req);
    QPointer<QNetworkReply> guard(reply);
    auto failed = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, failed] {
      const QByteArray chunk = reply->readAll();
      // A full disk shows as a short count or -1. Later chunks are still read but dropped, since
      // the file already has a gap.
      if (!*failed && file->write(chunk) != chunk.size()) {
        *failed = true;
        reply->abort();
      }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [progress](qint64 r, qint64 t) {
      if (progress) progress(r, t);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, file, failed, done] {
      reply->deleteLater();
      // Without an HTTP response the attribute is missing and toInt() gives 0, which the range
      // check below rejects.
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      QString error;
      // The write failure is tested first because abort() also sets a reply error, which would
      // hide the real cause. commit() comes last, so it runs only after a complete reply with a
      // 2xx status; a 304, which is no network error, is refused by its status.
      if (*failed) error = QStringLiteral("the package file cannot be written");
      else if (reply->error() != QNetworkReply::NoError) error = reply->errorString();
      else if (status < 200 || status >= 300) error = QStringLiteral("HTTP status %1").arg(status);
      else if (!file->commit()) error = QStringLiteral("the package file cannot be written");
      if (!error.isEmpty()) file->cancelWriting();
      if (done) done(error.isEmpty(), error);
    });
    // The guard turns null once the reply is deleted, so aborting after the end does nothing. On a
    // running download, `done` can be called from inside this call.
    return [guard] {
      if (guard) guard->abort();
    };
  }

  bool startUpdateScript(const QString& unpackFolder, const QString& programFolder, const QString& exeName) override {
#ifdef Q_OS_WIN
    const QString script = QDir::toNativeSeparators(unpackFolder + QStringLiteral("/update.bat"));
    const QString line = ShellIntegration::batchCommandLine(
        script, {QDir::toNativeSeparators(unpackFolder), programFolder, exeName});
    // The script is looked for first because cmd.exe would start even without it, and the result
    // would then be true.
    if (line.isEmpty() || !QFileInfo::exists(script)) return false;
    // The system's own cmd.exe, not whichever one the search path finds first.
    const QString root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    QProcess process;
    process.setProgram(root + QStringLiteral("\\System32\\cmd.exe"));
    // The line already carries its quotes; native arguments are passed on as they are, where
    // setArguments() would quote them again.
    process.setNativeArguments(line);
    // True means that cmd.exe was started, not that the script succeeded.
    return process.startDetached();
#else
    Q_UNUSED(unpackFolder)
    Q_UNUSED(programFolder)
    Q_UNUSED(exeName)
    qCWarning(lcUpdate) << "the update script runs only on Windows";
    return false;
#endif
  }

 private:
  static QNetworkAccessManager& nam() {
    // Created at the first download, shared by later ones and not destroyed at exit, so its
    // destructor cannot run after the application object is gone.
    static QNetworkAccessManager* m = new QNetworkAccessManager();
    return *m;
  }
};

// Returns a reference to the pointer itself, so setInstance() assigns through it and instance()
// reads the same variable.
UpdateHost*& installedUpdateHost() {
  static UpdateHost* h = nullptr;
  return h;
}

}  // namespace

UpdateHost& UpdateHost::instance() {
  static NoUpdateHost none;
  return installedUpdateHost() ? *installedUpdateHost() : none;
}

std::unique_ptr<UpdateHost> UpdateHost::makeSystem() { return std::make_unique<SystemUpdateHost>(); }

// Only the pointer is kept: the host must outlive its use, or be replaced before it is destroyed.
void UpdateHost::setInstance(UpdateHost* host) { installedUpdateHost() = host; }

}  // namespace tallora
