#pragma once

// The function catalogue and the phone-size main screen's tiles as the signed-in user sees
// them: the catalogue's checks answered from the session, its rights, the store's options and
// the preferences, read at each call.

#include <QList>
#include <QStringList>

#include "core/enums/functions.h"
#include "core/enums/setting.h"

namespace tallora {

// What the catalogue checks read, taken from the session now.
CatalogueAccess sessionCatalogueAccess();
PhoneTileAccess sessionPhoneTileAccess();

// Whether the quick search offers the function to the signed-in user.
bool functionOffered(Functions function);
// The functions offered to the signed-in user, in catalogue order.
QList<Functions> offeredFunctions();

namespace FunctionsSettingExtension {
// The setting titles the quick search offers the signed-in user for one group.
QStringList findValues(FunctionsSetting setting);
}  // namespace FunctionsSettingExtension

namespace PhoneMainDisplayEnumExtension {
// Whether the signed-in user may see the tile.
bool check(PhoneMainDisplayEnum tile);
}  // namespace PhoneMainDisplayEnumExtension

}  // namespace tallora
