/*
 * Answers HTTP on a loopback port from scripted replies, and sets up two raw sockets that hold a
 * client up while it connects or sends. A request is first copied into recorded; then replyFor()
 * picks its reply, and handleRequest() writes the answer, leaves the connection waiting, breaks
 * it, drips bytes or passes the request to another server. Rules, queued replies, recordings and
 * waiting responders are kept in Impl, to which the public server class delegates. The HTTP part
 * runs on the event loop, so a test has to keep that loop turning for requests to arrive.
 */
#include "support/fake_http_server.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/wait.h"

namespace tallora::test {

// --- recorded request ---

QByteArray RecordedRequest::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

// Tells an absent header from one sent with an empty value, which header() returns alike.
bool RecordedRequest::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool RecordedRequest::hasField(const QString& name) const {
  for (const auto& f : fields)
    if (f.name == name) return true;
  return false;
}

// An absent field and an empty one both give an empty string; hasField() tells them apart.
QString RecordedRequest::field(const QString& name) const {
  for (const auto& f : fields)
    if (f.name == name) return QString::fromUtf8(f.value);
  return {};
}

QStringList RecordedRequest::fieldNames() const {
  QStringList out;
  for (const auto& f : fields) out << f.name;
  return out;
}

// Keeps repeated names and their order, unlike field(), which stops at the first match.
QList<QPair<QString, QString>> RecordedRequest::textFields() const {
  QList<QPair<QString, QString>> out;
  for (const auto& f : fields) out.push_back({f.name, QString::fromUtf8(f.value)});
  return out;
}

QString RecordedRequest::queryItem(const QString& name) const {
  for (const auto& q : queryItems)
    if (q.first == name) return q.second;
  return {};
}

// --- replies ---

Reply Reply::json(const QByteArray& text, int status) {
  Reply r;
  r.status = status;
  r.contentType = "application/json; charset=utf-8";
  r.body = text;
  return r;
}

Reply Reply::bytes(const QByteArray& data, const QByteArray& contentType, int status) {
  Reply r;
  r.status = status;
  r.contentType = contentType;
  r.body = data;
  return r;
}

Reply Reply::never() {
  Reply r;
  r.kind = Kind::never;
  return r;
}

Reply Reply::trickle(int intervalMs) {
  Reply r;
  r.kind = Kind::trickle;
  // For a trickle, delayMs is the gap between bytes and not a wait before the answer.
  r.delayMs = intervalMs;
  return r;
}

Reply Reply::close() {
  Reply r;
  r.kind = Kind::close;
  return r;
}

Reply Reply::forward(const QString& origin) {
  Reply r;
  r.kind = Kind::forward;
  r.origin = origin;
  return r;
}

// Works on a copy, so the reply it is called on stays usable. The flag is read only in forward();
// other kinds of reply ignore it.
Reply Reply::answerLost() const {
  Reply r = *this;
  r.lost = true;
  return r;
}

Reply Reply::delayed(int ms) const {
  Reply r = *this;
  r.delayMs = ms;
  return r;
}

// --- multipart ---

QList<FormField> parseMultipart(const QByteArray& body, const QByteArray& contentType) {
  // The empty query leaves the fields to depend on the body and its content type alone.
  const standin::FormResult read = standin::parseRequestForm(contentType, body, QUrlQuery());
  return read.form ? read.form->fields() : QList<FormField>();
}

// --- server ---

class FakeHttpServer::Impl : public QAbstractHttpServer {
 public:
  // Keys are path endings without a leading slash, as norm() leaves them; inserting the same key
  // again replaces the reply.
  QHash<QString, Reply> rules;
  QHash<QString, QList<Reply>> queued;
  QList<RecordedRequest> recorded;
  // Responders held here stay alive until the server is destroyed, as nothing removes them
  // earlier.
  std::vector<std::shared_ptr<QHttpServerResponder>> parked;
  std::unique_ptr<QNetworkAccessManager> upstream;
  quint16 port = 0;

  static QString norm(const QString& p) { return p.startsWith(QLatin1Char('/')) ? p.mid(1) : p; }

