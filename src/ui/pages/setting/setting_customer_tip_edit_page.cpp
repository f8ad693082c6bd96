/*
 * Loads the booking settings into plain members, binds those members to form rows by address, and
 * on save sends back what differs. initValues reads three sources: the cached store options, this
 * PC's preferences and the booking hours of the session's store record. initRows creates the rows,
 * while buildItems only decides which of them show, from the two group flags and the switches.
 * saveOrUpdate compares the members with the same three sources: preferences are written at once,
 * then the options are sent, then the hours. The page may be gone after each wait, so it is
 * checked before members are used again.
 */
#include "ui/pages/setting/setting_customer_tip_edit_page.h"

#include <QFileInfo>

#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/notice_prefs.h"
#include "core/utils/string_ex.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"

namespace tallora {

namespace {

using O = ZELKIOption;

// The index doubles as the number of reminders: 0 is none, 3 is "3次". An entry inserted in between
// would break that match.
const QStringList kConfirmTimes = {"不提醒", "1次", "2次", "3次", "4次", "5次"};
// The index is the stored option value. Entry 0 must stay "no reminder", because buildItems shows
// the minutes row for any style above 0.
const QStringList kExpireStyles = {"不提醒", "微信提醒", "短信提醒", "微信+短信提醒"};
// The file entry must stay last: initRows recognises it by size() - 1 and shows it through last().
// A further sound can go just before it without changing what stored numbers mean, since the file
// entry is not stored by its position.
const QStringList kSounds = {"不播放音效", "叮叮", "叮咚", "噔噔噔蹬蹬", "欢欣愉悦", "清脆悦耳", "播放指定文件"};
const QStringList kRanges = {"只显示今天的预约客户", "显示今天及以后所有的预约用户"};
// Negative, so it can't collide with an index into kSounds.
constexpr qint64 kSoundFile = -1;
constexpr qint64 kMinutesOfDay = 1440;
// Prefix put before a closing time that falls on the next day. It is part of the stored text and
// has to be removed before the text is parsed as a time.
const QString kNextDay = QStringLiteral("凌晨");

qint64 tipOptionInt(O o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }
bool tipOptionBool(O o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

// The minutes of "HH:mm", where the hours may pass 23 (a booking that ends at 24:00).
std::optional<qint64> hourMinutes(const QString& text) {
  // Both parts need exactly two characters, so "8:00" and "100:00" give nothing, while "30:00"
  // gives 1800. The hours have no upper check of their own; only the minutes stop at 59.
  const QStringList parts = text.split(u':');
  if (parts.size() != 2 || parts[0].size() != 2 || parts[1].size() != 2) return std::nullopt;
  bool okH = false, okM = false;
  const qint64 h = parts[0].toLongLong(&okH);
  const qint64 m = parts[1].toLongLong(&okM);
  if (!okH || !okM || h < 0 || m < 0 || m > 59) return std::nullopt;
  return h * 60 + m;
}

}  // namespace

SettingCustomerTipEditPage::SettingCustomerTipEditPage(const SettingCustomerTipRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

// Works on minutes since midnight. "1320-1800" gives 22:00 and 06:00 for the page, since 1800 -
// 1440 = 360; with nextDay false the end stays 30:00, which saveOrUpdate needs to tell a next-day
// end from one on the same day.
QPair<QString, QString> SettingCustomerTipEditPage::periodTimes(const QString& stored, bool nextDay) {
  const QStringList parts = stored.split(u'-');
  bool okStart = false, okEnd = false;
  // Without exactly two parts the ok flags stay false, so the fallback below also catches text
  // with no dash or with several.
  const qint64 start = parts.size() == 2 ? parts[0].toLongLong(&okStart) : 0;
  qint64 end = parts.size() == 2 ? parts[1].toLongLong(&okEnd) : 0;
  // Parts that are no minutes of a day (empty, words, negative) show the whole day.
  if (!okStart || !okEnd || start < 0 || end < 0) return {QStringLiteral("00:00"), QStringLiteral("23:00")};
  // An end of exactly 1440 also wraps and shows as 00:00. The start is never wrapped.
  if (nextDay && end >= kMinutesOfDay) end -= kMinutesOfDay;
  return {intEx::minute2time(start), intEx::minute2time(end)};
}

// Used both to fill the page and to detect changes. Because both sides apply the same default, a
// store without hours does not count as changed until someone edits them.
QString SettingCustomerTipEditPage::storedStart() {
  const std::optional<QString> s = GlobalInfo::store ? GlobalInfo::store->yuyueStart : std::nullopt;
  return s.value_or(QStringLiteral("08:00"));
}

QString SettingCustomerTipEditPage::storedEnd() {
  const std::optional<QString> s = GlobalInfo::store ? GlobalInfo::store->yuyueEnd : std::nullopt;
  return s.value_or(QStringLiteral("24:00"));
}

// Several switches have no option of their own and are derived from a number here, so the number
// has to be read before its switch.
void SettingCustomerTipEditPage::initValues() {
  wxEnable_ = tipOptionBool(O::ENABLE_WECHAT_RESERVATION);
  clientForce_ = tipOptionBool(O::RESERVATION_ENABLE_CLIENT_FORCE);
  forceAdd_ = tipOptionInt(O::RESERVATION_FORCE_ENABLE);
  bossSmsHours_ = tipOptionInt(O::RESERVATION_SMS_NOTIFY_BOSS);
  // On means more than 0 hours. A stored 0 opens unticked and hides the hours row.
  bossSmsOn_ = bossSmsHours_ > 0;
  customerSms_ = tipOptionInt(O::RESERVATION_SMS_NOTIFY_CHANGE);
  keepHours_ = tipOptionInt(O::RESERVATION_KEEP_VALID);
  keepOn_ = keepHours_ > 0;
  autoConfirm_ = tipOptionBool(O::RESERVATION_AUTO_CONFIRM);
  // An unreadable period shows as 00:00 to 23:00. saveOrUpdate runs the cached text through the
  // same function, so opening and leaving the page does not report that fallback as an edit.
  const auto period =
      periodTimes(StoreOptionUtils::getOptionByKey(O::RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL).toString());
  autoStart_ = period.first;
  autoEnd_ = period.second;
  smsByCreate_ = tipOptionBool(O::RESERVATION_SMS_NOFITY_UNBIND_WECHAT);
  expireMinutes_ = tipOptionInt(O::RESERVATION_NOTIFY_BEFORE_EXPIRED);
  // Zero minutes means no reminder, so the style then shows as "不提醒" whatever the style option
  // holds. With 30 minutes the stored style is shown as it is.
  expireStyle_ = expireMinutes_ != 0 ? tipOptionInt(O::RESERVATION_NOTIFY_BEFORE_EXPIRED_STYLE) : 0;
  remindFront_ = tipOptionInt(O::RESERVATION_REMIND_FORNT);
  remindAfter_ = tipOptionInt(O::RESERVATION_REMIND_AFTER);

  confirmTimes_ = SpUtil::get(Prefs::wxAutoConfirmNotifyTimes);
  sound_ = SpUtil::get(Prefs::subscribeSound);
  voice_ = SpUtil::get(Prefs::subscribeVoice);
  popup_ = SpUtil::get(Prefs::subscribePopup);
  wxSoundType_ = SpUtil::get(Prefs::wxSubscribeSoundType);
  wxSoundPath_ = SpUtil::get(Prefs::wxSubscribeSoundPath);
  wxVoice_ = SpUtil::get(Prefs::wxSubscribeVoice);
  wxPopup_ = SpUtil::get(Prefs::wxSubscribePopup);
  showRange_ = SpUtil::get(Prefs::subscribeShowRange);

  yuyueStart_ = storedStart();
  yuyueEnd_ = storedEnd();
}

// The row reads and writes through `value`, which must point to a member of this page: both
// lambdas keep the pointer for as long as the row exists.
ClickMultipleItem* SettingCustomerTipEditPage::timeRow(const QString& title, QString* value) {
  return addValueRow(
      title, [value] { return *value; },
      [this, value] {
        // Only the time of day of the answer is used. 08:05 becomes 485 minutes and goes back to
        // text through the same helper as periodTimes, so both sources write times in one format.
        Utils::showTimeInputDialog(this, 1, StringEx::toDateTime(*value), [this, value](const QDateTime& t) {
          *value = intEx::minute2time(t.time().hour() * 60 + t.time().minute());
          // The row gets its text from a lambda, so the page is built again to show the new time.
          build();
        });
      });
}

void SettingCustomerTipEditPage::yuyueTimeSetting() {
  QString start = yuyueStart_;
  QString end = yuyueEnd_;
  // Works on copies, so closing the dialog without an answer leaves the members and their prefix
  // untouched.
  start.remove(kNextDay);
  end.remove(kNextDay);
  // Counted from today's midnight, so that 24:00 is tomorrow's 00:00.
  Utils::showTimeSlotInputDialog(
      this, StringEx::toDateTime(start), StringEx::toDateTime(end),
      [this](const QDateTime& from, const QDateTime& to) {
        const QString pattern = QStringLiteral("HH:mm");
        yuyueStart_ = from.toString(pattern);
        // An end earlier in the day than the start is taken as the next day: 10:00 to 02:00 gives
        // "凌晨02:00", and 08:00 to midnight gives "凌晨00:00". Equal times get no prefix.
        yuyueEnd_ = (to.time() < from.time() ? kNextDay : QString()) + to.toString(pattern);
        build();
      },
      5);
}

void SettingCustomerTipEditPage::pickSoundFile() {
  // The picker answers through a callback, by which time the page may have been destroyed; the
  // guarded pointer turns that case into a no-op.
  QPointer<SettingCustomerTipEditPage> self(this);
  // Starts in the folder of the current file. With no file set, the folder is passed empty.
  const QString folder = wxSoundPath_.isEmpty() ? QString() : QFileInfo(wxSoundPath_).absolutePath();
  ImagePicker::pickFile(this, QStringLiteral("微信待处理预约强制提醒音效"), QStringLiteral("音频文件"),
                        {QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("amr")}, folder,
                        [self](const QString& path) {
                          if (!self) return;
                          self->wxSoundPath_ = path;
                          self->build();
                        });
}

// Rows are bound to members by address, so a change lands in the member without further code here.
// Rows that depend on a switch are created as well, and buildItems leaves them out while the
// switch is off.
void SettingCustomerTipEditPage::initRows() {
  // Fills the parts the plain choice rows share. `value` must be a member, since it outlives this
  // call inside the row.
  auto choice = [this](const QString& title, const QStringList& choices, const QString& dialogTitle, qint64* value) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    s.dialogTitle = dialogTitle;
    s.value = value;
    return s;
  };

  ruleGroup_ = addGroupRow(QStringLiteral("会员预约相关参数设置"), &ruleOpen_);
  wxEnableRow_ = addCheckRow(QStringLiteral("允许微信预约:"), &wxEnable_);
  hoursRow_ = addValueRow(
      QStringLiteral("微信可预约时间设置:"), [this]() -> QString { return yuyueStart_ + u'-' + yuyueEnd_; },
      [this] {
        yuyueTimeSetting();
      });
  QWidget* forceRow = addCheckRow(QStringLiteral("允许客户端强制预约:"), &clientForce_);
  QWidget* conflictRow = addNumberCheckRow(QStringLiteral("允许微信会员在预约存在冲突时可以继续预约:"), &forceAdd_);
  bossSmsRow_ =
      addCheckRow(QStringLiteral("是否需要在微信有新预约时发送通知短信给店主:"), &bossSmsOn_, [this](bool on) {
        // Clearing the hours makes the switch itself unnecessary on save: the hours alone are
        // stored, and 0 means off.
        if (!on) bossSmsHours_ = 0;
      });
  bossHoursRow_ =
      addNumberRow(QStringLiteral("多少小时内的新预约需要发送通知短信:"), &bossSmsHours_, QStringLiteral("小时"), 2);
  // Takes 3 as its number and a test that accepts any value above 0, unlike the conflict row
  // above, which passes neither.
  QWidget* customerRow = addNumberCheckRow(QStringLiteral("微信预约状态变更后短信通知会员:"), &customerSms_, 3,
                                           [](qint64 v) { return v > 0; });
  keepRow_ = addCheckRow(QStringLiteral("预约过期一定时间后是否对店长或收银员不可见:"), &keepOn_);
  keepHoursRow_ =
      addNumberRow(QStringLiteral("预约过期多少小时后对店长或收银员不可见:"), &keepHours_, QStringLiteral("小时"), 2);
  autoRow_ = addCheckRow(QStringLiteral("微信预约自动确认开关:"), &autoConfirm_);
  autoStartRow_ = timeRow(QStringLiteral("微信预约自动确认开始时间:"), &autoStart_);
  autoEndRow_ = timeRow(QStringLiteral("微信预约自动确认结束时间:"), &autoEnd_);
  QWidget* timesRow = addChoiceRow(choice(QStringLiteral("微信预约自动确认提醒次数:"), kConfirmTimes,
                                          QStringLiteral("微信预约自动确认提醒次数"), &confirmTimes_));
  QWidget* createRow = addCheckRow(QStringLiteral("创建预约时是否短信通知未绑定微信用户:"), &smsByCreate_);
  expireStyleRow_ = addChoiceRow(choice(QStringLiteral("微信预约到期前是否提醒用户:"), kExpireStyles,
                                        QStringLiteral("微信预约到期前是否提醒用户"), &expireStyle_));
  expireMinutesRow_ =
      addNumberRow(QStringLiteral("微信预约到期前多少分钟提醒用户:"), &expireMinutes_, QStringLiteral("分钟"), 2);
  // buildItems picks these by index: 0 forced booking, 1 conflicts, 2 members' status SMS, 3
  // confirmation reminders, 4 SMS on creation. An entry added in the middle shifts the later ones
  // there.
  ruleRows_ = {forceRow, conflictRow, customerRow, timesRow, createRow};

  reminderGroup_ = addGroupRow(QStringLiteral("会员预约提醒设置"), &reminderOpen_);
  reminderRows_ = {
      addCheckRow(QStringLiteral("预约音效提醒:"), &sound_),
      addCheckRow(QStringLiteral("预约语音提醒:"), &voice_),
      addCheckRow(QStringLiteral("预约弹窗提醒:"), &popup_),
      addNumberRow(QStringLiteral("预约提醒时间提前多少分钟:"), &remindFront_, QStringLiteral("分钟"), 2),
      addNumberRow(QStringLiteral("预约提醒时间延迟多少分钟:"), &remindAfter_, QStringLiteral("分钟"), 2),
  };
  ChoiceRowSpec sound = choice(QStringLiteral("微信待处理预约强制提醒音效类型:"), kSounds,
                               QStringLiteral("微信待处理预约强制提醒音效类型"), &wxSoundType_);
  // The last entry plays the chosen file: it is stored as -1, not as its place in the list.
  sound.changed = [this] {
    // With seven entries the last one has index 6, which is replaced by -1 before anything
    // compares or saves it.
    if (wxSoundType_ == kSounds.size() - 1) wxSoundType_ = kSoundFile;
  };
  // -1 is no position in the list, so its text is supplied by hand. The remaining values are
  // looked up in the first six entries only, which keeps a stored 6 from showing as the file
  // entry.
  sound.text = [this] {
    if (wxSoundType_ == kSoundFile) return kSounds.last();
    return choiceText(kSounds.mid(0, kSounds.size() - 1), wxSoundType_, wxSoundType_);
  };
  wxSoundRow_ = addChoiceRow(std::move(sound));
  // The path is shown as text only; the file is only ever played.
  wxSoundPathRow_ = addValueRow(
      QStringLiteral("微信待处理预约强制提醒音效路径:"), [this] { return wxSoundPath_; },
      [this] {
        pickSoundFile();
      });
  lastRows_ = {addCheckRow(QStringLiteral("微信待处理预约语音提醒:"), &wxVoice_),
               addCheckRow(QStringLiteral("微信待处理预约弹窗提醒:"), &wxPopup_),
               addChoiceRow(choice(QStringLiteral("主界面预约用户显示范围:"), kRanges,
                                   QStringLiteral("预约用户显示范围"), &showRange_))};
}

// Computed afresh from the flags, so a changed switch takes effect on the next build. The order of
// the appends is the order on the page.
SettingItems SettingCustomerTipEditPage::buildItems() {
  // A row that is switched off becomes an empty optional, and its children go with it. Closing a
  // group therefore hides nested rows even when their own switch is on.
  auto item = [](bool on, QWidget* w,
                 std::vector<std::optional<SettingItem>> childs = {}) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w, std::move(childs))) : std::nullopt;
  };
  auto sub = [&item](bool on, QWidget* w) {
    std::vector<std::optional<SettingItem>> out;
    out.push_back(item(on, w));
    return out;
  };
  const bool r = ruleOpen_;
  SettingItems out;
  out.append(SettingItem(ruleGroup_));
  out.append(item(r, wxEnableRow_));
  // Left out when GlobalInfo::wxBoss is set. yuyueStart_ and yuyueEnd_ are still loaded and
  // compared, but stay as read because nothing else edits them.
  out.append(item(r && !GlobalInfo::wxBoss, hoursRow_));
  out.append(item(r, ruleRows_[0]));
  out.append(item(r, ruleRows_[1]));
  out.append(item(r, bossSmsRow_, sub(bossSmsOn_, bossHoursRow_)));
  out.append(item(r, ruleRows_[2]));
  out.append(item(r, keepRow_, sub(keepOn_, keepHoursRow_)));
  std::vector<std::optional<SettingItem>> times;
  times.push_back(item(autoConfirm_, autoStartRow_));
  times.push_back(item(autoConfirm_, autoEndRow_));
  out.append(item(r, autoRow_, std::move(times)));
  out.append(item(r, ruleRows_[3]));
  out.append(item(r, ruleRows_[4]));
  out.append(item(r, expireStyleRow_, sub(expireStyle_ > 0, expireMinutesRow_)));

  const bool m = reminderOpen_;
  out.append(SettingItem(reminderGroup_));
  for (QWidget* w : reminderRows_) out.append(item(m, w));
  // The path row appears only while the type is the file entry; the path itself is kept when
  // another sound is chosen.
  out.append(item(m, wxSoundRow_, sub(wxSoundType_ == kSoundFile, wxSoundPathRow_)));
  for (QWidget* w : lastRows_) out.append(item(m, w));
  return out;
}

