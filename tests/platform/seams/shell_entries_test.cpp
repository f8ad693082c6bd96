// Start with the system and the desktop shortcut on Linux: desktop entries in the folders
// the layer is given (never the user's own here), with the program's path quoted.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/shell_integration/shell_integration.h"

using namespace tallora;

namespace {

std::optional<ShellResult> autostart(SystemShellIntegration& shell, bool on) {
  std::optional<ShellResult> r;
  shell.setAutostart(on, [&](ShellResult x) { r = x; });
  return r;
}

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ShellEntries, TheExecPathIsQuotedWithItsSpecialCharactersEscaped) {
  const struct {
    const char* exe;
    const char* exec;
  } cases[] = {
      {"/opt/tallora/tallora", R"(Exec="/opt/tallora/tallora")"},
      {"/home/a b/tallora", R"(Exec="/home/a b/tallora")"},
      // $ ` " and \ are escaped inside the quotes, and the entry format escapes each \ again.
      {R"(/x/$HOME`id`"q"\z/tallora)", R"(Exec="/x/\\$HOME\\`id\\`\\"q\\"\\\\z/tallora")"},
      // % would start a field code.
      {"/x/100%/tallora", R"(Exec="/x/100%%/tallora")"},
  };
  for (const auto& c : cases) {
    const QString entry = QString::fromUtf8(SystemShellIntegration::desktopEntry(QString::fromUtf8(c.exe), "/x", true));
    EXPECT_TRUE(entry.split(u'\n').contains(QString::fromUtf8(c.exec))) << c.exe << "\n" << entry.toStdString();
  }
}

#ifdef Q_OS_LINUX
TEST(ShellEntries, AutostartWritesAndRemovesItsEntryAndTheShortcutIsExecutable) {
  QTemporaryDir home;
  const QString autostartDir = home.filePath("config/autostart");
  SystemShellIntegration shell(autostartDir, home.filePath("desktop"));
  ASSERT_TRUE(shell.supported());

  EXPECT_EQ(autostart(shell, true), ShellResult::done);
  const QByteArray entry = read(autostartDir + "/tallora.desktop");
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\n"));
  EXPECT_TRUE(entry.contains("X-GNOME-Autostart-enabled=true\n"));
  EXPECT_EQ(autostart(shell, false), ShellResult::done);
  EXPECT_FALSE(QFile::exists(autostartDir + "/tallora.desktop"));
  // Off when it is off already is no failure.
  EXPECT_EQ(autostart(shell, false), ShellResult::done);

  std::optional<ShellResult> made;
  shell.createDesktopShortcut([&](ShellResult r) { made = r; });
  EXPECT_EQ(made, ShellResult::done);
  const QString shortcut = home.filePath(QStringLiteral("desktop/Tallora通用版.desktop"));
  EXPECT_TRUE(read(shortcut).contains("Name=Tallora通用版\n"));
  EXPECT_TRUE(QFile::permissions(shortcut) & QFileDevice::ExeOwner);
}

TEST(ShellEntries, AFolderThatCannotBeMadeIsAFailure) {
  QTemporaryDir home;
  // A file where the folder belongs.
  QFile blocker(home.filePath("autostart"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  SystemShellIntegration shell(home.filePath("autostart"), home.filePath("autostart"));
  EXPECT_EQ(autostart(shell, true), ShellResult::failed);
  std::optional<ShellResult> made;
  shell.createDesktopShortcut([&](ShellResult r) { made = r; });
  EXPECT_EQ(made, ShellResult::failed);
}
#endif
