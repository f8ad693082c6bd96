// The Bluetooth device pages over the scripted central: what they list, what a switch
// connects or records, and that they stop scanning when they close.

#include <gtest/gtest.h>

#include <QApplication>

#include "core/utils/ble_utils/ble_input_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/sp_util.h"
#include "support/fake_ble_central.h"
#include "support/fake_time.h"
#include "support/test_util.h"
#include "ui/pages/device/ble_device_pages.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/state_layout.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The tests read the preferences through keys of their own, to see what the pages stored without
// asking the pages.
const PrefKey<QString> kInputerAddress{QStringLiteral("inputerAddress"), ""};
const PrefKey<QString> kPrinterAddress{QStringLiteral("printerAddress"), ""};

class BleDevicePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    time.install();
    w = std::make_unique<TestWindow>(QSize(800, 900));
    Routes::initRoutes();
    // Both readers offer the reader services, so a connection fails only where a test adds the id
    // to ble.refused.
    ble.offers.insert(a.id, FakeBleCentral::readerServices());
    ble.offers.insert(b.id, FakeBleCentral::readerServices());
  }
  void TearDown() override {
    // The window goes first, taking its pages with it, before the printer they work with is
    // released. BlePrinter is one shared instance, so a device left in it would reach the next
    // test.
    w.reset();
    BlePrinter::instance().release();
  }

  template <class P>
  P* open(const QString& route) {
    NavigatorUtils::push(w->rootPage, route);
    P* p = nullptr;
    // Searches every top-level widget for a mounted P, and the last match wins. With a base type
    // such as BleDevicePage an older page still open would match as well, so a test that opens
    // several closes each one first.
    EXPECT_TRUE(waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        for (P* c : top->findChildren<P*>())
          if (c->mounted()) p = c;
      return p != nullptr;
    }));
    return p;
  }
  // The rows as "title/address:on|off".
  static QStringList rows(BleDevicePage* p) {
    drainEvents();
    // A widget given to deleteLater stays among its parent's children until this event is
    // delivered. Without the call, findChildren could return replaced rows next to the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // rows built before
    QStringList out;
    for (CheckBoxButton* c : p->phoneList()->findChildren<CheckBoxButton*>())
      if (c->isVisible()) out << c->title() + (c->value() ? ":on" : ":off");
    return out;
  }
  // Finds the i-th visible row, counted from zero. The pointer is good only until the list builds
  // its rows again, so tests call this anew for each toggle.
  static CheckBoxButton* row(BleDevicePage* p, int i) {
    drainEvents();  // rows built again show on the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<CheckBoxButton*> all;
    for (CheckBoxButton* c : p->phoneList()->findChildren<CheckBoxButton*>())
      if (c->isVisible()) all << c;
    if (i < all.size()) return all[i];
    ADD_FAILURE() << "no row " << i;
    // Callers use the result directly, as in row(p, 0)->toggle(), so a missing row yields a
    // detached button after recording the failure rather than a null pointer.
    static CheckBoxButton none(QString(), false, {});
    return &none;
  }
  bool progressShows(BasePage* p) { return p->isShowDialog(); }

  ScopedFakeTime time{QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
  FakeBleCentral ble;
  std::unique_ptr<TestWindow> w;
  const BleDeviceInfo a{"AA:00:00:00:00:01", u("刷卡器A")};
  const BleDeviceInfo b{"BB:00:00:00:00:02", u("刷卡器B")};
};

TEST_F(BleDevicePagesTest, WithoutBluetoothBothPagesShowAnEmptyListThatSaysSoAndNoDialog) {
  ble.supported = false;
  for (const QString& route : {QStringLiteral("BleInputSetting"), QStringLiteral("BlePrinterSetting")}) {
    auto* p = open<BleDevicePage>(route);
    ASSERT_TRUE(p) << route.toStdString();
    EXPECT_TRUE(waitFor([&] { return p->phoneList()->stateLayout()->shownText() == u("未找到蓝牙设备"); }));
    EXPECT_TRUE(p->phoneList()->showsState());
    EXPECT_FALSE(progressShows(p));
    EXPECT_EQ(topContent<ToastDialog>(*w), nullptr);
    EXPECT_EQ(topContent<ConfirmDialog>(*w), nullptr);
    EXPECT_FALSE(ble.calls.contains("systemDevices")) << "nothing is asked of a missing adapter";
    // Closed before the next round, where open looks for the shared base type and could otherwise
    // find this page again.
    NavigatorUtils::goBack(p);
    drainEvents();
  }
}

