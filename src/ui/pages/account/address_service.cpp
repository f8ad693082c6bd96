#include "ui/pages/account/address_service.h"

#include <QUrlQuery>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/net/net_log.h"

namespace tallora::address_service {

namespace {

// The stand-in's geocoder accepts this key; a real service needs its own in the setting.
constexpr const char* kStandinGeocoderKey = "TLSTD-IN000-00000-00000-00000-00001";

QString setting(const char* name) { return QString::fromUtf8(qgetenv(name).trimmed()); }

QString accountBase() { return accountServerSetting(GlobalInfo::isTest()); }

}  // namespace

QString areaServiceUrl() {
  QString base = setting("TALLORA_ADDRESS_AREA_URL");
  if (base.isEmpty()) base = accountBase();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

QString geocoderUrl() {
  const QString url = setting("TALLORA_GEOCODER_URL");
  if (!url.isEmpty()) return url;
  return QUrl(accountBase()).resolved(QUrl(QLatin1Char('/') + endpoints::account::kGeocoder.url())).toString();
}

QString geocoderKey() {
  const QString key = setting("TALLORA_GEOCODER_KEY");
  return key.isEmpty() ? QString::fromLatin1(kStandinGeocoderKey) : key;
}

QUrl areaRequestUrl(const QString& base, qint64 type, qint64 id) {
  QUrl url(base + endpoints::account::kCloudQueryaddressareas.url());
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("type"), QString::number(type));
  q.addQueryItem(QStringLiteral("id"), QString::number(id));
  url.setQuery(q);
  return url;
}

QUrl geocoderRequestUrl(const QString& base, const QString& address, const QString& key) {
  QUrl url(base);
  QUrlQuery q(url);
  // Encoded in full so that "&", "+" or "#" in an address stay part of it.
  q.addQueryItem(QStringLiteral("address"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
  q.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
  url.setQuery(q);
  return url;
}

QString redacted(const QUrl& url) {
  QUrl shown = url;
  QUrlQuery q(shown);
  if (q.hasQueryItem(QStringLiteral("key"))) {
    q.removeAllQueryItems(QStringLiteral("key"));
    q.addQueryItem(QStringLiteral("key"), NetLog::kMask);
  }
  shown.setQuery(q);
  return shown.toString();
}

QList<ObjectItemEntity> areaRows(const Json& answer) {
  QList<ObjectItemEntity> rows;
  if (!answer.is_object()) return rows;
  const auto it = answer.find("object");
  if (it == answer.end() || !it->is_object()) return rows;
  for (auto e = it->begin(); e != it->end(); ++e) {
    if (!e.value().is_number_integer()) continue;
    ObjectItemEntity r;
    r.item = QString::fromStdString(e.key());
    r.id = e.value().get<qint64>();
    r.entity = e.value().get<qint64>();
    rows.append(std::move(r));
  }
  return rows;
}

std::optional<Location> location(const Json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto result = answer.find("result");
  if (result == answer.end() || !result->is_object()) return std::nullopt;
  const auto loc = result->find("location");
  if (loc == result->end() || !loc->is_object() || loc->empty()) return std::nullopt;
  const auto lat = loc->find("lat");
  const auto lng = loc->find("lng");
  if (lat == loc->end() || lng == loc->end() || !lat->is_number() || !lng->is_number()) return std::nullopt;
  return Location{lat->get<double>(), lng->get<double>()};
}

QCoro::Task<std::optional<Json>> get(QUrl url) {
  if (!isAcceptableServerUrl(url.toString())) {
    NetLog::logLine(QStringLiteral("address service refused: not an https address: ") + redacted(url));
    co_return std::nullopt;
  }
  std::optional<Json> answer;
  bool failed = false;
  auto fetching = DioUtils::normalRequest(
      url.toString(QUrl::FullyEncoded), [&answer](const Json& j) { answer = j; }, nullptr,
      [&failed](int, const QString&) { failed = true; });
  const std::optional<NetError> error = co_await fetching;
  if (error || failed) {
    NetLog::logLine(QStringLiteral("address service failed: ") + redacted(url));
    co_return std::nullopt;
  }
  co_return answer;
}

}  // namespace tallora::address_service