// With `check` it only answers whether something differs, without writing or sending. Without it,
// it saves and returns false on each path, so the result does not tell whether the save worked.
QCoro::Task<bool> SettingCustomerTipEditPage::saveOrUpdate(bool check) {
  // Compared with the caches as they are now, not as they were when the page opened.
  OptionChanges c;
  c.storeBool(O::ENABLE_WECHAT_RESERVATION, wxEnable_);
  c.storeBool(O::RESERVATION_ENABLE_CLIENT_FORCE, clientForce_);
  c.storeInt(O::RESERVATION_FORCE_ENABLE, forceAdd_);
  c.storeInt(O::RESERVATION_SMS_NOTIFY_BOSS, bossSmsHours_);
  c.storeInt(O::RESERVATION_SMS_NOTIFY_CHANGE, customerSms_);
  // Unticking does not clear keepHours_, so the switch is applied here: 24 hours with the box off
  // are sent as 0, while ticking it again on the open page still finds 24.
  c.storeInt(O::RESERVATION_KEEP_VALID, keepOn_ ? keepHours_ : 0);
  {
    // An end before the start lies on the next day and is kept as such (1320-1800).
    const auto cached =
        periodTimes(StoreOptionUtils::getOptionByKey(O::RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL).toString(), false);
    const qint64 s = StringEx::toIntByHHmm(autoStart_);
    const qint64 e = StringEx::toIntByHHmm(autoEnd_);
    // The page holds only times of day, so the next day is recovered by comparison: 22:00 to 06:00
    // is 1320 and 360, and 360 < 1320 makes the end 1800.
    const qint64 end = e < s ? e + kMinutesOfDay : e;
    // hourMinutes accepts hours past 23, which the cached end needs: "30:00" gives 1800 again and
    // equals the value built from the untouched page.
    const qint64 cachedStart = hourMinutes(cached.first).value_or(0);
    const qint64 cachedEnd = hourMinutes(cached.second).value_or(0);
    c.storeIfChanged(O::RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL, QStringLiteral("%1-%2").arg(s).arg(end),
                     QStringLiteral("%1-%2").arg(cachedStart).arg(cachedEnd));
  }
  c.storeBool(O::RESERVATION_AUTO_CONFIRM, autoConfirm_);
  c.storeBool(O::RESERVATION_SMS_NOFITY_UNBIND_WECHAT, smsByCreate_);
  c.storeInt(O::RESERVATION_NOTIFY_BEFORE_EXPIRED, expireMinutes_);
  c.storeInt(O::RESERVATION_NOTIFY_BEFORE_EXPIRED_STYLE, expireStyle_);
  c.storeInt(O::RESERVATION_REMIND_FORNT, remindFront_);
  c.storeInt(O::RESERVATION_REMIND_AFTER, remindAfter_);

  bool prefsDiffer = false;
  auto write = [&](const auto& pref, const auto& value) {
    // A check may stop at the first difference, but a save has to go on and write each preference
    // that differs.
    if (prefsDiffer && check) return;
    if (SpUtil::get(pref) == value) return;
    prefsDiffer = true;
    if (!check) SpUtil::set(pref, value);
  };
  // Written before any request, so these stay saved on this PC even if the server refuses the
  // options or hours.
  write(Prefs::wxAutoConfirmNotifyTimes, confirmTimes_);
  write(Prefs::subscribeSound, sound_);
  write(Prefs::subscribeVoice, voice_);
  write(Prefs::subscribePopup, popup_);
  write(Prefs::subscribeShowRange, showRange_);
  write(Prefs::wxSubscribeSoundType, wxSoundType_);
  write(Prefs::wxSubscribeSoundPath, wxSoundPath_);
  write(Prefs::wxSubscribeVoice, wxVoice_);
  write(Prefs::wxSubscribePopup, wxPopup_);

  // The hours compare as the texts the store keeps: "凌晨00:00" is sent though the store
  // says "24:00", so the store record ends up with the text the dialog wrote.
  const bool hoursDiffer = yuyueStart_ != storedStart() || yuyueEnd_ != storedEnd();
  // Leaves before the first wait, so a check never depends on the network.
  if (check) co_return prefsDiffer || !c.isEmpty() || hoursDiffer;

  QPointer<SettingCustomerTipEditPage> self(this);
  auto sending = sendChanges(std::move(c));
  bool allSaved = co_await sending;
  // After a wait the page may have been deleted. No member may be touched before this test, here
  // or after the hours request.
  if (!self) co_return false;
  // The hours go also after a refused option save.
  if (hoursDiffer) {
    // Copied before the wait, so the session store receives the texts that were sent even if the
    // fields are edited meanwhile.
    const QString start = yuyueStart_;
    const QString end = yuyueEnd_;
    auto posting = pageRequest<Json>(endpoints::kStoreUpdate.url(),
                                     Json{{"yuyueStart", toStd(start)}, {"yuyueEnd", toStd(end)}});
    const NetResult<BaseEntity<Json>> r = co_await posting;
    if (!self) co_return false;
    const bool ok = r.ok();
    // Updated only on success. storedStart and storedEnd then return the new texts, so the next
    // check finds no difference; after a failure the hours still count as changed and can be sent
    // again.
    if (ok && GlobalInfo::store) {
      GlobalInfo::store->yuyueStart = start;
      GlobalInfo::store->yuyueEnd = end;
    }
    allSaved = allSaved && ok;
  }
  // The saved message needs both requests to succeed. Options already accepted are not taken back
  // when the hours fail.
  if (allSaved) {
    auto tip = showSaved();
    co_await tip;
  }
  co_return false;
}

}  // namespace tallora
