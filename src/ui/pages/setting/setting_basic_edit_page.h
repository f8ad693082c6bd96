#pragma once

// "基础设置": the SMS balance reminder, the desktop shortcut and start with the system, how
// dates are typed and services added, the goods, recharge and service-type options, where
// payroll is booked (the boss's), and in the chain edition the colours of the staff and
// bed states. The colours are written the moment one is picked (the colour picker
// announces it); everything else waits for the save.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class ClickMultipleItem;
class DrawerItem;

class SettingBasicEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingBasicEditPage(const SettingBaseRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("基础设置"); }
  QString key() const override { return QStringLiteral("SettingBasicEditPage"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // Starts editing colour row `row` (0 to 7): the text or background menu, then the picker.
  void updateColor(int row);
  // Stores `argb` for the row and kind being edited, at once.
  void setColor(quint32 argb);
  // The colour row's [r,g,b] JSON text.
  static QString getRgbList(quint32 argb);
  const QList<ClickMultipleItem*>& colorRows() const { return colorRows_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  void paintColorRows();

  qint64 smsRemind_ = 15;
  bool autoStart_ = false;
  qint64 addItemGuided_ = 1;
  qint64 addItemMethod_ = 0;
  bool goods_ = false;
  bool rechargeConfirm_ = true;
  bool serviceFlag_ = false;
  bool consumer_ = false;
  qint64 dateMode_ = 0;
  qint64 payroll_ = 0;
  bool open_[4] = {true, true, true, true};
  int editingRow_ = 0;
  bool editingBackground_ = false;

  QList<DrawerItem*> groups_;
  QWidget* smsRow_ = nullptr;
  QList<QWidget*> functionRows_;  // rows 4 to 13 but 12
  QWidget* payrollRow_ = nullptr;
  QList<ClickMultipleItem*> colorRows_;
};

}  // namespace tallora
