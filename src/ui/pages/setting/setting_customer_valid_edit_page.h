#pragma once

// "会员相关设置": what happens once a member card has expired, per kind of card: whether
// the member may still consume or recharge, how a recharge or extension moves the validity
// date, and whether a change of card type keeps it. All values are store options.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class SettingCustomerValidEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingCustomerValidEditPage(const SettingCustomerValidRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("会员相关设置"); }
  QString key() const override { return QStringLiteral("setting_customer_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The choice lists; each stored value is the index of its text in the row's list.
  static const QStringList& expiredConsumeChoices();        // stored-value and discount cards
  static const QStringList& equityExpiredConsumeChoices();  // equity cards
  static const QStringList& expiredChargeChoices();         // every card kind
  static const QStringList& validityPolicyChoices();        // every card kind
  static const QStringList& timeCardExpiredConsumeChoices();
  static const QStringList& onceCardExpiredConsumeChoices();

 protected:
  void initValues() override;
  void initRows() override;

 private:
  struct Row {
    ZELKIOption option;
    QString title;
    const QStringList* choices;  // none: the check box
    QString dialogTitle;
  };
  static const QList<Row>& rowTable();

  QList<qint64> values_;  // one per row; row 4 holds 0 or 1
  bool keepExpiry_ = false;
  QList<QWidget*> rows_;
};

}  // namespace tallora
