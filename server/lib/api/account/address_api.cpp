#include "lib/api/account/address_api.h"

#include <QList>
#include <QString>

namespace tallora::standin {

namespace {

struct Area {
  qint64 id;
  qint64 parent;
  int level;  // 0 province, 1 city, 2 county, 3 town
  const char* name;
  double lat;
  double lng;
};

// A small tree of demo areas; Beijing's districts have no towns, so a walk there ends a level
// early.
const QList<Area>& areas() {
  static const QList<Area> all = {
      {44, 0, 0, "广东省", 23.13, 113.27},
      {4403, 44, 1, "深圳市", 22.54, 114.06},
      {440305, 4403, 2, "南山区", 22.53, 113.93},
      {440305001, 440305, 3, "粤海街道", 22.54, 113.94},
      {440305002, 440305, 3, "南头街道", 22.55, 113.92},
      {440304, 4403, 2, "福田区", 22.52, 114.05},
      {440304001, 440304, 3, "华富街道", 22.55, 114.08},
      {4401, 44, 1, "广州市", 23.13, 113.26},
      {440106, 4401, 2, "天河区", 23.12, 113.36},
      {11, 0, 0, "北京市", 39.90, 116.40},
      {1101, 11, 1, "北京市", 39.90, 116.40},
      {110105, 1101, 2, "朝阳区", 39.92, 116.44},
      {110108, 1101, 2, "海淀区", 39.96, 116.30},
  };
  return all;
}

qint64 number(const QUrlQuery& q, const char* key) {
  bool ok = false;
  const qint64 v = q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toLongLong(&ok);
  return ok ? v : -1;
}

}  // namespace

Json addressAreas(const QUrlQuery& query) {
  const qint64 type = number(query, "type");
  const qint64 id = number(query, "id");
  if (type < 0 || type > 3 || id < 0) return envelope(code::kBadRequest, QStringLiteral("参数错误"));
  Json object = Json::object();
  for (const Area& a : areas())
    if (a.level == type && a.parent == id) object[a.name] = a.id;
  Json answer = envelope(200, QString());
  answer["object"] = std::move(object);
  return answer;
}

Json geocode(const QUrlQuery& query) {
  if (query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded) != QLatin1String(kStandinGeocoderKey))
    return Json{{"status", 311}, {"message", "key格式错误"}};
  const QString address = query.queryItemValue(QStringLiteral("address"), QUrl::FullyDecoded);
  // The deepest demo area the address starts with, walking down from the province.
  const Area* found = nullptr;
  QString rest = address;
  qint64 parent = 0;
  for (int level = 0; level <= 3; ++level) {
    const Area* next = nullptr;
    for (const Area& a : areas())
      if (a.level == level && a.parent == parent && rest.startsWith(QString::fromUtf8(a.name))) next = &a;
    if (!next) break;
    found = next;
    rest = rest.mid(QString::fromUtf8(next->name).size());
    parent = next->id;
  }
  if (!found || address.isEmpty())
    return Json{{"status", 347}, {"message", "查询无结果"}, {"result", Json::object()}};
  return Json{{"status", 0},
              {"message", "query ok"},
              {"result", {{"title", address.toStdString()}, {"location", {{"lat", found->lat}, {"lng", found->lng}}}}}};
}

}  // namespace tallora::standin
