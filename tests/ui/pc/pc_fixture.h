#pragma once

// A signed-in session of a chosen role over the shell's window, for the PC main window and
// its catalogue.

#include <gtest/gtest.h>

#include "core/entity/home_item_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/scoped_prefs.h"
#include "ui/shell/shell_fixture.h"

namespace tallora::test {

inline QStringList titlesOf(const QList<HomeItem>& items) {
  QStringList out;
  for (const HomeItem& i : items) out << i.title.value_or(QString());
  return out;
}

// The session of a role in store 2 "演示店"; `stores` stores in the list.
inline void signIn(RoleEnum role, int stores = 1, QStringList auths = {}) {
  GlobalInfo::clearData();
  GlobalInfo::role = role;
  Store s;
  s.id = 2;
  s.shopName = QStringLiteral("演示店");
  GlobalInfo::store = s;
  GlobalInfo::stores.clear();
  for (int i = 0; i < stores; ++i) {
    Store t = s;
    t.id = 2 + i;
    GlobalInfo::stores.append(t);
  }
  AccountEntity a;
  a.name = QStringLiteral("王老板");
  GlobalInfo::account = a;
  GlobalInfo::myAuths = auths;
  GlobalInfo::remindShown = true;
}

}  // namespace tallora::test
