#include "platform/shell_integration/shell_integration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcShell, "tallora.platform.shell")

ShellIntegration* g_installed = nullptr;

// The executable's full path with the system's separators, and its folder.
QString exePath() { return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()); }
QString exeDir() {
  const QString p = exePath();
  const int cut = p.lastIndexOf(QDir::separator());
  return cut > 0 ? p.left(cut) : p;
}

void report(const ShellIntegration::Done& done, ShellResult r) {
  if (done) done(r);
}

class NoShellIntegration : public ShellIntegration {
 public:
  bool supported() const override { return false; }
  void setAutostart(bool, Done done) override { report(done, ShellResult::unsupported); }
  void createDesktopShortcut(Done done) override { report(done, ShellResult::unsupported); }
};

}  // namespace

ShellIntegration& ShellIntegration::instance() {
  static NoShellIntegration none;
  return g_installed ? *g_installed : none;
}

std::unique_ptr<ShellIntegration> ShellIntegration::makeSystem() { return std::make_unique<SystemShellIntegration>(); }

void ShellIntegration::setInstance(ShellIntegration* integration) { g_installed = integration; }

QString ShellIntegration::batchCommandLine(const QString& batchFile, const QStringList& arguments) {
  QStringList pieces{batchFile};
  pieces << arguments;
  QStringList quoted;
  for (const QString& p : pieces) {
    if (p.contains(QLatin1Char('"'))) return QString();
    quoted << QLatin1Char('"') + p + QLatin1Char('"');
  }
  // cmd.exe drops the outer pair and keeps every inner quote.
  return QStringLiteral("/c \"") + quoted.join(QLatin1Char(' ')) + QLatin1Char('"');
}

bool SystemShellIntegration::supported() const {
#ifdef Q_OS_WIN
  return true;
#else
  return false;
#endif
}

void SystemShellIntegration::setAutostart(bool on, Done done) {
  run(exeDir() + QStringLiteral("/set_autostart.bat"),
      {on ? QStringLiteral("1") : QStringLiteral("0"), exeDir(), QStringLiteral("zeldeskclient")},
      std::move(done));
}

void SystemShellIntegration::createDesktopShortcut(Done done) {
  run(exeDir() + QStringLiteral("\\create_shortcut.bat"),
      {QStringLiteral("Tallora通用版"), exePath(), exeDir()}, std::move(done));
}

void SystemShellIntegration::run(const QString& batchFile, const QStringList& arguments, Done done) {
  if (!supported()) {
    report(done, ShellResult::unsupported);
    return;
  }
  const QString command = batchCommandLine(batchFile, arguments);
  if (command.isEmpty() || !QFileInfo::exists(batchFile)) {
    qCWarning(lcShell).noquote() << "batch file missing or not runnable:" << batchFile;
    report(done, ShellResult::failed);
    return;
  }
  auto* process = new QProcess();
  process->setProgram(QStringLiteral("cmd.exe"));
#ifdef Q_OS_WIN
  process->setNativeArguments(command);
#endif
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process,
                   [process, done, batchFile](int code, QProcess::ExitStatus status) {
                     const bool ok = status == QProcess::NormalExit && code == 0;
                     if (!ok) qCWarning(lcShell).noquote() << batchFile << "ended with" << code;
                     process->deleteLater();
                     report(done, ok ? ShellResult::done : ShellResult::failed);
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, done, batchFile](QProcess::ProcessError e) {
                     if (e != QProcess::FailedToStart) return;
                     qCWarning(lcShell).noquote() << batchFile << "could not be started";
                     process->deleteLater();
                     report(done, ShellResult::failed);
                   });
  process->start();
}

}  // namespace tallora
