#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "core/global/core_hooks.h"
#include "core/net/dio_utils.h"
#include "platform/modules/program_module.h"
#include "ui/widgets/ui_hooks_install.h"

// The core's pieces and the page framework's dialogs are connected as in the client; the
// shell's routes are a test's to install, and every platform seam keeps its inert stand-in
// unless a test installs a fake from tests/support.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  tallora::ProgramModule::setFolder(QStringLiteral(TALLORA_MODULE_DIR));
  tallora::installCoreHooks();
  tallora::installUiHooks();
  const int code = RUN_ALL_TESTS();
  // Fresh clients in place of the used ones, while the application stands: a network
  // thread of a used one must not outlive the application object.
  tallora::DioUtils::instance().refreshDio();
  tallora::DioUtils::zelraDio().refreshZELRA();
  return code;
}
