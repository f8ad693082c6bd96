#pragma once

// "快捷键设置": the minimise and quick-search hot keys, the Ctrl+S/E/Z switches of the edit
// pages, and one key per function (F1–F12, Ctrl+0–Ctrl+9 or none; a key serves at most one
// function). Everything is stored on this PC, by the save and by leaving the page alike,
// and the main frames then rebuild their quick buttons and function keys.

#include <QList>
#include <vector>

#include "core/enums/key_code_function.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class ClickMultipleItem;
class DrawerItem;
class MyButton;

class SettingKeyCodeEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingKeyCodeEditPage(const SettingKeyCodeRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("快捷键设置"); }
  QString key() const override { return QStringLiteral("setting_keycode_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // Stores the function's key, clearing (page and preference) every other function on it.
  void saveFunctionKey(KeyCodeFunction function, qint64 keyIndex);
  // Stores the two hot keys (registering a changed one again) and the three switches.
  void saveHotKey();
  // "恢复默认": asks, then resets the page and stores it at once.
  QCoro::Task<> recovery();
  qint64 keyOf(KeyCodeFunction function) const { return keys_.at(enumIndex(function)); }
  MyButton* recoveryButton() const { return recovery_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  void resetValues();

  qint64 miniKey_ = 0;
  qint64 searchKey_ = 0;
  bool save_ = true;
  bool edit_ = true;
  bool delete_ = true;
  std::vector<qint64> keys_;  // by function, in table order; sized once, rows point into it
  bool open_[2] = {true, true};
  QList<DrawerItem*> groups_;
  QList<QWidget*> hotRows_;
  QList<ClickMultipleItem*> functionRows_;
  MyButton* recovery_ = nullptr;
  bool restoring_ = false;
};

}  // namespace tallora
