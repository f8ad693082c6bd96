/*
 * Shows the session's cached offers as a list and offers a second page for enabling several at
 * once. Both pages share one presenter, which fills them from GlobalInfo::discounts without a
 * request and posts the batch enabling. The list opens the editor with the ids of the enabled
 * offers, and applies its result or an EventActivityInfo to the matching row. On the enabling page
 * a tick is just the row's enable flag; confirm sends the ticked ids, then either updates the
 * cache and closes or puts the ticks back.
 */
#include "ui/pages/offer/offer_activity_main_page.h"

#include <QPointer>
#include <QStringList>

#include "core/endpoints/offer_endpoints.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/global_offers.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// Tests the right and, when it is missing, also tells the user, so callers simply return on false
// and show nothing more.
bool offerRightOrTell() {
  if (GlobalInfo::hasAuth(AllAuth::dam)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// ---- presenter ----

void OfferActivityPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  // Remembers which offers are enabled at load time; confirm returns to this set when its request
  // fails. The sort must come before discounts is read, so that the rows carry the order it
  // leaves.
  enabledIds = GlobalOffers::enabledIds();
  GlobalOffers::sortEnabledFirst();
  BaseEntity<StoreOfferActivityEntity> e;
  // The cached offers are wrapped like a successful server answer, so they pass through the same
  // loadData as a real one. The page number plays no part, since the whole list is given at once.
  e.code = 200;
  e.result = QString();
  e.items = GlobalInfo::discounts;
  loadData(e);
}

// Has three outcomes: true for success, false for a failure, and no value when the request was
// cancelled. The caller must test for the empty case first, because it means the page should not
// be touched.
QCoro::Task<std::optional<bool>> OfferActivityPagePresenter::updateEnable(QList<qint64> ids) {
  Json form = Json::object();
  form["enable"] = "true";
  form["ids"] = offer_form::idsJson(ids).toStdString();
  auto enabling = pageRequest<Json>(endpoints::kOfferBatchenable.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await enabling;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return std::nullopt;
  co_return r.ok();
}

// ---- the list ----

OfferActivityMainPage::OfferActivityMainPage(QWidget* parent) : BaseMainPageState(parent) {}

BasePresenter* OfferActivityMainPage::createPresenter() { return new OfferActivityPagePresenter(); }

QString OfferActivityMainPage::getTitle() { return QStringLiteral("时间段优惠"); }

QString OfferActivityMainPage::getMenuTitle() {
  return GlobalInfo::role == RoleEnum::ACCOUNTING ? QString() : QStringLiteral("菜单");
}

EditRoute OfferActivityMainPage::getEditRoute() { return OfferActivityEditRoute{}; }

QWidget* OfferActivityMainPage::createBuildItem(int index) {
  const StoreOfferActivityEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.showImg = true;
  o.item = row;
  // The tap handler keeps its own copy of the offer, because the row pointer belongs to the list
  // and may no longer be valid when the tap comes.
  const StoreOfferActivityEntity copy = *row;
  o.onTapMenu = [this, copy, index] {
    if (mounted()) onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

void OfferActivityMainPage::initEventBus() {
  // Finds the row by id, not by position, and puts a changed copy in its place through replace.
  // Unknown ids are ignored, as are events that arrive before the list has rows.
  listen<EventActivityInfo>([this](const EventActivityInfo& e) {
    if (!provider.items) return;
    ListRows<StoreOfferActivityEntity>& rows = *provider.items;
    for (int i = 0; i < rows.size(); ++i) {
      if (rows[i].id.value_or(0) != e.id) continue;
      StoreOfferActivityEntity changed = rows[i];
      changed.enable = e.enable;
      rows.replace(i, changed);
      return;
    }
  });
}

QString OfferActivityMainPage::helpText() {
  static const QStringList lines = {
      QStringLiteral("时间段优惠，可以灵活的设置如：每周的会员日，每年的店庆日，或者是每周的优惠活动。"),
      QStringLiteral("可以帮助您快速的管理和设置优惠时间段添加优惠活动："),
      QStringLiteral("1、活动名称：设置优惠活动的名称"),
      QStringLiteral("2、活动描述：设置活动的说明信息"),
      QStringLiteral("3、允许微信上展示活动信息：设置是否在微信的店铺上面展示该活动描述，如勾选则在微信店铺中的顶部轮播图下面以滚动的形式展示活动描述中的内容。"),
      QStringLiteral("4、时间段规则类型，现在支持两种时间类型的设置"),
      QStringLiteral("4.1、“每周指定日期享受优惠”，选择此类型后有七个复选框选择，可以设置一周内的某天或每一天参与活动"),
      QStringLiteral("4.2、“每年指定时间段享受优惠”，选择此类型后可以设置一天（如：开始日期：4月1号，结束日期：4月1号），也可以设置一段时间内都可以享受优惠（如：开始时间：4月1号，结束时间：4月30号），在此时间段内都可以享受到优惠。"),
      QStringLiteral("5、开始时间和结束时间设置，在这里可以设置几点到几点可以享受优惠（如：8点30分到10点30分），在设置的日期内每天的这个时间段都可以享受到优惠。"),
      QStringLiteral("6、添加优惠规则，在此界面可以选择要参与活动的服务类型"),
      QStringLiteral("6.1、服务项目：选择参与活动的服务，可以选择”所有服务项目“，也可以选择哪一个服务参与活动"),
      QStringLiteral("6.2、会员卡类型：选择参与活动的会员类型，可以选择所有会员、或所有顾客（包括非会员）都参与，也可以选择某个会员类型参与活动。"),
      QStringLiteral("6.3、”配置指定消费价格“默认为不选中，可以设置使用折扣率还是金额"),
      QStringLiteral("6.4、不选中时可以配置服务的折扣率，设置服务打几折（如：在编辑框内输入90，则为服务打九折），如果选中则配置服务结账时的金额（如：在编辑框内输入90，则在结账时服务金额就是90元）"),
      QStringLiteral("7、批量添加优惠规则，可以选择指定的会员和指定的服务参与优惠活动，"),
      QStringLiteral("8、添加完规则后就可以选择是否启用当前设置的规则（注：同时只能有一个活动规则被启用，如果选择启用其他规则，当前使用的规则将自动关闭）"),
  };
  return lines.join(QStringLiteral("\n  "));
}

void OfferActivityMainPage::onTapAdd() {
  if (!offerRightOrTell()) return;
  ListSelectOptions o;
  o.search = false;
  QList<ObjectItemEntity> rows;
  const QStringList texts = {QStringLiteral("添加优惠规则"), QStringLiteral("批量启用优惠规则"), QStringLiteral("规则说明")};
  for (int i = 0; i < texts.size(); ++i) {
    ObjectItemEntity r(i, texts[i]);
    r.entity = qint64(i);
    rows.append(r);
  }
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("操作菜单"), rows,
      [this](std::optional<qint64> v) {
        if (!v) return;
        if (*v == 0) {
          openEditRoute(addRoute(), PageMode::kAdd, QVariant(), [this](const QVariant& result) {
            if (mounted()) onAddResult(result);
          });
        } else if (*v == 1) {
          // Reloads when the enabling page is done. A successful confirm has changed the cache by
          // then, so reading it again brings the new states and order into this list.
          pushRoute(this, OfferActivityEnableMainRoute{}, {}, [this] { whileOpen(this, onBaseRefresh()); });
        } else if (*v == 2) {
          NavigatorUtils::goContentPage(this, QStringLiteral("规则说明"), helpText());
        }
      },
      std::move(o));
}

namespace {
// The ids of the listed offers that are enabled, joined by ",".
QString enabledOfferIds(const ListRows<StoreOfferActivityEntity>* rows) {
  QList<qint64> enabled;
  if (rows)
    for (const auto& o : *rows)
      if (o.enable) enabled.append(o.id.value_or(0));
  return offer_form::joinIds(enabled);
}
}  // namespace

// The route text carries only the mode and the enabled ids; onTapEdit passes the offer itself
// beside it. The ids let the editor send the full set when it enables one more offer.
QString OfferActivityMainPage::editRouteFor() const {
  return routeText(OfferActivityEditRoute{.action = PageMode::kViewing, .ids = enabledOfferIds(provider.items)});
}

OfferActivityEditRoute OfferActivityMainPage::addRoute() const {
  return OfferActivityEditRoute{.ids = enabledOfferIds(provider.items)};
}

void OfferActivityMainPage::onTapEdit(const StoreOfferActivityEntity& item, int index) {
  NavigatorUtils::pushResult(
      this, editRouteFor(),
      [this, index](const QVariant& result) {
        // The result type tells what happened in the editor: an offer entity means it was saved,
        // and OperationType::DELETE that it was removed. Simply going back matches neither and
        // leaves the row alone.
        if (!mounted()) return;
        if (result.metaType() == QMetaType::fromType<StoreOfferActivityEntity>())
          onTapEditCallback(index, result.value<StoreOfferActivityEntity>());
        else if (result.metaType() == QMetaType::fromType<OperationType>() &&
                 result.value<OperationType>() == OperationType::DELETE)
          onDeleteCallback(index);
      },
      QVariant::fromValue(item));
}

// ---- enabling several ----

OfferActivityEnableMainPage::OfferActivityEnableMainPage(QWidget* parent) : BaseMainPageState(parent) {}

BasePresenter* OfferActivityEnableMainPage::createPresenter() { return new OfferActivityPagePresenter(); }

QString OfferActivityEnableMainPage::getTitle() { return QStringLiteral("批量启用优惠规则"); }

QString OfferActivityEnableMainPage::getMenuTitle() { return QStringLiteral("确定"); }

QWidget* OfferActivityEnableMainPage::createBuildItem(int index) {
  const StoreOfferActivityEntity* row = rowAt(index);
  if (!row) return nullptr;
  CheckBoxButton::Options o;
  o.subTitle = row->description.value_or(QString());
  return new CheckBoxButton(
      row->name.value_or(QString()), row->enable, [this, index](bool) { toggle(index); }, o);
}

// A tap on the row does the same as a tap on its check box. The passed item is ignored because
// toggle reads the current row itself.
void OfferActivityEnableMainPage::onTapEdit(const StoreOfferActivityEntity& item, int index) {
  Q_UNUSED(item);
  toggle(index);
}

// Flips the tick in this page's rows and sends nothing. An index without a row is ignored.
void OfferActivityEnableMainPage::toggle(int index) {
  if (!provider.items || !provider.at(index)) return;
  StoreOfferActivityEntity changed = *provider.at(index);
  changed.enable = !changed.enable;
  provider.items->replace(index, changed);
}

QList<qint64> OfferActivityEnableMainPage::tickedIds() const {
  QList<qint64> ids;
  if (provider.items)
    for (const auto& o : *provider.items)
      if (o.enable) ids.append(o.id.value_or(0));
  return ids;
}

// saving_ blocks a second confirm while one is running, so the ticks are not sent twice.
void OfferActivityEnableMainPage::onTapAdd() {
  if (!offerRightOrTell() || saving_) return;
  whileOpen(this, confirm());
}

QCoro::Task<> OfferActivityEnableMainPage::confirm() {
  auto* p = presenterAs<OfferActivityPagePresenter>();
  if (!p) co_return;
  saving_ = true;
  // The ids are taken once, before the wait, so the request, the cache and the page's result all
  // use the same set even if a tick changes meanwhile.
  const QList<qint64> ids = tickedIds();
  auto enabling = p->updateEnable(ids);
  const std::optional<bool> ok = co_await enabling;
  if (!ok) co_return;  // the page closed
  saving_ = false;
  if (!*ok) {
    // The rows show again what the cache holds.
    if (provider.items) {
      ListRows<StoreOfferActivityEntity>& rows = *provider.items;
      for (int i = 0; i < rows.size(); ++i) {
        StoreOfferActivityEntity o = rows[i];
        // Puts the ticks back to the set remembered at load. If only 3 was enabled and the user
        // also ticked 7, a failed request leaves 3 ticked and clears 7.
        o.enable = p->enabledIds.contains(o.id.value_or(0));
        rows.replace(i, o);
      }
    }
    co_return;
  }
  // The cache is updated before the tip is shown, so the new states are kept even if the page
  // closes during the tip. Going back happens only when the tip answers true.
  GlobalOffers::restoreEnabled(ids);
  auto tip = pageTip(this, QStringLiteral("启用成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(ids));
}

}  // namespace tallora
