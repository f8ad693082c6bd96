#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "core/global/core_hooks.h"
#include "ui/widgets/ui_hooks_install.h"

// The core's pieces and the page framework's dialogs are connected as in the client; the
// shell's routes are a test's to install, and every platform seam keeps its inert stand-in
// unless a test installs a fake from tests/support.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  tallora::installCoreHooks();
  tallora::installUiHooks();
  return RUN_ALL_TESTS();
}
