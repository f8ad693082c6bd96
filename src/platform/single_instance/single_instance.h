#pragma once

// One running copy of the client per user. The first copy holds a lock and listens on a
// local socket named after the instance ("zeldeskclient": the named pipe
// "\\.\pipe\zeldeskclient" on Windows, a socket in the user's private runtime folder
// elsewhere, never in a folder others can write). A later copy writes its launch
// arguments there as one UTF-8 JSON array of texts and ends.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tallora {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxMessage = 16 * 1024;

  explicit SingleInstance(QString instanceName = QStringLiteral("zeldeskclient"),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the only copy (it then holds the instance). Also true when no
  // private place for the lock exists: the client then runs without the guard.
  bool tryBecomePrimary();
  bool isPrimary() const { return primary_; }

  // The first copy starts accepting the later copies' arguments; false (and "Pipe create
  // failed" on the console) when the socket cannot be made.
  bool listen();

  // A later copy hands its arguments over; false when the first copy could not be reached
  // within the time.
  bool sendToPrimary(const QStringList& arguments, int timeoutMs = 3000);

  // The socket's name: a full path in the private folder (Windows: the pipe's name).
  QString serverName() const;
  // The user's private folder for the lock and the socket: $XDG_RUNTIME_DIR when it is the
  // user's own and closed to others, else "instance" in the user's cache folder with mode
  // 0700; empty when neither can be had. On Windows the user's temporary
  // folder.
  static QString privateDirectory();

 Q_SIGNALS:
  // A later copy's arguments, as texts.
  void argumentsReceived(const QStringList& arguments);

 private:
  void accept();
  void finish(QLocalSocket* socket);

  QString name_;
  QString dir_;
  bool primary_ = false;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  QHash<QLocalSocket*, QByteArray> buffers_;
};

}  // namespace tallora
