#pragma once

// The two Windows conveniences of the settings: starting with Windows and a desktop
// shortcut, both made by batch files delivered beside the executable ("set_autostart.bat",
// "create_shortcut.bat") and run through "cmd.exe /c". On Linux both are desktop entries
// (the XDG autostart folder, the desktop folder). Elsewhere the layer reports that it
// cannot; a batch file that is missing, cannot start or ends with an error, or an entry that
// cannot be written, is a failure, never a success.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tallora {

enum class ShellResult { done, failed, unsupported };

class ShellIntegration {
 public:
  using Done = std::function<void(ShellResult)>;
  virtual ~ShellIntegration() = default;

  virtual bool supported() const = 0;
  // "set_autostart.bat" with "1" (on) or "0", the executable's folder and "zeldeskclient".
  virtual void setAutostart(bool on, Done done) = 0;
  // "create_shortcut.bat" with "Tallora通用版", the executable's path and its folder.
  virtual void createDesktopShortcut(Done done) = 0;

  // The layer the program uses: the installed one (not owned), else one that reports
  // `unsupported` and runs nothing.
  static ShellIntegration& instance();
  static void setInstance(ShellIntegration* integration);
  static std::unique_ptr<ShellIntegration> makeSystem();

  // The command line after "cmd.exe" that runs `batchFile` with `arguments`: /c, then the
  // whole command in quotes, each piece in quotes of its own, so that spaces and "&" in a
  // path stay in it. Empty when a piece holds a quote, which no path can.
  static QString batchCommandLine(const QString& batchFile, const QStringList& arguments);
};

// Runs the batch files on Windows, writes desktop entries on Linux; reports `unsupported`
// elsewhere.
class SystemShellIntegration : public ShellIntegration {
 public:
  // The folders of the Linux entries; empty: the user's own, looked up at each call.
  explicit SystemShellIntegration(QString autostartDir = {}, QString desktopDir = {});

  bool supported() const override;
  void setAutostart(bool on, Done done) override;
  void createDesktopShortcut(Done done) override;

  // The desktop entry that starts `exe` in `dir`: its Exec path in quotes, escaped as the
  // entry format asks, so that spaces and shell characters in the path stay in it.
  static QByteArray desktopEntry(const QString& exe, const QString& dir, bool autostart);

 private:
  void run(const QString& batchFile, const QStringList& arguments, Done done);
  QString autostartDir_;
  QString desktopDir_;
};

}  // namespace tallora