  // Queued replies come before rules, and each is used up by one request. Among the rules the
  // longest matching ending wins: for "/x/a/b.do", a rule for "a/b.do" (6 characters) beats one
  // for "b.do" (4).
  std::optional<Reply> replyFor(const QString& path) {
    const QString p = norm(path);
    for (auto it = queued.begin(); it != queued.end(); ++it) {
      // A list whose replies are used up stays in the hash, so it must be checked for emptiness
      // before takeFirst().
      if (!it.value().isEmpty() && p.endsWith(it.key())) return it.value().takeFirst();
    }
    std::optional<Reply> best;
    // Starting below zero lets a rule with an empty key match: on("/") is stored as "" and catches
    // paths no longer rule fits.
    qsizetype bestLen = -1;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
      if (p.endsWith(it.key()) && it.key().size() > bestLen) {
        best = it.value();
        bestLen = it.key().size();
      }
    }
    return best;
  }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    RecordedRequest r;
    switch (request.method()) {
      case QHttpServerRequest::Method::Get: r.method = "GET"; break;
      case QHttpServerRequest::Method::Post: r.method = "POST"; break;
      case QHttpServerRequest::Method::Put: r.method = "PUT"; break;
      case QHttpServerRequest::Method::Delete: r.method = "DELETE"; break;
      case QHttpServerRequest::Method::Patch: r.method = "PATCH"; break;
      case QHttpServerRequest::Method::Head: r.method = "HEAD"; break;
      default: r.method = "OTHER"; break;
    }
    r.path = request.url().path();
    r.query = request.url().query(QUrl::FullyEncoded);
    for (const auto& item : QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded)) r.queryItems.push_back(item);
    r.headers = request.headers();
    r.body = request.body();
    r.fields = parseMultipart(r.body, request.value("content-type"));
    // Recorded before a reply is chosen, so requests that are dropped or never answered are
    // counted too.
    recorded.push_back(r);

    const Reply reply = replyFor(r.path).value_or(Reply::bytes(QByteArray(), "text/plain", 404));
    if (reply.kind == Reply::Kind::close) {
      QPointer<QTcpSocket> s(socket);
      // Aborts on a later turn of the event loop, once this handler has returned to the server
      // code that is still using the socket. The QPointer covers a socket deleted in between.
      QTimer::singleShot(0, this, [s] {
        if (s) s->abort();
      });
      return true;
    }
    if (reply.kind == Reply::Kind::trickle) {
      // Written straight to the socket, as a responder would send a complete answer. At one byte
      // every 10 ms, the promised 1000000 bytes would take 10000 seconds, so the client keeps
      // seeing data without an end.
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n");
      // The socket owns the timer, so the drip stops when the socket is deleted.
      auto* drip = new QTimer(socket);
      QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
      drip->start(reply.delayMs);
      return true;
    }
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (reply.kind == Reply::Kind::never) {
      // Keeps the responder without writing to it, so the client goes on waiting.
      parked.push_back(responder);
      return true;
    }
    if (reply.kind == Reply::Kind::forward) {
      forward(r, reply, responder, socket);
      return true;
    }
    // A client that gave up meanwhile (a cancelled request) has taken its socket down.
    auto send = [responder, reply, s = QPointer<QTcpSocket>(socket)] {
      if (!s || s->state() != QAbstractSocket::ConnectedState) return;
      responder->write(reply.body, reply.contentType,
                       static_cast<QHttpServerResponder::StatusCode>(reply.status));
    };
    if (reply.delayMs > 0) {
      parked.push_back(responder);
      QTimer::singleShot(reply.delayMs, this, send);
    } else {
      send();
    }
    return true;
  }

  // Has nothing to do, since handleRequest() returns true on every path.
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 private:
  void forward(const RecordedRequest& r, const Reply& reply, std::shared_ptr<QHttpServerResponder> responder,
               QTcpSocket* socket) {
    if (!upstream) upstream = std::make_unique<QNetworkAccessManager>();
    QUrl url(reply.origin + r.path);
    // The query was stored fully encoded; strict mode takes it as it stands, so its percent
    // escapes reach the other server unchanged.
    url.setQuery(r.query, QUrl::StrictMode);
    QNetworkRequest req(url);
    // Only the content type is passed on, which the other server needs to find a multipart
    // boundary; the client's other headers are left out.
    for (const auto& h : r.headers)
      if (h.first.compare("content-type", Qt::CaseInsensitive) == 0) req.setRawHeader("Content-Type", h.second);
    parked.push_back(responder);
    QNetworkReply* answer = upstream->sendCustomRequest(req, r.method, r.body);
    QObject::connect(answer, &QNetworkReply::finished, this,
                     [answer, responder, lost = reply.lost, s = QPointer<QTcpSocket>(socket)] {
                       answer->deleteLater();
                       // By now the other server has finished with the request, so a lost answer
                       // still leaves its effects there.
                       if (lost || !s || s->state() != QAbstractSocket::ConnectedState) return;
                       const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                       // Without an HTTP status, as when the origin refuses the connection, the
                       // attribute converts to 0 and the client gets 502.
                       responder->write(answer->readAll(),
                                        answer->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                                        static_cast<QHttpServerResponder::StatusCode>(status > 0 ? status : 502));
                     });
  }
};

