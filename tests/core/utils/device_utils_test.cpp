/*
 * Checks the size threshold for tablets, the device info sent as JSON, and the phone number test.
 * The machine id comes from a replaceable source, so these tests supply fixed ids, missing ones
 * and empty ones, then clear the source again.
 */
#include <gtest/gtest.h>

#include "core/utils/device_utils.h"

using namespace tallora;

TEST(DeviceSizeClass, LargeFrom420By420) {
  // Both sides must reach 420: 419 in either direction is enough to fail, however long the other
  // side is.
  EXPECT_TRUE(Device::isTablet(QSize(1600, 900)));
  EXPECT_FALSE(Device::isTablet(QSize(419, 900)));
  EXPECT_TRUE(Device::isTablet(QSize(800, 420)));
  EXPECT_FALSE(Device::isTablet(QSize(800, 419)));
  EXPECT_TRUE(Device::isTablet(QSize(420, 420)));
}

TEST(DeviceInfo, MapInOrderWithTheMachineIdStripped) {
  Device::setMachineIdSource([] { return std::optional<QString>("{4C4C4544-0042-3510-8052-B7C04F4E3732}"); });
  const Json info = Device::getAccountDeviceInfo();
  // Comparing the dumped text also fixes the key order. Braces and hyphens are gone from the id,
  // and vc is the build number plus 10000.
  EXPECT_EQ(dumpJson(info), "{\"vc\":" + std::to_string(TALLORA_BUILD_NUMBER + 10000) +
                                ",\"sn\":\"4C4C4544004235108052B7C04F4E3732\",\"model\":\"Windows\","
                                "\"general\":2}");
  // The source is shared state and would otherwise carry over into later tests.
  Device::setMachineIdSource({});
}

TEST(DeviceInfo, UnreadableMachineIdKeepsTheDefault) {
  Device::setMachineIdSource([] { return std::optional<QString>(); });
  EXPECT_EQ(Device::getAccountDeviceInfo()["sn"], "sn0001");
  // An empty id is treated like an unreadable one.
  Device::setMachineIdSource([] { return std::optional<QString>(""); });
  EXPECT_EQ(Device::getAccountDeviceInfo()["sn"], "sn0001");
  Device::setMachineIdSource({});
  EXPECT_EQ(Device::getUpdateType(), "DESKTOP_WINDOWS_CLIENT");
}

TEST(PhoneNumbers, LengthGateThenPattern) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"13812345678", true},    {"19912345678", true},   {"12812345678", false},
      {"1381234567", false},    // ten digits: passes the gate, fails the pattern
      {"13812345678901234", false},  // 17 characters
      {" 13812345678", false},  {"1381234567a", false},  {"", false},
      {"１３８１２３４５６７８", false},  // full-width digits are not digits here
  };
  for (const Case& c : cases) EXPECT_EQ(RegExpUtils::isPhoneNumber(QString::fromUtf8(c.text)), c.ok) << c.text;
}
