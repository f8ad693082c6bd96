#include "platform/shell_integration/shell_integration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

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

const QString kEntryName = QStringLiteral("Tallora通用版");
const QString kAutostartFile = QStringLiteral("tallora.desktop");

// A value of a desktop entry: a backslash, a line break or a tab written as its escape.
QString entryValue(QString v) {
  v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  v.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return v;
}

// An argument of Exec: in double quotes, with `"`, `` ` ``, `$` and `\` escaped inside them,
// and `%` doubled (a field code otherwise).
QString execArgument(const QString& arg) {
  QString quoted;
  for (const QChar c : arg) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

#ifdef Q_OS_LINUX
bool writeEntry(const QString& path, const QByteArray& text, bool executable) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) return false;
  if (executable) QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  return true;
}
#endif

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

SystemShellIntegration::SystemShellIntegration(QString autostartDir, QString desktopDir)
    : autostartDir_(std::move(autostartDir)), desktopDir_(std::move(desktopDir)) {}

QByteArray SystemShellIntegration::desktopEntry(const QString& exe, const QString& dir, bool autostart) {
  QString t = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + entryValue(kEntryName) +
              QStringLiteral("\nExec=") + entryValue(execArgument(exe)) + QStringLiteral("\nPath=") + entryValue(dir) +
              QStringLiteral("\nTerminal=false\n");
  if (autostart) t += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
  return t.toUtf8();
}

bool SystemShellIntegration::supported() const {
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
  return true;
#else
  return false;
#endif
}

void SystemShellIntegration::setAutostart(bool on, Done done) {
#ifdef Q_OS_LINUX
  const QString dir =
      autostartDir_.isEmpty()
          ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart")
          : autostartDir_;
  const QString path = dir + QLatin1Char('/') + kAutostartFile;
  bool ok = false;
  if (on) ok = writeEntry(path, desktopEntry(exePath(), exeDir(), true), false);
  else ok = !QFileInfo::exists(path) || QFile::remove(path);
  if (!ok) qCWarning(lcShell).noquote() << "autostart entry not changed:" << path;
  report(done, ok ? ShellResult::done : ShellResult::failed);
  return;
#endif
  run(exeDir() + QStringLiteral("/set_autostart.bat"),
      {on ? QStringLiteral("1") : QStringLiteral("0"), exeDir(), QStringLiteral("zeldeskclient")},
      std::move(done));
}

void SystemShellIntegration::createDesktopShortcut(Done done) {
#ifdef Q_OS_LINUX
  const QString dir =
      desktopDir_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : desktopDir_;
  const QString path = dir + QLatin1Char('/') + kEntryName + QStringLiteral(".desktop");
  const bool ok = writeEntry(path, desktopEntry(exePath(), exeDir(), false), true);
  if (!ok) qCWarning(lcShell).noquote() << "desktop entry not written:" << path;
  report(done, ok ? ShellResult::done : ShellResult::failed);
  return;
#endif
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
