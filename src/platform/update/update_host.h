#pragma once

// What the client's update needs of the computer: the Downloads folder, the running
// version and program folder, fetching the package over https, and starting the package's
// update script as one fixed command. Tests install a fake; nothing here decides whether a
// package may be installed.

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace tallora {

class UpdateHost {
 public:
  using Progress = std::function<void(qint64 received, qint64 total)>;  // total -1: unknown
  using Done = std::function<void(bool ok, const QString& error)>;
  // Stops a download; it then reports failure.
  using Abort = std::function<void()>;

  virtual ~UpdateHost() = default;

  // The user's Downloads folder; empty when the platform has none.
  virtual QString downloadsFolder() const = 0;
  // The version of the running client.
  virtual QString runningVersion() const = 0;
  // The running executable's folder, in the system's notation, without a trailing separator.
  virtual QString programFolder() const = 0;

  // Fetches `url` into `filePath`, which appears only once the whole body has arrived. Only
  // https addresses are fetched, with the platform's certificate checks; any other address
  // fails at once without a request.
  virtual Abort download(const QUrl& url, const QString& filePath, Progress progress, Done done) = 0;

  // Starts "cmd.exe" /c <unpackFolder>/update.bat <unpackFolder> <programFolder> <exeName>
  // without waiting. False when it cannot start; always false outside Windows.
  virtual bool startUpdateScript(const QString& unpackFolder, const QString& programFolder,
                                 const QString& exeName) = 0;

  // The installed host, else one without a Downloads folder that fetches and starts nothing.
  static UpdateHost& instance();
  // Installs a host (not owned); nullptr restores the one that does nothing.
  static void setInstance(UpdateHost* host);
  static std::unique_ptr<UpdateHost> makeSystem();
};

}  // namespace tallora
