#pragma once

// The address-area service ("api/cloud/queryaddressareas.do": the areas of one level below a
// parent) and a map geocoder (an address to coordinates), both answered to plain GETs.

#include <QUrlQuery>

#include "lib/envelope.h"

namespace tallora::standin {

// The geocoder key the stand-in accepts.
inline constexpr const char* kStandinGeocoderKey = "TLSTD-IN000-00000-00000-00000-00001";

// {"code":200,"object":{name: id, …}} for `type` (0 province … 3 town) below the area `id`;
// an empty object where there is no lower level.
Json addressAreas(const QUrlQuery& query);
// {"status":0,"result":{"location":{"lat","lng"}}} for an address in a demo area; a result
// without a location for any other; status 311 for a wrong key.
Json geocode(const QUrlQuery& query);

}  // namespace tallora::standin
