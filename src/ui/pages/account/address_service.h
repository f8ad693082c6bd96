#pragma once

// The two outside services of the address pages: the address-area service (the areas of one
// administrative level) and the map geocoder (an address to coordinates). Both addresses and
// the geocoder's key are settings; without them the local stand-in answers. Requests are
// plain GETs, refused unless https (http only to a loopback host); the key never reaches a
// log line.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/object_item.h"

namespace tallora::address_service {

// TALLORA_ADDRESS_AREA_URL, else the account server's base URL.
QString areaServiceUrl();
// TALLORA_GEOCODER_URL, else "geocoder/v1/" on the account server's host.
QString geocoderUrl();
// TALLORA_GEOCODER_KEY, else the stand-in's key.
QString geocoderKey();

// "api/cloud/queryaddressareas.do?type=…&id=…" under the base.
QUrl areaRequestUrl(const QString& base, qint64 type, qint64 id);
// The base with "address" and "key" (percent-encoded).
QUrl geocoderRequestUrl(const QString& base, const QString& address, const QString& key);
// The URL as a log line may show it: the key's value masked.
QString redacted(const QUrl& url);

// One row per entry of the answer's "object" (name → integer id), in its order; entries
// whose id is not an integer are skipped. `entity` holds the id.
QList<ObjectItemEntity> areaRows(const Json& answer);
// "result" → "location" → "lat", "lng"; none without a location of two numbers.
struct Location {
  double lat = 0;
  double lng = 0;
};
std::optional<Location> location(const Json& answer);

// The answer of a GET as a JSON object; none when refused, failed or unreadable.
QCoro::Task<std::optional<Json>> get(QUrl url);

}  // namespace tallora::address_service
