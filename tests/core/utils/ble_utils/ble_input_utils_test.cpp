#include <gtest/gtest.h>

#include <QObject>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/utils/ble_utils/ble_input_utils.h"
#include "core/utils/ble_utils/reader_frame.h"
#include "support/fake_ble_central.h"
#include "support/fake_time.h"
#include "support/test_util.h"
#include "support/wait.h"

namespace tallora {
namespace {

using test::u;

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray b;
  for (int v : list) b.append(static_cast<char>(v));
  return b;
}

TEST(ReaderFrame, ReadsKeysAndTextsAndDropsWhatIsNotTheReaders) {
  struct Case {
    QByteArray in;
    std::optional<ReaderKey> out;
  };
  const std::vector<Case> cases = {
      {bytes({53, 13, 10}), ReaderKey{"5", ReaderKey::kText}},
      {bytes({46, 13, 10}), ReaderKey{".", ReaderKey::kText}},
      {bytes({47, 13, 10}), ReaderKey{"/", ReaderKey::kText}},
      {bytes({45, 13, 10}), ReaderKey{"", ReaderKey::kText}},
      {bytes({65, 13, 10}), ReaderKey{"", ReaderKey::kText}},
      {bytes({8, 13, 10}), ReaderKey{"", ReaderKey::kBackspace}},
      {bytes({13, 13, 10}), ReaderKey{"", ReaderKey::kEnter}},
      {bytes({49, 50, 51, 52, 13, 10}), ReaderKey{"1234", ReaderKey::kText}},
      {bytes({49, 50, 51}), ReaderKey{"123", ReaderKey::kText}},
      {bytes({229, 141, 161, 13, 10}), ReaderKey{u("卡"), ReaderKey::kText}},
      // Only one line end is cut; the controls left in a text never reach a field.
      {bytes({49, 13, 10, 13, 10}), ReaderKey{"1", ReaderKey::kText}},
      {bytes({49, 27, 91, 50, 74, 50}), ReaderKey{"1[2J2", ReaderKey::kText}},
      {bytes({49, 0, 50, 9, 51}), ReaderKey{"123", ReaderKey::kText}},
      {bytes({13, 10}), ReaderKey{"", ReaderKey::kText}},
      {bytes({8}), ReaderKey{"", ReaderKey::kText}},
      {QByteArray(), ReaderKey{"", ReaderKey::kText}},
      {bytes({255, 254, 65}), std::nullopt},
      {bytes({49, 0xE5, 0x8D, 13, 10}), std::nullopt},  // a character cut short
      {QByteArray(kReaderFrameMax, '1'), ReaderKey{QString(kReaderFrameMax, '1'), ReaderKey::kText}},
      {QByteArray(kReaderFrameMax + 1, '1'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readReaderFrame(c.in), c.out) << c.in.toHex(' ').toStdString();
}

class BleReader : public ::testing::Test {
 protected:
  void SetUp() override {
    time.install();
    EventBus::instance().subscribe<BleInputEvent>(&owner, [this](const BleInputEvent& e) {
      events << QStringLiteral("%1:%2").arg(e.type).arg(e.text);
    });
    ble.offers.insert(a.id, test::FakeBleCentral::readerServices());
    ble.offers.insert(b.id, test::FakeBleCentral::readerServices());
  }

  // Connects and waits until the reader's notifications are switched on.
  void connectReader(const BleDeviceInfo& d) {
    const qsizetype before = ble.calls.count();
    BleInputUtils::instance().connect(d);
    ASSERT_TRUE(test::waitFor([&] {
      return ble.calls.mid(before).contains(QStringLiteral("notify:%1:0000ffe0:0000ffe1").arg(d.id));
    }));
  }

  QStringList received() {
    test::drainEvents();
    return std::exchange(events, {});
  }

  test::ScopedFakeTime time{QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
  test::FakeBleCentral ble;
  QObject owner;
  QStringList events;
  const BleDeviceInfo a{"AA:00:00:00:00:01", u("刷卡器A")};
  const BleDeviceInfo b{"BB:00:00:00:00:02", u("刷卡器B")};
};

TEST_F(BleReader, WithoutACentralTheScanAnswersUnsupportedAndStartsNothing) {
  ble.supported = false;
  bool unsupported = false;
  BleInputUtils::instance().scan([&] { unsupported = true; }, [](auto) { FAIL(); }, {kReaderService});
  EXPECT_TRUE(unsupported);
  EXPECT_TRUE(ble.calls.isEmpty());
}

TEST_F(BleReader, ScanListsResultsThenSystemDevicesAndStopsAfterTwentySeconds) {
  const BleDeviceInfo system{"CC:00:00:00:00:03", u("耳机")};
  ble.system = {system};
  QList<QList<ObjectItemEntity>> lists;
  bool unsupported = false;
  BleInputUtils::instance().scan([&] { unsupported = true; }, [&](QList<ObjectItemEntity> l) { lists << l; },
                                 {kReaderService});
  ASSERT_TRUE(test::waitFor([&] { return ble.scanning; }));
  EXPECT_EQ(ble.calls, (QStringList{"systemDevices", "startScan:" + kReaderService}));
  ble.advertise(a);
  ble.advertise(BleDeviceInfo{a.id, u("刷卡器A2")});  // seen again: same place, new name
  ble.advertise(b);

  auto rows = [](const QList<ObjectItemEntity>& l) {
    QStringList out;
    for (const ObjectItemEntity& r : l) out << r.item.value_or("") + "/" + r.description.value_or("");
    return out;
  };
  ASSERT_EQ(lists.size(), 4);
  EXPECT_EQ(rows(lists[0]), QStringList{u("耳机/CC:00:00:00:00:03")});
  EXPECT_EQ(rows(lists[3]), (QStringList{u("刷卡器A2/AA:00:00:00:00:01"), u("刷卡器B/BB:00:00:00:00:02"),
                                         u("耳机/CC:00:00:00:00:03")}));
  ASSERT_TRUE(lists[3][1].entityAs<BleDeviceInfo>());
  EXPECT_EQ(*lists[3][1].entityAs<BleDeviceInfo>(), b);

  time.advance(BleInputUtils::kScanMs - 1);
  EXPECT_TRUE(ble.scanning);
  time.advance(1);
  EXPECT_FALSE(ble.scanning);
  EXPECT_FALSE(BleInputUtils::instance().isScanning());
  ble.advertise(a);  // late results are not listened to
  EXPECT_EQ(lists.size(), 4);
  EXPECT_FALSE(unsupported);
}

TEST_F(BleReader, AScanErrorAnswersUnsupportedOnce) {
  int unsupported = 0;
  BleInputUtils::instance().scan([&] { ++unsupported; }, [](auto) {}, {kReaderService});
  ASSERT_TRUE(test::waitFor([&] { return ble.scanning; }));
  ble.failScan();
  ble.failScan();
  EXPECT_EQ(unsupported, 1);
  EXPECT_FALSE(BleInputUtils::instance().isScanning());
}

TEST_F(BleReader, TheConnectedReadersNotificationsReachTheBus) {
  connectReader(a);
  ble.send(a.id, bytes({49, 50, 51, 52, 13, 10}));
  ble.send(a.id, bytes({8, 13, 10}));
  ble.send(a.id, bytes({13, 13, 10}));
  ble.send(a.id, bytes({255, 254, 65}));  // not UTF-8: nothing
  ble.send(a.id, bytes({49, 13, 10}), QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"));  // another value
  EXPECT_EQ(received(), (QStringList{"0:1234", "1:", "2:"}));
  EXPECT_EQ(BleInputUtils::instance().device(), a);
}

TEST_F(BleReader, ASecondReaderReplacesTheFirstWhichStaysConnected) {
  connectReader(a);
  connectReader(b);
  EXPECT_TRUE(ble.isConnected(a.id));
  ble.send(a.id, bytes({49, 13, 10}));
  ble.send(b.id, bytes({50, 13, 10}));
  EXPECT_EQ(received(), QStringList{"0:2"});
  EXPECT_EQ(BleInputUtils::instance().device(), b);
}

TEST_F(BleReader, AFailedConnectionFiresNothingAndEndsTheAttempt) {
  ble.refused.insert(a.id);
  BleInputUtils::instance().connect(a);
  EXPECT_TRUE(BleInputUtils::instance().isConnecting(a.id));
  ASSERT_TRUE(test::waitFor([&] { return !BleInputUtils::instance().isConnecting(a.id); }));
  ble.send(a.id, bytes({49, 13, 10}));
  EXPECT_TRUE(received().isEmpty());
  EXPECT_FALSE(ble.calls.contains("discover:" + a.id));
  EXPECT_EQ(BleInputUtils::instance().device(), a) << "still the reader chosen last";
}

TEST(BleUtilsScan, ListsExactlyTheSystemsConnectedDevices) {
  test::FakeBleCentral ble;
  ble.system = {{"CC:00:00:00:00:03", u("打印机")}, {"DD:00:00:00:00:04", ""}};
  std::optional<QList<ObjectItemEntity>> list;
  BleUtils::instance().scan([] { FAIL(); }, [&](QList<ObjectItemEntity> l) { list = l; });
  ASSERT_TRUE(test::waitFor([&] { return list.has_value(); }));
  ASSERT_EQ(list->size(), 2);
  EXPECT_EQ((*list)[0].item, u("打印机"));
  EXPECT_EQ((*list)[1].description, "DD:00:00:00:00:04");
  EXPECT_FALSE(ble.calls.contains("startScan:"));

  ble.supported = false;
  bool unsupported = false;
  BleUtils::instance().scan([&] { unsupported = true; }, [](auto) { FAIL(); });
  EXPECT_TRUE(unsupported);
}

}  // namespace
}  // namespace tallora
