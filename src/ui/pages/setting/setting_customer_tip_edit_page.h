#pragma once

// "会员预约设置": how members book, through WeChat and at the desk: the WeChat booking hours,
// conflicts, the owner's and the members' notices, automatic confirmation, how long expired
// bookings stay visible, and how this PC reminds the front desk. The booking rules are store
// options, the hours two fields of the store record, the reminders this PC's preferences.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class DrawerItem;

class SettingCustomerTipEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingCustomerTipEditPage(const SettingCustomerTipRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("会员预约设置"); }
  QString key() const override { return QStringLiteral("setting_customer_tip_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The WeChat booking hours in the time-slot dialog.
  void yuyueTimeSetting();

  // A stored automatic-confirmation period ("start-end", minutes of the day) as the two
  // times the page shows; `nextDay` false keeps an end past midnight as 24:00 and later.
  static QPair<QString, QString> periodTimes(const QString& stored, bool nextDay = true);

  const QString& yuyueStart() const { return yuyueStart_; }
  const QString& yuyueEnd() const { return yuyueEnd_; }
  DrawerItem* ruleGroup() const { return ruleGroup_; }
  DrawerItem* reminderGroup() const { return reminderGroup_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  ClickMultipleItem* timeRow(const QString& title, QString* value);
  void pickSoundFile();
  // The session store's hours, with the defaults of a store that never set them.
  static QString storedStart();
  static QString storedEnd();

  // Booking rules (store options).
  bool wxEnable_ = true;
  bool clientForce_ = true;
  qint64 forceAdd_ = 0;
  bool bossSmsOn_ = false;
  qint64 bossSmsHours_ = 0;
  qint64 customerSms_ = 0;
  bool keepOn_ = false;
  qint64 keepHours_ = 0;
  bool autoConfirm_ = false;
  QString autoStart_;
  QString autoEnd_;
  bool smsByCreate_ = false;
  qint64 expireStyle_ = 0;
  qint64 expireMinutes_ = 0;
  qint64 remindFront_ = 30;
  qint64 remindAfter_ = 30;
  // This PC's reminders (preferences).
  qint64 confirmTimes_ = 0;
  bool sound_ = false;
  bool voice_ = false;
  bool popup_ = false;
  qint64 wxSoundType_ = 0;
  QString wxSoundPath_;
  bool wxVoice_ = false;
  bool wxPopup_ = false;
  qint64 showRange_ = 0;
  // The WeChat booking hours of the store record.
  QString yuyueStart_;
  QString yuyueEnd_;

  bool ruleOpen_ = true;
  bool reminderOpen_ = true;

  DrawerItem* ruleGroup_ = nullptr;
  DrawerItem* reminderGroup_ = nullptr;
  QWidget* wxEnableRow_ = nullptr;
  ClickMultipleItem* hoursRow_ = nullptr;
  QList<QWidget*> ruleRows_;  // rows 4 to 12, in order
  QWidget* bossSmsRow_ = nullptr;
  QWidget* bossHoursRow_ = nullptr;
  QWidget* keepRow_ = nullptr;
  QWidget* keepHoursRow_ = nullptr;
  QWidget* autoRow_ = nullptr;
  QWidget* autoStartRow_ = nullptr;
  QWidget* autoEndRow_ = nullptr;
  QWidget* expireStyleRow_ = nullptr;
  QWidget* expireMinutesRow_ = nullptr;
  QList<QWidget*> reminderRows_;  // rows 14 to 18
  QWidget* wxSoundRow_ = nullptr;
  ClickMultipleItem* wxSoundPathRow_ = nullptr;
  QList<QWidget*> lastRows_;  // rows 20 to 22
};

}  // namespace tallora
