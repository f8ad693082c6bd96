#pragma once

// The shop's own page of the WeChat store without its widgets: what a save refuses
// (`check`), what it posts (`form`) and what the session's store takes from it once saved
// (`keepIn`). The pictures go up before the form, which names their addresses.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/entity/address_info.h"
#include "core/entity/json.h"
#include "core/entity/zelto/store.h"

namespace tallora::wechat_store {

struct StoreSettingForm {
  qint64 storeId = 0;
  // The fields' texts as typed.
  QString name, tel, tel2, price;
  AddressInfo address;
};

// The first refusal of a save, or none.
std::optional<QString> check(const StoreSettingForm& f);
// What a save posts, with the icon's and the five pictures' addresses.
Json form(const StoreSettingForm& f, const QString& icon, const QStringList& images);
// The saved form on the session's store.
void keepIn(Store& s, const StoreSettingForm& f, const QString& icon, const QStringList& images);

}  // namespace tallora::wechat_store
