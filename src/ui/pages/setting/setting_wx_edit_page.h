#pragma once

// "微信相关设置": the store's WeChat official account (whether it shows the partner stores,
// whether followers may become members, its welcome text, the ways to its auto replies and
// menus) and how this PC signals new WeChat customer-service messages. The account's
// settings live on the account server; the partner-store flag is a chain option; the
// signals are this PC's preferences.

#include "core/entity/zelra/wx_boss_entity.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class DrawerItem;

class SettingWxEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingWxEditPage(const SettingWxRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("微信相关设置"); }
  QString key() const override { return QStringLiteral("setting_wx_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  const QString& welcome() const { return welcome_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  void editWelcome();
  QCoro::Task<bool> postAccount(WxBossEntity edited);

  // The session's official-account record as the page edits it; none without one.
  std::optional<WxBossEntity> record_;
  bool aliasStore_ = false;
  bool member_ = false;
  QString welcome_;
  bool showService_ = false;  // no row: sent back as read
  bool kfSound_ = false;
  bool kfVoice_ = false;
  bool kfPopup_ = false;
  bool accountOpen_ = true;
  bool noticeOpen_ = true;

  DrawerItem* accountGroup_ = nullptr;
  DrawerItem* noticeGroup_ = nullptr;
  QList<QWidget*> accountRows_;
  QList<QWidget*> noticeRows_;
};

}  // namespace tallora
