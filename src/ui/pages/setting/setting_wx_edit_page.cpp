#include "ui/pages/setting/setting_wx_edit_page.h"

#include "core/endpoints/account/wx_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/prefs/notice_prefs.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

const QString kAliasStoreKey = QStringLiteral("mp_alias_store");

}  // namespace

SettingWxEditPage::SettingWxEditPage(const SettingWxRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingWxEditPage::initValues() {
  record_ = GlobalInfo::wxBoss;
  aliasStore_ = BossOptionUtils::getOptionBoolByKey(kAliasStoreKey);
  member_ = record_ ? record_->member.value_or(false) : false;
  welcome_ = record_ ? record_->welcome.value_or(QString()) : QString();
  showService_ = record_ ? record_->showService.value_or(false) : false;
  kfSound_ = SpUtil::get(Prefs::wxKfSound);
  kfVoice_ = SpUtil::get(Prefs::wxKfVoice);
  kfPopup_ = SpUtil::get(Prefs::wxKfPopup);
}

void SettingWxEditPage::editWelcome() {
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("微信欢迎语设置"), QStringLiteral("请填写微信欢迎语…"), welcome_,
      [this](const QVariant& r) {
        // Leaving the input page without a text changes nothing.
        if (r.metaType() != QMetaType::fromType<QString>()) return;
        welcome_ = r.toString();
        build();
      },
      255);
}

void SettingWxEditPage::initRows() {
  auto opens = [this](auto route) {
    return [this, route] {
      pushRoute(this, route);
    };
  };
  auto clickToSet = [] { return QStringLiteral("点击设置"); };
  accountGroup_ = addGroupRow(QStringLiteral("微信公众号相关设置"), &accountOpen_);
  accountRows_ = {addCheckRow(QStringLiteral("微信公众号是否显示合作店信息:"), &aliasStore_),
                  addCheckRow(QStringLiteral("是否允许微信创建会员:"), &member_),
                  addValueRow(
                      QStringLiteral("微信欢迎语设置:"), [this] { return welcome_; },
                      [this] {
                        editWelcome();
                      }),
                  addValueRow(QStringLiteral("自动回复设置:"), clickToSet, opens(SettingWxAutoReplyRoute{})),
                  addValueRow(QStringLiteral("微信公众号菜单管理:"), clickToSet, opens(SettingWxMenuMainRoute{}))};
  noticeGroup_ = addGroupRow(QStringLiteral("微信客服消息提示设置"), &noticeOpen_);
  noticeRows_ = {addCheckRow(QStringLiteral("音效提醒:"), &kfSound_),
                 addCheckRow(QStringLiteral("语音提醒:"), &kfVoice_),
                 addCheckRow(QStringLiteral("弹窗提醒:"), &kfPopup_)};
}

SettingItems SettingWxEditPage::buildItems() {
  auto item = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  const bool present = record_.has_value();
  SettingItems out;
  out.append(item(present, accountGroup_));
  for (QWidget* w : accountRows_) out.append(item(present && accountOpen_, w));
  std::vector<std::optional<SettingItem>> notices;
  for (QWidget* w : noticeRows_) notices.push_back(item(noticeOpen_, w));
  out.append(SettingItem(noticeGroup_, std::move(notices)));
  return out;
}

QCoro::Task<bool> SettingWxEditPage::postAccount(WxBossEntity edited) {
  Json form = Json::object();
  form["service"] = edited.showService.value_or(false);
  form["member"] = edited.member.value_or(false);
  form["welcome"] = toStd(edited.welcome.value_or(QString()));
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto posting = pageRequest<Json>(endpoints::account::kWxSetoption.url(), std::move(form), std::move(o));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  // The session keeps the account's old values unless the server took the new ones.
  if (r.ok()) GlobalInfo::wxBoss = edited;
  co_return r.ok();
}

QCoro::Task<bool> SettingWxEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  c.bossBool(kAliasStoreKey, aliasStore_);

  bool differs = false;
  auto write = [&](const auto& pref, bool value) {
    if (differs && check) return;
    if (SpUtil::get(pref) == value) return;
    differs = true;
    if (!check) SpUtil::set(pref, value);
  };
  write(Prefs::wxKfSound, kfSound_);
  write(Prefs::wxKfVoice, kfVoice_);
  write(Prefs::wxKfPopup, kfPopup_);
  if (check && differs) co_return true;

  // A copy of the session's record with the page's values; the flag that has no row goes
  // back as it was read.
  std::optional<WxBossEntity> edited = record_ ? GlobalInfo::wxBoss : std::nullopt;
  bool accountChanged = false;
  if (edited) {
    accountChanged = edited->member.value_or(false) != member_ || edited->welcome.value_or(QString()) != welcome_ ||
                     edited->showService.value_or(false) != showService_;
    edited->member = member_;
    edited->welcome = welcome_;
    edited->showService = showService_;
  }
  if (check) co_return accountChanged || !c.isEmpty();

  QPointer<SettingWxEditPage> self(this);
  bool allSaved = true;
  if (accountChanged) {
    auto posting = postAccount(*edited);
    const bool ok = co_await posting;
    if (!self) co_return false;
    allSaved = ok;
  }
  // The chain option goes also after a refused account save.
  auto sending = sendChanges(std::move(c));
  const bool sent = co_await sending;
  if (!self) co_return false;
  if (allSaved && sent) {
    auto tip = showSaved();
    co_await tip;
  }
  co_return false;
}

}  // namespace tallora
