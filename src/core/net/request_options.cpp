/*
 * Edits the query and header lists of a request and builds its final URL from base, path and
 * query. Setting a name replaces its first entry in place, so the order of the lists is kept.
 */
#include "core/net/request_options.h"

#include <QUrlQuery>

namespace tallora {

// Query names are compared exactly, unlike header names, which ignore case as HTTP does.
void RequestOptions::setQueryParameter(const QString& name, const QString& value) {
  for (auto& p : queryParameters) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  queryParameters.push_back({name, value});
}

QString RequestOptions::queryParameter(const QString& name) const {
  for (const auto& p : queryParameters)
    if (p.first == name) return p.second;
  return {};
}

void RequestOptions::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  }
  headers.push_back({name, value});
}

QByteArray RequestOptions::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QUrl RequestOptions::uri() const {
  QString full = path;
  const bool absolute = path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                        path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
  if (!absolute && !baseUrl.isEmpty()) {
    if (baseUrl.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
      full = baseUrl + path.mid(1);
    else if (!baseUrl.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/')) && !path.isEmpty())
      full = baseUrl + QLatin1Char('/') + path;
    else
      full = baseUrl + path;
  }
  QUrl u(full);
  if (queryParameters.isEmpty()) return u;
  QUrlQuery existing(u);
  // A parameter in the list wins over one of the same name already in the path.
  for (const auto& p : queryParameters) existing.removeAllQueryItems(p.first);
  QByteArray q = existing.query(QUrl::FullyEncoded).toUtf8();
  for (const auto& p : queryParameters) {
    if (!q.isEmpty()) q += '&';
    // Encoded by hand because QUrlQuery leaves a "+" as it stands, and servers commonly read that
    // as a space; here it becomes %2B.
    q += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
  }
  u.setQuery(QString::fromLatin1(q), QUrl::StrictMode);
  return u;
}

}  // namespace tallora
