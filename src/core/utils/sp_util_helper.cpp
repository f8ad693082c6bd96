#include "core/utils/sp_util_helper.h"

#include <memory>

#include "platform/prefs/preference_store.h"

namespace tallora {

namespace {
std::unique_ptr<JsonFilePreferenceStore> g_fileStore;
}

void SpUtilHelper::init(const QString& path) {
  PreferenceStore::setInstance(nullptr);
  g_fileStore = std::make_unique<JsonFilePreferenceStore>(
      path.isEmpty() ? JsonFilePreferenceStore::defaultPath() : path, QSet<QString>{PrefKeys::token});
  PreferenceStore::setInstance(g_fileStore.get());
}

QString SpUtilHelper::token() { return PreferenceStore::instance().getString(PrefKeys::token); }

void SpUtilHelper::setToken(const QString& token) {
  PreferenceStore::instance().putString(PrefKeys::token, token);
}

void SpUtilHelper::clearToken() { PreferenceStore::instance().remove(PrefKeys::token); }

qint64 SpUtilHelper::storeId() { return PreferenceStore::instance().getInt(PrefKeys::storeid, 2); }

void SpUtilHelper::setStoreId(qint64 id) { PreferenceStore::instance().putInt(PrefKeys::storeid, id); }

bool SpUtilHelper::isBlindMode() { return PreferenceStore::instance().getBool(PrefKeys::blindMode, true); }

QString PrefKeys::tipsStartDayMonth(qint64 storeId) {
  return QString::number(storeId) + QStringLiteral("_tips_s_day_month");
}

QString PrefKeys::tipsLastDayMonth(qint64 storeId) {
  return QString::number(storeId) + QStringLiteral("_tips_l_day_month");
}

bool SpUtilHelper::isTest() { return PreferenceStore::instance().getBool(PrefKeys::test, false); }

}  // namespace tallora
