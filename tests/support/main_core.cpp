#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/global/core_hooks.h"
#include "core/net/dio_utils.h"
#include "platform/modules/program_module.h"

// The core's pieces are connected as in the client; every platform seam keeps its inert
// stand-in unless a test installs a fake from tests/support.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  tallora::ProgramModule::setFolder(QStringLiteral(TALLORA_MODULE_DIR));
  tallora::installCoreHooks();
  const int code = RUN_ALL_TESTS();
  // Fresh clients in place of the used ones, while the application stands: a network
  // thread of a used one must not outlive the application object.
  tallora::DioUtils::instance().refreshDio();
  tallora::DioUtils::zelraDio().refreshZELRA();
  return code;
}
