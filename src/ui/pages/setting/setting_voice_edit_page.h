#pragma once

// "语音相关设置": whether this PC speaks, with which voice, the speech parameters, what a
// recharge or checkout announcement includes, and how a checkout ends. All values are local
// preferences; saving them makes the announcer and the speech take them at once.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class DrawerItem;

class SettingVoiceEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingVoiceEditPage(const SettingVoiceRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("语音相关设置"); }
  QString key() const override { return QStringLiteral("setting_voice_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // A number input's text as a value 0 to 100; none when it is no whole number.
  static std::optional<qint64> clampedPercent(const QString& text);

  DrawerItem* parameterGroup() const { return parameterGroup_; }
  DrawerItem* infoGroup() const { return infoGroup_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  QWidget* numberRow(const QString& title, qint64* value);
  void pickFile();

  bool open_ = true;
  qint64 type_ = 2;
  qint64 person_ = 0;
  qint64 speed_ = 50;
  qint64 volume_ = 100;
  qint64 pitch_ = 50;
  qint64 realVolume_ = 50;
  bool balance_ = true;
  bool validity_ = true;
  bool points_ = true;
  qint64 ending_ = 1;
  QString content_;
  QString file_;
  bool parameterOpen_ = true;
  bool infoOpen_ = true;

  DrawerItem* parameterGroup_ = nullptr;
  DrawerItem* infoGroup_ = nullptr;
  QWidget* openRow_ = nullptr;
  QWidget* typeRow_ = nullptr;
  QList<QWidget*> ttsRows_;
  QWidget* realVolumeRow_ = nullptr;
  QList<QWidget*> infoRows_;
  QWidget* endingRow_ = nullptr;
  QWidget* contentRow_ = nullptr;
  QWidget* fileRow_ = nullptr;
};

}  // namespace tallora