TEST_F(BleDevicePagesTest, ReaderSwitchConnectsStoresTheAddressAndShowsTheLinkThreeSecondsLater) {
  auto* p = open<BleInputSettingPage>(QStringLiteral("BleInputSetting"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getTitle(), u("连接蓝牙刷卡器"));
  ASSERT_TRUE(waitFor([&] { return ble.scanning; }));
  EXPECT_TRUE(ble.calls.contains("startScan:" + kReaderService));
  ble.advertise(a);
  ble.advertise(b);
  EXPECT_EQ(rows(p), (QStringList{u("刷卡器A:off"), u("刷卡器B:off")}));
  EXPECT_FALSE(progressShows(p));

  row(p, 0)->toggle();
  // Link and progress dialog are checked in the same poll: the dialog has to stay up after the
  // connection is made.
  ASSERT_TRUE(waitFor([&] { return ble.isConnected(a.id) && progressShows(p); }));
  EXPECT_EQ(SpUtil::get(kInputerAddress), a.id);
  // Checks both sides of the boundary: one millisecond short of kSettleMs the dialog still shows,
  // and the last millisecond closes it.
  time.advance(BleInputSettingPage::kSettleMs - 1);
  EXPECT_TRUE(progressShows(p));
  time.advance(1);
  ASSERT_TRUE(waitFor([&] { return !progressShows(p); }));
  EXPECT_EQ(rows(p), (QStringList{u("刷卡器A:on"), u("刷卡器B:off")}));

  // A second reader takes over; the first stays linked but is no longer the reader.
  row(p, 1)->toggle();
  ASSERT_TRUE(waitFor([&] { return ble.isConnected(b.id); }));
  time.advance(BleInputSettingPage::kSettleMs);
  ASSERT_TRUE(waitFor([&] { return !progressShows(p); }));
  EXPECT_EQ(SpUtil::get(kInputerAddress), b.id);
  // The current reader and the linked devices are separate things: device() is now b while a is
  // still connected.
  EXPECT_EQ(BleInputUtils::instance().device(), b);
  EXPECT_TRUE(ble.isConnected(a.id));
  // value(1) gives an empty string when the row is missing, so a short list fails the comparison
  // instead of ending the run.
  EXPECT_EQ(rows(p).value(1), u("刷卡器B:on"));

  // Off: disconnected; the row follows after the wait.
  row(p, 1)->toggle();
  ASSERT_TRUE(waitFor([&] { return !ble.isConnected(b.id); }));
  time.advance(BleInputSettingPage::kSettleMs);
  ASSERT_TRUE(waitFor([&] { return !progressShows(p); }));
  EXPECT_EQ(rows(p).value(1), u("刷卡器B:off"));

  NavigatorUtils::goBack(p);
  ASSERT_TRUE(waitFor([&] { return !ble.scanning; })) << "closing the page stops the scan";
}

TEST_F(BleDevicePagesTest, AReaderThatDoesNotConnectShowsItsSwitchOffAfterTheWait) {
  // The fake turns this id down, so the connect call is recorded but no link comes up.
  ble.refused.insert(a.id);
  auto* p = open<BleInputSettingPage>(QStringLiteral("BleInputSetting"));
  ASSERT_TRUE(waitFor([&] { return ble.scanning; }));
  ble.advertise(a);
  row(p, 0)->toggle();
  // Waits for the attempt before moving the clock, so that the settle time being run through
  // belongs to this toggle.
  ASSERT_TRUE(waitFor([&] { return ble.calls.contains("connect:" + a.id); }));
  time.advance(BleInputSettingPage::kSettleMs);
  ASSERT_TRUE(waitFor([&] { return !progressShows(p); }));
  EXPECT_EQ(rows(p), QStringList{u("刷卡器A:off")});
  EXPECT_EQ(SpUtil::get(kInputerAddress), a.id) << "stored whatever the outcome";
}

TEST_F(BleDevicePagesTest, PrinterPageListsTheSystemsDevicesAndRecordsTheOneChecked) {
  ble.system = {BleDeviceInfo{"CC:00:00:00:00:03", u("打印机1")}, BleDeviceInfo{"DD:00:00:00:00:04", u("打印机2")}};
  auto* p = open<BlePrinterSettingPage>(QStringLiteral("BlePrinterSetting"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getTitle(), u("蓝牙打印设置"));
  ASSERT_TRUE(waitFor([&] { return rows(p).size() == 2; }));
  EXPECT_EQ(rows(p), (QStringList{u("打印机1:off"), u("打印机2:off")}));

  // "刷新" scans again and shows exactly what the system has connected now.
  ble.system.removeFirst();
  p->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return rows(p).size() == 1; }));
  ble.system.prepend(BleDeviceInfo{"CC:00:00:00:00:03", u("打印机1")});
  p->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return rows(p).size() == 2; }));
  // Scan calls are recorded with their service, as in startScan:<service>, so an exact search for
  // the bare word would miss them. Joining the list makes it a substring search.
  EXPECT_FALSE(ble.calls.join(' ').contains("startScan"));

  row(p, 0)->toggle();
  EXPECT_EQ(BlePrinter::instance().bluetoothDevice(), "CC:00:00:00:00:03");
  EXPECT_EQ(SpUtil::get(kPrinterAddress), "CC:00:00:00:00:03");
  // Only one printer is recorded at a time: checking the second replaces the first, whose row
  // turns off without being touched.
  row(p, 1)->toggle();
  EXPECT_EQ(BlePrinter::instance().bluetoothDevice(), "DD:00:00:00:00:04");
  EXPECT_EQ(rows(p), (QStringList{u("打印机1:off"), u("打印机2:on")}));
  row(p, 1)->toggle();
  EXPECT_EQ(BlePrinter::instance().bluetoothDevice(), std::nullopt);
  // find reports whether the key exists at all, so this checks that unchecking removed the entry.
  EXPECT_FALSE(SpUtil::find(kPrinterAddress).has_value());
  EXPECT_EQ(rows(p), (QStringList{u("打印机1:off"), u("打印机2:off")}));
}

}  // namespace
