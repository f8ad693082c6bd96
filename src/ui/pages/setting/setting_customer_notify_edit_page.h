#pragma once

// "会员通知消息设置": how members hear of their business with the store (SMS and WeChat
// messages after consumption, recharge, transfer and corrections) and the card-expiry
// reminders and birthday greetings the server sends. Store options and operator options.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class SettingCustomerNotifyEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingCustomerNotifyEditPage(const SettingCustomerNotifyRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("会员通知消息设置"); }
  QString key() const override { return QStringLiteral("setting_customer_notify_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The tip shown before a reminder or greeting switch goes on.
  static QString sendingTip();
  // The 24 greeting times: "当天8点" … "当天19点", "前一天8点" … "前一天19点".
  static const QStringList& birthdayTimes();
  // A stored greeting time as an index into birthdayTimes(); -1 when it has no label.
  static int birthdayIndexOf(qint64 stored);
  // The stored code of an index: 8 to 19, -8 to -19, 255 for none.
  static qint64 birthdayCodeOf(int index);

  CheckBoxButton* expirySwitch() const { return expirySwitch_; }
  CheckBoxButton* birthdaySwitch() const { return birthdaySwitch_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  struct StoreValue {
    ZELKIOption option;
    bool isBool;
    qint64 value = 0;
    bool on = false;
  };
  QWidget* storeRow(int index, const QString& title, const QString& dialogTitle);
  QCoro::Task<bool> confirmSwitch(bool current);

  QList<StoreValue> store_;
  bool wxShowName_ = false;
  qint64 validDays_ = 0;
  qint64 expireType_ = 0;
  qint64 birthdayIndex_ = -1;
  qint64 birthdayType_ = 0;
  bool expiryOn_ = false;
  bool birthdayOn_ = false;

  QList<QWidget*> rows_;  // rows 1 to 15
  CheckBoxButton* expirySwitch_ = nullptr;
  CheckBoxButton* birthdaySwitch_ = nullptr;
  QWidget* validDaysRow_ = nullptr;
  QWidget* expireTypeRow_ = nullptr;
  QWidget* birthdayTimeRow_ = nullptr;
  QWidget* birthdayTypeRow_ = nullptr;
};

}  // namespace tallora
