#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/global/core_hooks.h"

// The core's pieces are connected as in the client; every platform seam keeps its inert
// stand-in unless a test installs a fake from tests/support.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  tallora::installCoreHooks();
  return RUN_ALL_TESTS();
}
