#pragma once

// A scripted HTTP server on 127.0.0.1 for request tests. It records every request and
// answers what the test scripted for its path:
//
//   test::FakeHttpServer server;
//   server.on("api/a/b.do", test::Reply::json(R"({"code":200,"result":"ok"})"));
//   ... point the client at server.baseUrl() ...
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.last().field("x"), "1");

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "lib/form_data.h"

namespace tallora::test {

using standin::FormField;

// An export's answer as a server sends it: the bytes of an .xls workbook (a compound file).
inline const QByteArray kWorkbookAnswer = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray("workbook");

struct RecordedRequest {
  QByteArray method;
  QString path;         // without the query, e.g. "/zelra/api/a/b.do"
  QString query;        // the raw query text, e.g. "token=tk&storeid=2"
  QList<QPair<QString, QString>> queryItems;  // decoded, in order
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QList<FormField> fields;  // of a multipart or url-encoded body, in order

  QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
  bool hasHeader(const QByteArray& name) const;
  bool hasField(const QString& name) const;
  QString field(const QString& name) const;  // the first one of that name, as UTF-8
  QStringList fieldNames() const;
  QList<QPair<QString, QString>> textFields() const;
  QString queryItem(const QString& name) const;
};

// What the server does with a request.
class Reply {
 public:
  static Reply json(const QByteArray& text, int status = 200);
  static Reply bytes(const QByteArray& data, const QByteArray& contentType = "application/octet-stream",
                     int status = 200);
  // Keeps the connection open and never answers.
  static Reply never();
  // Drops the connection without answering.
  static Reply close();
  // Sends the head of a long answer, then one byte of it every `intervalMs`, never ending.
  static Reply trickle(int intervalMs);

  // Hands the request on to `origin` ("http://127.0.0.1:PORT", e.g. the stand-in's) under
  // the same path and query, and sends its answer back.
  static Reply forward(const QString& origin);

  // The same answer, sent after `ms` milliseconds.
  Reply delayed(int ms) const;
  // A forwarded request whose answer never comes back: the server behind carries it out
  // while the client waits in vain.
  Reply answerLost() const;

  enum class Kind { answer, never, close, trickle, forward };
  Kind kind = Kind::answer;
  int status = 200;
  QByteArray contentType;
  QByteArray body;
  int delayMs = 0;
  QString origin;  // forward
  bool lost = false;
};

class FakeHttpServer {
 public:
  FakeHttpServer();
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  quint16 port() const;
  // "http://127.0.0.1:<port>" + prefix (prefix "/" by default).
  QString baseUrl(const QString& prefix = QStringLiteral("/")) const;

  // Every request whose path ends with `path` (compared without a leading "/") gets
  // `reply`; the latest rule for a path wins. Unscripted paths get 404 with an empty body.
  void on(const QString& path, const Reply& reply);
  // The next request to `path` gets `reply`; later ones fall back to `on` rules. Queued
  // replies are used in order.
  void onNext(const QString& path, const Reply& reply);

  QList<RecordedRequest> requests() const;
  // The requests whose path ends with `path`, in arrival order.
  QList<RecordedRequest> requestsTo(const QString& path) const;
  const RecordedRequest& last() const;
  int count() const;
  // Runs the event loop until at least `n` requests arrived.
  bool waitForRequests(int n, int timeoutMs = 5000) const;
  void clearRequests();

 private:
  class Impl;
  std::unique_ptr<Impl> d_;
};

// A port on 127.0.0.1 whose connections never complete: its accept queue is full, so a
// client's connect hangs until it times out.
class StalledPort {
 public:
  StalledPort();
  ~StalledPort();
  quint16 port() const { return port_; }
  QString baseUrl() const;

 private:
  int fd_ = -1;
  QList<int> fillers_;
  quint16 port_ = 0;
};

// A port on 127.0.0.1 that accepts connections and never reads from them, so a large
// request body stalls while being sent.
class DeafPort {
 public:
  DeafPort();
  ~DeafPort();
  quint16 port() const { return port_; }
  QString baseUrl() const;

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

// The fields of a form body as the stand-in reads them; none when it cannot read the body.
QList<FormField> parseMultipart(const QByteArray& body, const QByteArray& contentType);

}  // namespace tallora::test
