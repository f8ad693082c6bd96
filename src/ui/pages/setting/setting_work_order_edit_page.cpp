#include "ui/pages/setting/setting_work_order_edit_page.h"

#include "core/global/boss_option_util.h"
#include "core/global/store_option_util.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

namespace {

using O = ZELKIOption;

const QStringList kCallTimes = {"1次", "2次", "3次"};
const QStringList kEmployeeCalls = {"始终提醒", "服务时不提醒", "不提醒"};
const QString kTokenKey = QStringLiteral("create_order_with_token");

qint64 orderOptionInt(O o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }
bool orderOptionBool(O o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }
QString onOffText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

SettingWorkOrderEditPage::SettingWorkOrderEditPage(const SettingWorkOrderRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingWorkOrderEditPage::initValues() {
  autoOff_ = orderOptionInt(O::ORDER_AUTO_ASSIGN_OFF);
  autoOn_ = orderOptionInt(O::ORDER_AUTO_ASSIGN_UP);
  selfClock_ = orderOptionBool(O::ENABLE_EMPLOYEE_VOLUNTARILY);
  qrClock_ = orderOptionBool(O::EMPLOYEE_ASSIGN_WITH_QRCODE);
  callCreate_ = orderOptionBool(O::ORDER_CALL_CREATE);
  callOn_ = orderOptionBool(O::ORDER_CALL_ASSIGN_UP);
  callOff_ = orderOptionInt(O::ORDER_CALL_ASSIGN_OFF);
  callService_ = orderOptionInt(O::ORDER_CALL_SERVICE);
  callType_ = orderOptionInt(O::ORDER_CALL_ASSIGN_TYPE);
  callRoom_ = orderOptionInt(O::ORDER_CALL_ROOM);
  callBed_ = orderOptionInt(O::ORDER_CALL_BED);
  callTimes_ = orderOptionInt(O::ORDER_CALL_REPEAT_COUNT);
  hideWorking_ = orderOptionBool(O::ENABLE_EMPLOYEE_WITHOUT_WORKING);
  onlyQueue_ = orderOptionBool(O::ENABLE_EMPLOYEE_IN_QUEUE);
  queueFinish_ = orderOptionBool(O::EMPLOYEE_QUEUE_SHOW_FINISH_TIME);
  promote_ = orderOptionBool(O::ENABLE_PROMOTE_SERVICE);
  direct_ = orderOptionBool(O::ORDER_ASSIGN_ALL_AFTER_CREATE);
  keepAfterOff_ = orderOptionBool(O::ORDER_KEEP_AFTER_OFF_DELETE);
  staffFirst_ = orderOptionBool(O::ORDER_ASSIGN_STAFF_FIRST);
  employeeCall_ = orderOptionInt(O::EMPLOYEE_CALL_CREATE_ORDER);
  withToken_ = BossOptionUtils::getOptionBoolByKey(kTokenKey);
  quickAdd_ = orderOptionBool(O::ENABLE_EMPLOYEE_QUICK_ADD_SERVICE);
}

void SettingWorkOrderEditPage::initRows() {
  auto group = [this](const QString& title, bool* flag) { groups_.append(addGroupRow(title, flag)); };
  auto choice = [this](const QString& title, const QStringList& choices, qint64* value, int offset) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    s.dialogTitle = title.chopped(1);
    s.value = value;
    s.offset = offset;
    return addChoiceRow(std::move(s));
  };

  group(QStringLiteral("开单相关设置"), &open_[0]);
  orderRows_ = {addNumberCheckRow(QStringLiteral("自动下钟:"), &autoOff_),
                // Clocking on by itself needs clocking off by itself too.
                addNumberCheckRow(QStringLiteral("自动上钟:"), &autoOn_, 1, {}, [this](bool on) {
                  if (on) autoOff_ = 1;
                })};
  group(QStringLiteral("员工上下钟设置"), &open_[1]);
  // Scanning a room's code is one way of clocking on oneself.
  clockRows_ = {addCheckRow(QStringLiteral("员工自主上下钟:"), &selfClock_,
                            [this](bool on) {
                              if (!on) qrClock_ = false;
                            }),
                addCheckRow(QStringLiteral("技师扫描房间二维码上下钟:"), &qrClock_, [this](bool on) {
                  if (on) selfClock_ = true;
                })};
  group(QStringLiteral("叫钟功能设置"), &open_[2]);
  callRows_ = {addCheckRow(QStringLiteral("开单时叫钟:"), &callCreate_),
               addCheckRow(QStringLiteral("上钟时叫钟:"), &callOn_),
               addNumberCheckRow(QStringLiteral("下钟时叫钟:"), &callOff_, 1, [](qint64 v) { return v != 0; }),
               addNumberCheckRow(QStringLiteral("上钟时叫钟加入服务信息:"), &callService_),
               addNumberCheckRow(QStringLiteral("上钟时叫钟加入排钟方式:"), &callType_),
               addNumberCheckRow(QStringLiteral("上钟时叫钟加入房间信息:"), &callRoom_),
               addNumberCheckRow(QStringLiteral("上钟时叫钟加入床位信息:"), &callBed_),
               choice(QStringLiteral("叫钟次数:"), kCallTimes, &callTimes_, 1)};
  group(QStringLiteral("其他"), &open_[3]);
  remind_ =
      new TextEditController(QStringLiteral("remind_time"), QStringLiteral("到时提前提醒设置，单位:分钟，0表示不提醒"),
                             {.keyboardType = KeyboardType::number, .maxLength = 3}, this);
  remind_->setText(QString::number(StoreOptionUtils::getOptionByKey(O::NOTIFY_BEFORE_EXPIRED).toLongLong()));
  otherRows_ = {addCheckRow(QStringLiteral("开单时不显示正在上钟的员工:"), &hideWorking_),
                addCheckRow(QStringLiteral("开单时仅显示参与排钟的员工:"), &onlyQueue_),
                addCheckRow(QStringLiteral("员工排钟列表显示结束时间:"), &queueFinish_),
                addCheckRow(QStringLiteral("启用服务消费推荐提成:"), &promote_),
                addCheckRow(QStringLiteral("开单后直接上钟，不再询问:"), &direct_),
                addCheckRow(QStringLiteral("工单结账后保留到下钟再删除:"), &keepAfterOff_),
                addCheckRow(QStringLiteral("开单/结账先选员工:"), &staffFirst_),
                choice(QStringLiteral("开单后技师端叫钟提醒:"), kEmployeeCalls, &employeeCall_, 0),
                new TextFieldItem(remind_, {}, rowsHost())};
  tokenRow_ = addCheckRow(QStringLiteral("强制使用手牌开单:"), &withToken_);
  quickAddRow_ = addCheckRow(QStringLiteral("是否允许员工快速加钟:"), &quickAdd_);
}

SettingItems SettingWorkOrderEditPage::buildItems() {
  auto item = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  auto withRows = [&item](QWidget* heading, bool open, const QList<QWidget*>& rows) {
    std::vector<std::optional<SettingItem>> childs;
    for (QWidget* w : rows) childs.push_back(item(open, w));
    return SettingItem(heading, std::move(childs));
  };
  SettingItems out;
  out.append(SettingItem(groups_[0]));
  for (QWidget* w : orderRows_) out.append(item(open_[0], w));
  out.append(withRows(groups_[1], open_[1], clockRows_));
  out.append(withRows(groups_[2], open_[2], callRows_));
  out.append(SettingItem(groups_[3]));
  for (QWidget* w : otherRows_) out.append(item(open_[3], w));
  out.append(SettingItem(tokenRow_));
  out.append(SettingItem(quickAddRow_));
  return out;
}

QCoro::Task<bool> SettingWorkOrderEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  c.storeInt(O::ORDER_AUTO_ASSIGN_UP, autoOn_);
  c.storeInt(O::ORDER_AUTO_ASSIGN_OFF, autoOff_);
  c.storeBool(O::ENABLE_EMPLOYEE_VOLUNTARILY, selfClock_);
  c.storeBool(O::EMPLOYEE_ASSIGN_WITH_QRCODE, qrClock_);
  c.storeInt(O::EMPLOYEE_CALL_CREATE_ORDER, employeeCall_);
  c.storeBool(O::ORDER_KEEP_AFTER_OFF_DELETE, keepAfterOff_);
  c.storeBool(O::ORDER_ASSIGN_STAFF_FIRST, staffFirst_);
  c.storeBool(O::ORDER_CALL_CREATE, callCreate_);
  c.storeBool(O::ORDER_CALL_ASSIGN_UP, callOn_);
  // The clock-off call is compared as on or off only: a stored 2 stays 2 while it is on.
  c.storeIfChanged(O::ORDER_CALL_ASSIGN_OFF, onOffText(callOff_ != 0),
                   onOffText(orderOptionInt(O::ORDER_CALL_ASSIGN_OFF) != 0));
  c.storeInt(O::ORDER_CALL_SERVICE, callService_);
  c.storeInt(O::ORDER_CALL_ASSIGN_TYPE, callType_);
  c.storeInt(O::ORDER_CALL_ROOM, callRoom_);
  c.storeInt(O::ORDER_CALL_BED, callBed_);
  c.storeInt(O::ORDER_CALL_REPEAT_COUNT, callTimes_);
  c.storeBool(O::ENABLE_EMPLOYEE_WITHOUT_WORKING, hideWorking_);
  c.storeBool(O::ENABLE_EMPLOYEE_IN_QUEUE, onlyQueue_);
  c.storeBool(O::EMPLOYEE_QUEUE_SHOW_FINISH_TIME, queueFinish_);
  c.storeBool(O::ENABLE_PROMOTE_SERVICE, promote_);
  c.storeBool(O::ORDER_ASSIGN_ALL_AFTER_CREATE, direct_);
  c.storeInt(O::NOTIFY_BEFORE_EXPIRED, remind_->intValue());  // empty: 0, no reminder
  c.storeBool(O::ENABLE_EMPLOYEE_QUICK_ADD_SERVICE, quickAdd_);
  c.bossBool(kTokenKey, withToken_);
  auto saving = saveChanges(std::move(c), check);
  const bool changed = co_await saving;
  co_return changed;
}

}  // namespace tallora
