#include "ui/pages/setting/setting_remote_edit_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/utils/prefs/home_prefs.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/spoken.h"

namespace tallora {

namespace {

// A linkageText the reader reads as it is.
QLabel* linkageText(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  Spoken::plain(l);
  l->setWordWrap(true);
  l->setContentsMargins(16, 12, 16, 12);
  l->setFocusPolicy(Qt::TabFocus);
  l->setAccessibleName(text);
  return l;
}

}  // namespace

// ---- linked mode ----

SettingRemoteEditPage::SettingRemoteEditPage(const RemoteSettingRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

QString SettingRemoteEditPage::explanation() {
  return QStringLiteral(
      "联动模式是指Tallora通用版手机端和电脑端联合起来一起完成某项操作的一种操作模式。此模式通常通常用于老板不在店内，"
      "而店内又暂时无人会操作电脑上Tallora软件的情况下，老板可以通过此模式来远程控制电脑以完成客户在店内刷卡、输入密码、"
      "打印小票的操作！");
}

void SettingRemoteEditPage::initValues() { enabled_ = SpUtil::get(Prefs::linkageEnable); }

void SettingRemoteEditPage::initRows() {
  column_ = new QWidget(rowsHost());
  auto* lay = new QVBoxLayout(column_);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(linkageText(explanation(), column_));
  box_ = addCheckRow(QStringLiteral("是否启用联动模式，允许手机端远程连接此电脑:"), &enabled_);
  box_->setParent(column_);
  lay->addWidget(box_);
}

SettingItems SettingRemoteEditPage::buildItems() { return {SettingItem(column_)}; }

QCoro::Task<bool> SettingRemoteEditPage::saveOrUpdate(bool check) {
  if (SpUtil::get(Prefs::linkageEnable) != enabled_) SpUtil::set(Prefs::linkageEnable, enabled_);
  if (check) co_return false;  // the link follows the stored choice at the next store load
  hooks::run(sessionHooks().openOrCloseRemote);
  auto tip = showSaved();
  co_await tip;
  co_return false;
}

// ---- other settings ----

SettingOtherEditPage::SettingOtherEditPage(const SettingOtherRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

QString SettingOtherEditPage::explanation() {
  return QStringLiteral(
      "联动模式是QuorvathTallora手机端与电脑端联合起来一起完成某项操作的一种操作模式。此模式通常用在当老板不在店内，"
      "而店内又暂时无人会操作电脑上Tallora软件的情况下，老板此时可以通过此模式来远程控制电脑以完成客户在店内刷卡，"
      "输入密码和打印小票的操作！");
}

void SettingOtherEditPage::initValues() {
  allowed_ = GlobalInfo::hasAuth(AllAuth::slinkage);
  linkage_ = SpUtil::get(Prefs::linkageOther);
  linkageShow_ = SpUtil::get(Prefs::linkageOtherShow);
}

void SettingOtherEditPage::initRows() {
  group_ = addGroupRow(QStringLiteral("联动模式设置"), &open_);
  text_ = linkageText(explanation(), rowsHost());
  box_ = addCheckRow(QStringLiteral("启用联动模式，允许手机端远程连接此电脑:"), &linkage_);
}

SettingItems SettingOtherEditPage::buildItems() {
  if (!allowed_) return {};
  SettingItems out;
  out.append(SettingItem(group_));
  out.append(open_ ? std::optional<SettingItem>(SettingItem(text_)) : std::nullopt);
  out.append(SettingItem(box_));
  return out;
}

QCoro::Task<bool> SettingOtherEditPage::saveOrUpdate(bool check) {
  if (check) co_return false;
  if (SpUtil::get(Prefs::linkageOther) != linkage_) SpUtil::set(Prefs::linkageOther, linkage_);
  if (SpUtil::get(Prefs::linkageOtherShow) != linkageShow_) SpUtil::set(Prefs::linkageOtherShow, linkageShow_);
  auto tip = showSaved();
  co_await tip;
  co_return false;
}

}  // namespace tallora
