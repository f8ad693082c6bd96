#include "platform/single_instance/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <nlohmann/json.hpp>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallora {
namespace {

constexpr int kReaderTimeoutMs = 5000;

void printError(const QString& error) {
  qWarning().noquote() << QStringLiteral("[MultiInstanceHandler]: ERROR: ") + error;
}

#ifdef Q_OS_UNIX
// A directory (not a link) owned by this user that nobody else may enter or write.
bool isPrivateDir(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
#endif

}  // namespace

SingleInstance::SingleInstance(QString instanceName, QObject* parent)
    : QObject(parent), name_(std::move(instanceName)), dir_(privateDirectory()) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

QString SingleInstance::privateDirectory() {
#ifdef Q_OS_UNIX
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime)) && isPrivateDir(runtime))
    return QString::fromLocal8Bit(runtime);
  // Not the shared temporary folder: another user could create our folder's name there
  // first. The user's own cache folder is out of everyone else's reach.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty() || !QDir().mkpath(cache)) return QString();
  const QString own = cache + QStringLiteral("/instance");
  const QByteArray ownPath = QFile::encodeName(own);
  // Made with its final mode at once; an existing one must be ours, and is closed to others.
  if (::mkdir(ownPath.constData(), 0700) != 0) {
    if (errno != EEXIST) return QString();
    struct stat st {};
    if (::lstat(ownPath.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
      return QString();
    if ((st.st_mode & 077) != 0 && ::chmod(ownPath.constData(), 0700) != 0) return QString();
  }
  return isPrivateDir(ownPath) ? own : QString();
#else
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#endif
}

QString SingleInstance::serverName() const {
#ifdef Q_OS_WIN
  return name_;
#else
  return dir_.isEmpty() ? QString() : dir_ + QLatin1Char('/') + name_;
#endif
}

bool SingleInstance::tryBecomePrimary() {
  if (primary_) return true;
  if (dir_.isEmpty()) {
    printError(QStringLiteral("no private folder for the instance lock; running without it"));
    primary_ = true;
    return true;
  }
  lock_ = std::make_unique<QLockFile>(dir_ + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
  // The lock is held for the whole run: it never turns stale by age, only when its holder
  // is gone.
  lock_->setStaleLockTime(0);
  primary_ = lock_->tryLock(0);
  if (!primary_) lock_.reset();
  return primary_;
}

bool SingleInstance::listen() {
  if (server_) return server_->isListening();
  const QString name = serverName();
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(8);
  // We hold the lock, so a socket file left there belongs to a copy that is gone.
  if (!name.isEmpty()) QLocalServer::removeServer(name);
  if (name.isEmpty() || !server_->listen(name)) {
    qWarning().noquote() << QStringLiteral("Pipe create failed");
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
  return true;
}

void SingleInstance::accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    buffers_.insert(socket, QByteArray());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      QByteArray& buf = buffers_[socket];
      buf += socket->readAll();
      if (buf.size() > kMaxMessage) {
        printError(QStringLiteral("message longer than 16 KiB"));
        buffers_.remove(socket);
        socket->abort();
      }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
    connect(socket, &QLocalSocket::errorOccurred, this, [socket](QLocalSocket::LocalSocketError e) {
      if (e != QLocalSocket::PeerClosedError) printError(socket->errorString());
    });
    // A writer that never finishes does not hold its slot for ever.
    QTimer::singleShot(kReaderTimeoutMs, socket, [socket] { socket->abort(); });
    if (socket->state() != QLocalSocket::ConnectedState) finish(socket);
  }
}

void SingleInstance::finish(QLocalSocket* socket) {
  if (!buffers_.contains(socket)) {
    socket->deleteLater();
    return;
  }
  QByteArray data = buffers_.take(socket);
  data += socket->readAll();
  socket->deleteLater();
  if (data.size() > kMaxMessage) return;
  const auto json = nlohmann::ordered_json::parse(data.constData(), data.constData() + data.size(),
                                                  nullptr, false);
  if (!json.is_array()) {
    printError(QStringLiteral("the message is not a JSON list"));
    return;
  }
  QStringList args;
  for (const auto& v : json)
    args << QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump());
  Q_EMIT argumentsReceived(args);
}

bool SingleInstance::sendToPrimary(const QStringList& arguments, int timeoutMs) {
  const QString name = serverName();
  if (name.isEmpty()) return false;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QString& a : arguments) list.push_back(a.toStdString());
  const QByteArray message = QByteArray::fromStdString(list.dump());
  if (message.size() > kMaxMessage) return false;
  QDeadlineTimer deadline(timeoutMs);
  // The first copy may be starting: it holds the lock before it listens.
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(qMax<qint64>(1, deadline.remainingTime()))) {
      socket.write(message);
      while (socket.bytesToWrite() > 0 &&
             socket.waitForBytesWritten(qMax<qint64>(1, deadline.remainingTime()))) {
      }
      const bool ok = socket.bytesToWrite() == 0;
      socket.disconnectFromServer();
      if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(qMax<qint64>(1, deadline.remainingTime()));
      return ok;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
}

}  // namespace tallora
