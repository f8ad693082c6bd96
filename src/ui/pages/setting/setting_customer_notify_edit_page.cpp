/*
 * Edits the member notification options through members that mirror the stored values. initValues
 * fills them first, initRows then hands their addresses to the row widgets, and buildItems
 * arranges those widgets, showing the detail rows of the two reminder switches only while they are
 * on. Nothing is written while editing: saveOrUpdate gathers the members into one set of changes,
 * passing the cached values along where a comparison is needed. Store options and boss options are
 * kept apart throughout, the former in store_ and the latter in single members.
 */
#include "ui/pages/setting/setting_customer_notify_edit_page.h"

#include "core/global/boss_option_util.h"
#include "core/global/store_option_util.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

namespace tallora {

namespace {

using O = ZELKIOption;

// The store options in the order the save collects them.
enum StoreIndex {
  // Each name is a position in store_, so the list in initValues must follow exactly this order:
  // kWxConsume is 10 and has to meet WECHAT_NOTIFY_CONSUME there. An entry added to one must be
  // added at the same place in the other.
  kChannel, kSmsConsume, kSmsRecharge, kSmsTransfer, kSmsConsumeModify, kNonMemberPrice, kServiceName,
  kSmsRechargeModify, kAddTime, kIgnoreWechat, kWxConsume, kWxRecharge, kWxConsumeModify, kWxRechargeModify,
};

// The position of a label is the number kept for it, here and in kModes: "询问" is 1 and "不发送" is 2.
// Reordering the labels would change the meaning of values already stored.
const QStringList kChannels = {"本地发送", "云服务发送"};
const QStringList kModes = {"直接发送", "询问", "不发送"};
// Counted from 1, because 0 says that no reminder is sent: "云服务短信" is 1, "微信提醒" is 2 and both
// together are 3.
const QStringList kExpireTypes = {"云服务短信", "微信提醒", "云服务短信+微信提醒"};
const QStringList kBirthdayTypes = {"云服务短信祝福", "微信祝福", "云服务短信+微信祝福"};

const QString kValidDaysKey = QStringLiteral("wx_customer_valid_date");
const QString kExpireNoticeKey = QStringLiteral("customer_expire_notice");
const QString kBirthdayDateKey = QStringLiteral("sms_birthday_date");
const QString kBirthdayNoticeKey = QStringLiteral("customer_birthday_notice");
const QString kWxShowNameKey = QStringLiteral("wx_message_show_customer_name");

// Lies outside both hour ranges, so birthdayIndexOf turns it into -1 and the greeting switch loads
// as off.
constexpr qint64 kNoBirthdayTime = 255;

// Position i holds i + 1 days, which is why the row using this list sets an offset of 1.
QStringList leadTimes() {
  QStringList out;
  for (int d = 1; d <= 30; ++d) out << QString::number(d) + QStringLiteral("天");
  return out;
}

// A stored channel of 2 is shown and compared as 1.
qint64 channelOf(qint64 stored) { return stored == 2 ? 1 : stored; }

}  // namespace

QString SettingCustomerNotifyEditPage::sendingTip() {
  return QStringList{
      QStringLiteral(" 1、生日祝福和会员到期提醒发送的短信均从云服务短信包中扣除相应的短信条数，如果没有充值云服务短信将不能正常发送短信。"),
      QStringLiteral("2、使用自有微信公众号的店面请联系Quorvath公司帮您创建生日祝福和会员到期提醒的发送模板。"),
      QStringLiteral("3、会员有效期到期发送的短信和微信提醒，在设置提醒时间后，将在当天上午十点由系统下发。注意，如果会员有效期剩余时间小于提前提醒的时间，将不会收到短信或微信提醒。如设置提前十天发送到期提醒，此时十天以内到期的会员将收不到提醒，而十天以外到期的会员，将在有效期剩余十天的当天十点接收到短信或微信提醒。"),
  }.join(QLatin1Char('\n'));
}

const QStringList& SettingCustomerNotifyEditPage::birthdayTimes() {
  // Built once on first use and kept for the life of the program, so the returned reference stays
  // valid. Indexes 0 to 11 are the hours 8 to 19 of the day itself, 12 to 23 the same hours of the
  // day before.
  static const QStringList l = [] {
    QStringList out;
    for (int h = 8; h <= 19; ++h) out << QStringLiteral("当天%1点").arg(h);
    for (int h = 8; h <= 19; ++h) out << QStringLiteral("前一天%1点").arg(h);
    return out;
  }();
  return l;
}

int SettingCustomerNotifyEditPage::birthdayIndexOf(qint64 stored) {
  // Positive hours mean the birthday itself, negative ones the day before. Stored 9 gives index 1.
  if (stored >= 8 && stored <= 19) return static_cast<int>(stored - 8);
  // Subtracting from 4 maps the negative hours behind the first twelve: -8 gives 12 and -19 gives
  // 23.
  if (stored <= -8 && stored >= -19) return static_cast<int>(4 - stored);
  return -1;
}

qint64 SettingCustomerNotifyEditPage::birthdayCodeOf(int index) {
  if (index < 0 || index > 23) return kNoBirthdayTime;
  // The exact inverse of birthdayIndexOf for all 24 indexes: 0 gives 8, 11 gives 19, 12 gives -8
  // and 23 gives -19. Any other index, -1 included, has already returned 255.
  return index < 12 ? index + 8 : 4 - index;
}

SettingCustomerNotifyEditPage::SettingCustomerNotifyEditPage(const SettingCustomerNotifyRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingCustomerNotifyEditPage::initValues() {
  // Same order as StoreIndex. The flag tells whether an option is a switch, and so which half of
  // the StoreValue is loaded, shown and saved; the other half keeps its default.
  store_ = {
      {O::SMS_NOTIFY_CHENNAL, false},       {O::SMS_NOTIFY_CONSUME, false},
      {O::SMS_NOTIFY_RECHARGE, false},      {O::SMS_NOTIFY_TRANSFER, false},
      {O::SMS_NOTIFY_CONSUME_MODIFY, false}, {O::SMS_NOTIFY_SHOW_NON_MEMBER_PRICE, true},
      {O::SMS_NOTIFY_SHOW_SERVICE_NAME, true}, {O::SMS_NOTIFY_RECHARGE_MODIFY, false},
      {O::SMS_CONSUME_ADD_TIME, true},      {O::SMS_IGNORE_BINDED_WECHAT, true},
      {O::WECHAT_NOTIFY_CONSUME, false},    {O::WECHAT_NOTIFY_RECHARGE, false},
      {O::WECHAT_NOTIFY_CONSUME_MODIFY_DELETE, false}, {O::WECHAT_NOTIFY_RECHARGE_MODIFY_DELETE, false},
  };
  for (StoreValue& v : store_) {
    const QVariant stored = StoreOptionUtils::getOptionByKey(v.option);
    if (v.isBool) v.on = stored.toBool();
    else v.value = stored.toLongLong();
  }
  // Has to follow the loop, which has just loaded the raw number. With 2 left in place the row
  // would point past the two channel labels.
  store_[kChannel].value = channelOf(store_[kChannel].value);
  wxShowName_ = BossOptionUtils::getOptionBoolByKey(kWxShowNameKey);
  validDays_ = BossOptionUtils::getOptionIntByKey(kValidDaysKey);
  expireType_ = BossOptionUtils::getOptionIntByKey(kExpireNoticeKey);
  birthdayIndex_ = birthdayIndexOf(BossOptionUtils::getOptionIntByKey(kBirthdayDateKey));
  birthdayType_ = BossOptionUtils::getOptionIntByKey(kBirthdayNoticeKey);
  // The expiry switch has no option of its own: it is on whenever a message type above 0 is
  // stored.
  expiryOn_ = expireType_ > 0;
  birthdayOn_ = birthdayIndex_ >= 0;
}

QWidget* SettingCustomerNotifyEditPage::storeRow(int index, const QString& title, const QString& dialogTitle) {
  // A reference into store_, because the row is given the address of the value itself. The list
  // must therefore be filled before the rows are made, and not resized or replaced while they are
  // in use.
  StoreValue& v = store_[index];
  // Switch rows open no dialog, so their callers pass an empty dialogTitle.
  if (v.isBool) return addCheckRow(title, &v.on);
  ChoiceRowSpec spec;
  spec.title = title;
  spec.choices = index == kChannel ? kChannels : kModes;
  spec.dialogTitle = dialogTitle;
  spec.value = &v.value;
  return addChoiceRow(std::move(spec));
}

QCoro::Task<bool> SettingCustomerNotifyEditPage::confirmSwitch(bool current) {
  if (current) co_return true;  // turning off asks nothing
  // The result of the tip is not used: it informs before the switch goes on but cannot refuse the
  // change.
  auto tip = Utils::showTipDialogAwait(this, sendingTip());
  co_await tip;
  co_return true;
}

void SettingCustomerNotifyEditPage::initRows() {
  // The display order follows StoreIndex up to the tenth row. There the WeChat name switch, a boss
  // option outside store_, is put in, so kWxConsume has index 10 in store_ but 11 in rows_.
  rows_ = {
      storeRow(kChannel, "通知短信发送方式:", "通知短信发送方式"),
      storeRow(kSmsConsume, "会员消费后短信通知:", "会员消费后短信通知"),
      storeRow(kSmsRecharge, "会员充值后短信通知:", "会员充值后短信通知"),
      storeRow(kSmsTransfer, "会员转账后短信通知:", "会员转账后短信通知"),
      storeRow(kSmsConsumeModify, "会员消费记录修改或删除后短信通知:", "会员消费记录修改或删除后短信通知"),
      storeRow(kNonMemberPrice, "通知短信中显示非会员价格:", QString()),
      storeRow(kServiceName, "会员卡消费短信显示服务名称:", QString()),
      storeRow(kSmsRechargeModify, "会员充值记录修改或删除后短信通知:", "会员充值记录修改或删除后短信通知"),
      storeRow(kAddTime, "短信中附带消费或充值时间:", QString()),
      storeRow(kIgnoreWechat, "对已绑定微信的会员，不发送短信通知，仅发送微信通知:", QString()),
      addCheckRow(QStringLiteral("微信通知消息是否显示会员姓名:"), &wxShowName_),
      storeRow(kWxConsume, "会员消费后微信消息:", "会员消费后微信消息"),
      storeRow(kWxRecharge, "会员充值后微信消息:", "会员充值后微信消息"),
      storeRow(kWxConsumeModify, "会员消费记录修改或删除后微信消息:", "会员消费记录修改或删除后微信消息"),
      storeRow(kWxRechargeModify, "会员充值记录修改或删除后微信消息:", "会员充值记录修改或删除后微信消息"),
  };

  CheckBoxButton::Options so;
  so.beforeChange = [this](bool current) { return confirmSwitch(current); };
  expirySwitch_ = new CheckBoxButton(QStringLiteral("会员卡有效期到期前是否发送提醒:"), expiryOn_,
                                     [this](bool on) {
                                       expiryOn_ = on;
                                       // Type and switch must agree, since type 0 means off.
                                       // Turning on keeps a type already set and otherwise starts
                                       // with 1; turning off clears it, so a type of 3 switched
                                       // off and on again comes back as 1.
                                       expireType_ = on ? (expireType_ == 0 ? 1 : expireType_) : 0;
                                       // buildItems reads expiryOn_ to decide on the detail rows,
                                       // so the members have to be set before this call.
                                       build();
                                     },
                                     so, rowsHost());
  ChoiceRowSpec days;
  days.title = QStringLiteral("会员卡有效期到期前多少天发送提醒:");
  days.choices = leadTimes();
  days.dialogTitle = QStringLiteral("会员卡有效期到期前多少天发送提醒");
  days.value = &validDays_;
  days.offset = 1;
  // Written from the number rather than looked up in the choices, so a stored value beyond the 30
  // offered, say 45, still reads "45天".
  days.text = [this]() -> QString { return QString::number(validDays_) + QStringLiteral("天"); };
  validDaysRow_ = addChoiceRow(std::move(days));
  ChoiceRowSpec type;
  type.title = QStringLiteral("会员卡有效期到期提醒消息类型:");
  type.choices = kExpireTypes;
  type.dialogTitle = QStringLiteral("会员卡有效期到期提醒消息类型");
  type.value = &expireType_;
  type.offset = 1;
  // Converts the type to a label position: 2 gives 1, "微信提醒". Type 0 is held at the first label so
  // that no position of -1 is looked up.
  type.text = [this] { return choiceName(kExpireTypes, expireType_ == 0 ? 0 : expireType_ - 1); };
  expireTypeRow_ = addChoiceRow(std::move(type));

  birthdaySwitch_ = new CheckBoxButton(QStringLiteral("会员生日是否提前发送祝福:"), birthdayOn_,
                                       [this](bool on) {
                                         birthdayOn_ = on;
                                         birthdayType_ = on ? (birthdayType_ == 0 ? 1 : birthdayType_) : 0;
                                         build();
                                       },
                                       so, rowsHost());
  ChoiceRowSpec time;
  time.title = QStringLiteral("会员生日多少天发送祝福:");
  time.choices = birthdayTimes();
  time.dialogTitle = QStringLiteral("会员生日多少天发送祝福");
  time.value = &birthdayIndex_;
  time.text = [this] { return choiceName(birthdayTimes(), birthdayIndex_ < 0 ? 0 : birthdayIndex_); };
  birthdayTimeRow_ = addChoiceRow(std::move(time));
  ChoiceRowSpec btype;
  btype.title = QStringLiteral("会员生日祝福消息类型:");
  btype.choices = kBirthdayTypes;
  btype.dialogTitle = QStringLiteral("会员生日祝福消息类型");
  btype.value = &birthdayType_;
  btype.offset = 1;
  btype.text = [this] { return choiceName(kBirthdayTypes, birthdayType_ == 0 ? 0 : birthdayType_ - 1); };
  birthdayTypeRow_ = addChoiceRow(std::move(btype));
}

SettingItems SettingCustomerNotifyEditPage::buildItems() {
  // The switches are widgets that outlive a rebuild, so their state is set again from the members
  // each time.
  expirySwitch_->setValue(expiryOn_);
  birthdaySwitch_->setValue(birthdayOn_);
  SettingItems out;
  for (QWidget* r : rows_) out.append(SettingItem(r));
  // Returns two slots in either state, with nullopt in place of a hidden row, so the number of
  // sub-items does not change when a switch is turned.
  auto subRows = [](bool on, QWidget* a, QWidget* b) {
    std::vector<std::optional<SettingItem>> sub;
    if (on) {
      sub.emplace_back(SettingItem(a));
      sub.emplace_back(SettingItem(b));
    } else {
      sub.emplace_back(std::nullopt);
      sub.emplace_back(std::nullopt);
    }
    return sub;
  };
  out.append(SettingItem(expirySwitch_, subRows(expiryOn_, validDaysRow_, expireTypeRow_)));
  out.append(SettingItem(birthdaySwitch_, subRows(birthdayOn_, birthdayTimeRow_, birthdayTypeRow_)));
  return out;
}

QCoro::Task<bool> SettingCustomerNotifyEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  for (int i = 0; i < store_.size(); ++i) {
    const StoreValue& v = store_[i];
    // The channel needs its own branch below because 2 was folded into 1 on loading. Folding the
    // cached value too makes a stored 2 compare equal to the 1 on the page, so an untouched
    // channel does not count as changed.
    if (v.isBool) c.storeBool(v.option, v.on);
    else if (i == kChannel)
      c.storeIfChanged(v.option, QString::number(v.value),
                       QString::number(channelOf(StoreOptionUtils::getOptionByKey(v.option).toLongLong())));
    else c.storeInt(v.option, v.value);
  }
  c.bossInt(kValidDaysKey, validDays_, BossOptionUtils::getOptionIntByKey(kValidDaysKey));
  c.bossInt(kExpireNoticeKey, expireType_, BossOptionUtils::getOptionIntByKey(kExpireNoticeKey));
  // A cached 0 has no label and loads as index -1, which birthdayCodeOf turns into 255. Comparing
  // against 255 instead of 0 keeps a page nobody touched from reporting a change.
  const qint64 cachedTime = BossOptionUtils::getOptionIntByKey(kBirthdayDateKey);
  c.bossInt(kBirthdayDateKey, birthdayCodeOf(static_cast<int>(birthdayIndex_)),
            cachedTime == 0 ? kNoBirthdayTime : cachedTime);
  c.bossInt(kBirthdayNoticeKey, birthdayType_, BossOptionUtils::getOptionIntByKey(kBirthdayNoticeKey));
  c.bossBool(kWxShowNameKey, wxShowName_);
  auto saving = saveChanges(std::move(c), check);
  const bool changed = co_await saving;
  co_return changed;
}

}  // namespace tallora
