#pragma once

// One request as the interceptors see it before it is sent.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>

#include "core/net/form_data.h"

namespace tallora {

// Each phase's timeout restarts on progress; `totalMs` bounds the whole request, so an answer
// trickled a byte at a time still ends. 0 switches one off.
struct Timeouts {
  static constexpr int kDefaultTotalMs = 120000;
  int connectMs = 30000;
  int receiveMs = 30000;
  int sendMs = 20000;
  int totalMs = kDefaultTotalMs;
  bool operator==(const Timeouts&) const = default;
};

struct RequestOptions {
  QByteArray method = "POST";
  QString baseUrl;  // endpoints are relative to it; empty for an absolute `path`
  QString path;
  QList<QPair<QString, QString>> queryParameters;
  QList<QPair<QByteArray, QByteArray>> headers;
  FormData data;
  Timeouts timeouts;
  bool acceptAnyStatus = true;

  // Replaces the value of `name` (or appends it).
  void setQueryParameter(const QString& name, const QString& value);
  void setHeader(const QByteArray& name, const QByteArray& value);
  QByteArray header(const QByteArray& name) const;
  QString queryParameter(const QString& name) const;
  // Base URL + path + query. A path that starts with a scheme is taken as it is.
  QUrl uri() const;
};

// Completes a request before it is sent. Interceptors never reject a request.
class Interceptor {
 public:
  virtual ~Interceptor() = default;
  virtual void onRequest(RequestOptions& options) = 0;
};

using InterceptorList = QList<std::shared_ptr<Interceptor>>;

}  // namespace tallora
