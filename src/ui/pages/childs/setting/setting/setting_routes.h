#pragma once

// The route factories of the store-settings hub and its option pages. An option page's
// route checks the hub's rights for it itself and reads its search key from the route's
// arguments (none: no key).

#include "core/entity/page_arguments.h"
#include "ui/pages/childs/setting/setting/setting_customer_notify_edit_page.h"
#include "ui/pages/childs/setting/setting/setting_customer_operation_edit_page.h"
#include "ui/pages/childs/setting/setting/setting_customer_valid_edit_page.h"
#include "ui/pages/childs/setting/setting/setting_print_edit_page.h"
#include "ui/pages/childs/setting/setting/setting_voice_edit_page.h"
#include "ui/pages/childs/setting/setting/store_setting_page.h"
#include "ui/widgets/routers/router.h"

namespace tallora {

inline RouteHandler storeSettingRoute() {
  return [](const RouteContext&) -> QWidget* { return new StoreSettingPage(); };
}

template <class Page>
RouteHandler optionPageRoute() {
  return [](const RouteContext& c) -> QWidget* {
    return guardedSettingRoute(c, [&c]() -> QWidget* { return new Page(c.argsOr<SettingSearchData>().searchKey); });
  };
}

}  // namespace tallora
