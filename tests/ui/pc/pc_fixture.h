#pragma once

// A signed-in session of a chosen role (signIn of support/ui/page_kit.h) over the shell's
// window, for the PC main window and its catalogue.

#include <gtest/gtest.h>

#include "core/entity/home_item_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/scoped_prefs.h"
#include "support/ui/page_kit.h"
#include "ui/shell/shell_fixture.h"

namespace tallora::test {

inline QStringList titlesOf(const QList<HomeItem>& items) {
  QStringList out;
  for (const HomeItem& i : items) out << i.title.value_or(QString());
  return out;
}

}  // namespace tallora::test
