/*
 * Creates the file-backed preferences store, installs it as the program's PreferenceStore, and
 * reads or writes a few session values as rows of the preferences table through SpUtil. init has
 * to run first, because the accessors use whichever store is installed.
 */
#include "core/utils/sp_util_helper.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <memory>

#include "core/global/ui_hooks.h"
#include "core/utils/prefs/session_prefs.h"
#include "platform/prefs/preference_store.h"

namespace tallora {

namespace {
std::unique_ptr<JsonFilePreferenceStore> g_fileStore;
}

void SpUtilHelper::init(const QString& path) {
  // The assignment below destroys the store of an earlier init, so the installed pointer is
  // cleared first and does not dangle.
  PreferenceStore::setInstance(nullptr);
  g_fileStore = std::make_unique<JsonFilePreferenceStore>(
      path.isEmpty() ? JsonFilePreferenceStore::defaultPath() : path,
      QSet<QString>{QString::fromUtf8(Prefs::token.key)});
  // The file is opened before any window exists: its problems are shown once the event loop
  // runs, when the first page is up.
  g_fileStore->setNoticeHandler([](const QString& text) {
    // Without an application object there is nothing to post the notice to, and it is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [text] { hooks::toastShow(text); }, Qt::QueuedConnection);
  });
  PreferenceStore::setInstance(g_fileStore.get());
}

QString SpUtilHelper::token() { return SpUtil::get(Prefs::token); }

void SpUtilHelper::setToken(const QString& token) { SpUtil::set(Prefs::token, token); }

void SpUtilHelper::clearToken() { SpUtil::remove(Prefs::token); }

qint64 SpUtilHelper::storeId() { return SpUtil::get(Prefs::storeid); }

void SpUtilHelper::setStoreId(qint64 id) { SpUtil::set(Prefs::storeid, id); }

bool SpUtilHelper::isBlindMode() { return SpUtil::get(Prefs::blindMode); }

bool SpUtilHelper::isTest() { return SpUtil::get(Prefs::test); }

}  // namespace tallora
