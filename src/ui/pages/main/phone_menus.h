#pragma once

// The tiles of the phone-size main frame's tabs, built from the session without a request:
// the home tab's two groups (the catalogue filtered and ordered by the display
// preferences), the settings tiles, the statistics and the data-search sections.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "core/entity/home_item_entity.h"
#include "core/entity/json.h"
#include "core/enums/setting.h"

namespace tallora {

struct PhoneHomeTiles {
  QList<HomeItem> top;    // the first four positions
  QList<HomeItem> lower;  // the rest
};

namespace phone_menus {

// The home tiles: `order` the JSON text of the names put first, `display` the name → bool
// choices, `allowed` the session's check of a tile, `unreadKf` the unread WeChat
// customer-service messages (shown on the lower group's A6 only).
PhoneHomeTiles homeTiles(const QString& order, const Json& display,
                         const std::function<bool(PhoneMainDisplayEnum)>& allowed, qint64 unreadKf);
// The same from the session and the preferences now.
PhoneHomeTiles sessionHomeTiles();

// The settings tab's tiles for the session now.
QList<HomeItem> settingTiles();

// The statistics tab's sections, in order, for the session now.
QList<QPair<QString, QList<HomeItem>>> statisticsSections();

// The record searches of "数据查询" the session may open, by group in order; a group without
// tiles is left out.
QList<QPair<QString, QList<HomeItem>>> dataSearchSections();

}  // namespace phone_menus
}  // namespace tallora
