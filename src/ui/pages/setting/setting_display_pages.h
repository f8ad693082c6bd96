#pragma once

// "显示设置" ("SettingDisplayMain"): the display editors, the theme, and the client's text
// size and weight, which apply at once. "SettingDisplayEdit?type=<mode>": which elements a
// part of the client shows, one local preference per mode: 0 the main window's buttons, 1
// the member information, 2 the new-member window's controls, 3 the phone-size home
// buttons and their order, 4 the home page's lists. Nothing here talks to the server.

#include <QList>
#include <QMap>
#include <QStringList>
#include <deque>

#include "core/entity/json.h"
#include "core/enums/setting.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class SettingDisplayMainPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingDisplayMainPage(const SettingDisplayRoute& route = {}, QWidget* parent = nullptr);
  QString title() const override { return QStringLiteral("显示设置"); }
  QString key() const override { return QStringLiteral("setting_display_main_page"); }
  SettingItems buildItems() override;
  // Every row stores at once: nothing is left to save.
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  static const QStringList& sizeNames();

 protected:
  void initValues() override;
  void initRows() override;

 private:
  void setScale();
  void toggleBold();

  qint64 scale_ = 1;
  bool bold_ = false;
  QList<QWidget*> editorRows_;
  QList<QWidget*> commonRows_;
};

class SettingDisplayEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingDisplayEditPage(SettingDisplayEditRoute route, QWidget* parent = nullptr);
  QString title() const override;
  QString key() const override { return QStringLiteral("setting_display_edit_page"); }
  SettingItems buildItems() override;
  // check: whether anything was changed; else the mode's preference is written, "保存成功".
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  int mode() const { return mode_; }
  bool changed() const { return changed_; }
  // The item names of the mode, in list order (mode 3: the current order).
  QStringList names() const;
  // Whether the item is shown: its entry, else its default.
  bool shown(const QString& name) const;
  // The menu of a phone row (mode 3), and the choice made there.
  QStringList phoneMenu(int index) const;
  void applyPhoneChoice(int index, const QString& choice);

 protected:
  void initValues() override;
  void initRows() override;

 private:
  struct Item {
    QString name;
    QString title;
    bool byDefault = true;
    bool value = true;  // what the box shows
    QWidget* row = nullptr;
  };
  Item* item(const QString& name);
  const Item* item(const QString& name) const;
  void openPhoneMenu(const QString& name);

  int mode_;
  bool changed_ = false;
  std::deque<Item> items_;  // rows keep pointers into it
  Json map_ = Json::object();
  QList<PhoneMainDisplayEnum> order_;
  QWidget* intro_ = nullptr;
};

}  // namespace tallora
