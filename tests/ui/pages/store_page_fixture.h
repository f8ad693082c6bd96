#pragma once

// Pages against the scripted store server, signed in as the boss of store 2: the page-test
// kit (support/ui/page_kit.h) with the headers these tests use.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora::test {

using StorePageFixture = PageTest;

}  // namespace tallora::test
