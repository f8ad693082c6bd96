#pragma once

// "联动模式设置": whether the phone app may reach this PC through the relay and use its card
// input, password entry and receipt printer. The choice is this PC's preference; leaving
// the page keeps it without asking, and only "保存" switches the link at once.
//
// "其他设置" is the older page of the same switch over a preference nothing else reads; it
// is reachable by its route only.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class CheckBoxButton;
class DrawerItem;

class SettingRemoteEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingRemoteEditPage(const RemoteSettingRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("联动模式设置"); }
  QString key() const override { return QStringLiteral("SettingRemoteEditPage"); }
  SettingItems buildItems() override;
  // Stores a changed choice in both passes and never reports a change, so leaving asks
  // nothing; the save pass then opens or closes the link as the choice says.
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  static QString explanation();
  CheckBoxButton* box() const { return box_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  bool enabled_ = false;
  QWidget* column_ = nullptr;
  CheckBoxButton* box_ = nullptr;
};

class SettingOtherEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingOtherEditPage(const SettingOtherRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("其他设置"); }
  QString key() const override { return QStringLiteral("setting_other_edit_page"); }
  SettingItems buildItems() override;
  // No leave guard: the check pass reports nothing; "保存" writes what changed.
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  static QString explanation();

 protected:
  void initValues() override;
  void initRows() override;

 private:
  bool allowed_ = false;
  bool open_ = true;
  bool linkage_ = false;
  bool linkageShow_ = false;
  DrawerItem* group_ = nullptr;
  QWidget* text_ = nullptr;
  QWidget* box_ = nullptr;
};

}  // namespace tallora