FakeHttpServer::FakeHttpServer() : d_(std::make_unique<Impl>()) {
  // Port 0 lets the system pick a free port, so servers in parallel tests do not collide.
  d_->port = d_->listen(QHostAddress::LocalHost, 0);
}

FakeHttpServer::~FakeHttpServer() = default;

quint16 FakeHttpServer::port() const { return d_->port; }

QString FakeHttpServer::baseUrl(const QString& prefix) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(d_->port) + prefix;
}

void FakeHttpServer::on(const QString& path, const Reply& reply) { d_->rules.insert(Impl::norm(path), reply); }

void FakeHttpServer::onNext(const QString& path, const Reply& reply) {
  d_->queued[Impl::norm(path)].push_back(reply);
}

QList<RecordedRequest> FakeHttpServer::requests() const { return d_->recorded; }

QList<RecordedRequest> FakeHttpServer::requestsTo(const QString& path) const {
  QList<RecordedRequest> out;
  // path is compared as given, against paths that keep their leading slash: "/b.do" matches
  // "/a/b.do" but not "/ab.do".
  for (const RecordedRequest& r : d_->recorded)
    if (r.path.endsWith(path)) out << r;
  return out;
}

// Needs at least one recorded request. The reference points into the list, so copy the value
// before more requests arrive or clearRequests() runs.
const RecordedRequest& FakeHttpServer::last() const { return d_->recorded.constLast(); }

int FakeHttpServer::count() const { return static_cast<int>(d_->recorded.size()); }

// A request counts once it is recorded, so this can return true before the client has its answer.
bool FakeHttpServer::waitForRequests(int n, int timeoutMs) const {
  return waitFor([&] { return count() >= n; }, timeoutMs);
}

// Forgets the recordings only; rules and queued replies stay in force.
void FakeHttpServer::clearRequests() { d_->recorded.clear(); }

// --- ports that misbehave on purpose ---

namespace {

int listenLoopback(int backlog, int rcvbuf, quint16* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  // Set before listen() so that accepted connections inherit the small buffer. With rcvbuf 0 the
  // system's default stays.
  if (rcvbuf > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof(rcvbuf));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  // The socket was bound to port 0, so the port actually chosen has to be read back.
  socklen_t len = sizeof(a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return fd;
}

// Returns while the handshake may still be under way; a blocking connect would hang here once the
// queue is full. The caller closes the descriptor.
int connectNonBlocking(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  return fd;
}

}  // namespace

StalledPort::StalledPort() {
  fd_ = listenLoopback(0, 0, &port_);
  // The accept queue (one entry for backlog 0) fills up; later handshakes are dropped.
  for (int i = 0; i < 3; ++i) fillers_.push_back(connectNonBlocking(port_));
}

StalledPort::~StalledPort() {
  // The fillers stay open until now because they are what keeps the queue occupied.
  for (int f : fillers_) ::close(f);
  if (fd_ >= 0) ::close(fd_);
}

QString StalledPort::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

// The system completes up to a backlog of handshakes without accept(), so clients do connect.
// Nothing reads the data, so a body larger than the socket buffers on both sides stops partway.
DeafPort::DeafPort() { fd_ = listenLoopback(16, 4096, &port_); }

DeafPort::~DeafPort() {
  if (fd_ >= 0) ::close(fd_);
}

QString DeafPort::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

}  // namespace tallora::test
