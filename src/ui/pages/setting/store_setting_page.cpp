#include "ui/pages/setting/store_setting_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QString withoutSlash(const QString& route) { return route.startsWith(u'/') ? route.mid(1) : route; }

}  // namespace

QString storeSettingRoute(const QString& route) { return route + QStringLiteral("?from=StoreSetting"); }

// Listed when the page opens from the hub: the hub's own rights for it (the route use that
// names the hub as the opener), so that no row answers "无此权限".
bool StoreSettingEntry::allowed() const { return RouteTable::mayOpen(storeSettingRoute(route)); }

const QList<StoreSettingEntry>& storeSettingEntries() {
  static const QList<StoreSettingEntry> entries = {
      {0, QStringLiteral("会员有效期相关设置"), SettingCustomerValidRoute::path},
      {9, QStringLiteral("会员操作相关设置"), SettingCustomerOperationRoute::path},
      {10, QStringLiteral("会员通知相关设置"), SettingCustomerNotifyRoute::path},
      {11, QStringLiteral("会员预约设置"), SettingCustomerTipRoute::path},
      {8, QStringLiteral("微信相关设置"), SettingWxRoute::path},
      {1, QStringLiteral("工单相关设置"), SettingWorkOrderRoute::path},
      {2, QStringLiteral("打印相关设置"), SettingPrinterRoute::path},
      {3, QStringLiteral("语音相关设置"), SettingVoiceRoute::path},
      {14, QStringLiteral("联动模式设置"), RemoteSettingRoute::path},
      {4, QStringLiteral("基础设置"), SettingBaseRoute::path},
      {7, QStringLiteral("显示设置"), SettingDisplayRoute::path},
      {6, QStringLiteral("快捷键设置"), SettingKeyCodeRoute::path},
  };
  return entries;
}

QList<ObjectItemEntity> storeSettingItems() {
  QList<ObjectItemEntity> out;
  for (const StoreSettingEntry& e : storeSettingEntries())
    if (e.allowed()) out.append(ObjectItemEntity(e.id, e.title));
  return out;
}

bool storeSettingRouteAllowed(const QString& route) {
  const QString path = withoutSlash(Router::pathOf(route));
  for (const StoreSettingEntry& e : storeSettingEntries())
    if (e.route == path) return e.allowed();
  return true;
}

StoreSettingPage::StoreSettingPage(QWidget* parent) : BasePage(parent) {
  // Built once: rights that change while the hub is open count the next time it opens.
  items_ = storeSettingItems();
  MyAppBar::Options bar;
  bar.title = QStringLiteral("店内设置");
  auto* appBar = new MyAppBar(bar);
  QList<QWidget*> views;
  for (const ObjectItemEntity& item : items_) {
    ClickItem::Options o;
    auto* row = new ClickItem(item.item.value_or(QString()), QString(), [this, item] { onTapEdit(item); }, o);
    rows_.append(row);
    views.append(row);
  }
  auto* scroll = new MyScrollView(views);
  BaseScaffold::Options so;
  so.appBar = appBar;
  auto* scaffold = new BaseScaffold(scroll, so);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(scaffold);
}

BasePresenter* StoreSettingPage::createPresenter() { return new BasePagePresenter(); }

void StoreSettingPage::onTapEdit(const ObjectItemEntity& item) {
  for (const StoreSettingEntry& e : storeSettingEntries()) {
    if (item.id && e.id == *item.id) {
      NavigatorUtils::push(this, storeSettingRoute(e.route));
      return;
    }
  }
}

QWidget* settingOptionRefused(const QString& route) {
  if (storeSettingRouteAllowed(route)) return nullptr;
  Toast::show(QStringLiteral("无此权限"));
  return new NoSettingRightPage();
}

NoSettingRightPage::NoSettingRightPage(QWidget* parent) : QWidget(parent) {
  MyAppBar::Options bar;
  bar.title = QStringLiteral("无此权限");
  auto* label = new QLabel(QStringLiteral("无此权限"));
  Spoken::plain(label);
  label->setAlignment(Qt::AlignCenter);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(bar);
  auto* scaffold = new BaseScaffold(label, so);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(scaffold);
}

}  // namespace tallora
