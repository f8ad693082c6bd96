/*
 * Lists Bluetooth devices found by a scan and lets the user switch one on as card reader or as
 * printer. The presenter turns a scan into an ordinary list load, with subclasses choosing the
 * scanner; the shared page draws each device as a check row and sends both the check box and a row
 * tap to switchRow(). The two pages differ there: the reader connects or disconnects and waits
 * before redrawing, while the printer only records the chosen address and redraws at once.
 */
#include "ui/pages/device/ble_device_pages.h"

#include "ui/framework/page_wait.h"
#include "ui/pages/device/remote_main_page.h"

#include <QPointer>
#include <QTimer>

#include "core/utils/ble_utils/ble_input_utils.h"
#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/when_called.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/state_layout.h"

namespace tallora {

namespace {


}  // namespace

// ---- presenters ----

void BleScanPresenter::requestData(int page) {
  // A scan has no pages, so each request starts afresh and ends the scan before it.
  Q_UNUSED(page);
  stopScan();
  // Must come before startScan(): a scan that cannot start may answer at once, and load() would
  // then close the progress before it was shown.
  if (auto* v = mView()) v->showProgress();
  // The scanner keeps the callbacks and may answer after this presenter is gone, hence the guarded
  // pointer.
  QPointer<BleScanPresenter> self(this);
  startScan(
      [self] {
        // An unsupported scan ends as an empty list, so the progress closes on this path too.
        if (self) self->load({});
      },
      [self](QList<ObjectItemEntity> rows) {
        if (self) self->load(rows);
      });
}

// Wraps the rows as a successful reply with code 200, so they take the same loadData() path as
// rows from a server.
void BleScanPresenter::load(const QList<ObjectItemEntity>& rows) {
  if (auto* v = mView()) v->closeProgress();
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

void BleScanPresenter::dispose() {
  BaseListPagePresenter::dispose();
  // Stopped here and not in a destructor, where the virtual call would no longer reach the
  // subclass.
  stopScan();
}

void BleInputSettingPresenter::startScan(std::function<void()> onUnsupported,
                                         std::function<void(QList<ObjectItemEntity>)> onResult) {
  // Limited to devices offering kReaderService; the printer scan passes no such filter.
  BleInputUtils::instance().scan(std::move(onUnsupported), std::move(onResult), {kReaderService});
}

void BleInputSettingPresenter::stopScan() { BleInputUtils::instance().stopScan(); }

void BlePrinterSettingPresenter::startScan(std::function<void()> onUnsupported,
                                           std::function<void(QList<ObjectItemEntity>)> onResult) {
  BleUtils::instance().scan(std::move(onUnsupported), std::move(onResult));
}

void BlePrinterSettingPresenter::stopScan() { BleUtils::instance().stopScan(); }

// ---- the shared rows ----

void BleDevicePage::setItems(const ListRows<ObjectItemEntity>& rows, bool isTop) {
  BaseMainPageState::setItems(rows, isTop);
  // A scan that cannot start answers before the page has laid out its list.
  auto sayNoDevice = [self = QPointer<BleDevicePage>(this)] {
    if (!self) return;
    const QString text = QStringLiteral("未找到蓝牙设备");
    if (DeerListView* list = self->phoneList()) list->stateLayout()->setType(StateType::empty, text);
    if (StateLayout* grid = self->gridStateView()) grid->setType(StateType::empty, text);
  };
  // Set now for a list that already exists, and again on the next turn of the event loop for one
  // laid out in between.
  sayNoDevice();
  QTimer::singleShot(0, this, sayNoDevice);
}

QWidget* BleDevicePage::createBuildItem(int index) {
  const ObjectItemEntity* row = rowAt(index);
  const BleDeviceInfo* device = row ? row->entityAs<BleDeviceInfo>() : nullptr;
  if (!device) return nullptr;
  CheckBoxButton::Options o;
  o.subTitle = device->id;
  // The click handler keeps copies, because a new scan can replace the rows that these pointers
  // lead to.
  const ObjectItemEntity item = *row;
  const BleDeviceInfo d = *device;
  // The row is the page's own widget.
  return new CheckBoxButton(row->item.value_or(QString()), isOn(d),
                            [this, index, item, d](bool on) { switchRow(index, item, d, on); }, o);
}

void BleDevicePage::onTapEdit(const ObjectItemEntity& item, int index) {
  if (const BleDeviceInfo* d = item.entityAs<BleDeviceInfo>()) switchRow(index, item, *d, !isOn(*d));
}

// ---- card reader ----

BleInputSettingPage::BleInputSettingPage(QWidget* parent) : BleDevicePage(parent) {}

BasePresenter* BleInputSettingPage::createPresenter() { return new BleInputSettingPresenter(); }

QString BleInputSettingPage::getTitle() { return QStringLiteral("连接蓝牙刷卡器"); }

// Needs both the chosen id and a live connection: a reader that was chosen but has dropped its
// link shows unchecked.
bool BleInputSettingPage::isOn(const BleDeviceInfo& device) const {
  const auto& reader = BleInputUtils::instance().device();
  return reader && reader->id == device.id && BleCentral::instance().isConnected(device.id);
}

void BleInputSettingPage::switchRow(int index, const ObjectItemEntity& item, const BleDeviceInfo& device, bool on) {
  if (on)
    whileOpen(this, selectDevice(index, item, device));
  else
    whileOpen(this, closeBle(index, item, device));
}

// The item and device are taken by value because the coroutine goes on after the caller's
// references may have ended. connect() is not awaited, so settle() gives the link time before the
// row asks isOn() again.
QCoro::Task<> BleInputSettingPage::selectDevice(int index, ObjectItemEntity item, BleDeviceInfo device) {
  showProgress();
  BleInputUtils::instance().connect(device);
  SpUtil::set(Prefs::inputerAddress, device.id);
  auto settling = settle(index, std::move(item));
  co_await settling;
}

QCoro::Task<> BleInputSettingPage::closeBle(int index, ObjectItemEntity item, BleDeviceInfo device) {
  QPointer<BleInputSettingPage> self(this);
  showProgress();
  const QString id = device.id;
  auto disconnecting = whenCalled([id](std::function<void()> done) {
    BleCentral::instance().disconnectDevice(id, std::move(done));
  });
  co_await disconnecting;
  // The page may have been closed while the device was disconnecting, so nothing of it is touched
  // before this check.
  if (!self) co_return;
  auto settling = settle(index, std::move(item));
  co_await settling;
}

// The common end of connecting and disconnecting: it closes the progress that the caller opened,
// then redraws the row. If the pause reports false, the page is left alone.
QCoro::Task<> BleInputSettingPage::settle(int index, ObjectItemEntity item) {
  auto wait = pagePause(this, kSettleMs);
  if (!co_await wait) co_return;
  closeProgress();
  // The list may have become shorter during the pause, so the index is checked again.
  if (rowAt(index)) onTapEditCallback(index, item);
}

// ---- printer ----

BlePrinterSettingPage::BlePrinterSettingPage(QWidget* parent) : BleDevicePage(parent) {}

BasePresenter* BlePrinterSettingPage::createPresenter() { return new BlePrinterSettingPresenter(); }

void BlePrinterSettingPage::initState() {
  BleDevicePage::initState();
  // Called only so that the printer object exists; the result is not needed here.
  BlePrinter::instance();
}

QString BlePrinterSettingPage::getTitle() { return QStringLiteral("蓝牙打印设置"); }

QString BlePrinterSettingPage::getMenuTitle() { return QStringLiteral("刷新"); }

void BlePrinterSettingPage::onTapAdd() { whileOpen(this, onBaseRefresh()); }

// Compares the chosen address only, so a printer can show as on without a connection, unlike the
// reader.
bool BlePrinterSettingPage::isOn(const BleDeviceInfo& device) const {
  return BlePrinter::instance().bluetoothDevice() == device.id;
}

void BlePrinterSettingPage::switchRow(int index, const ObjectItemEntity& item, const BleDeviceInfo& device, bool on) {
  Q_UNUSED(index);
  Q_UNUSED(item);
  if (on)
    selectDevice(device);
  else
    closeBle();
  rebuildRows();  // a device chosen in place of another: that row shows unchecked
}

// The address goes to the running printer and to the preferences; closeBle() clears both, so the
// two stay in step.
void BlePrinterSettingPage::selectDevice(const BleDeviceInfo& device) {
  BlePrinter::instance().setBluetoothDevice(device.id);
  SpUtil::set(Prefs::printerAddress, device.id);
}

void BlePrinterSettingPage::closeBle() {
  SpUtil::remove(Prefs::printerAddress);
  BlePrinter::instance().setBluetoothDevice(std::nullopt);
}

}  // namespace tallora
