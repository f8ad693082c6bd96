/*
 * Builds the hub of the WeChat shop's settings: initState turns a table of groups into cards of
 * tiles, and a tapped tile's numeric id decides in onTapEdit whether a route is pushed or one of
 * three small editors opens in place. The same tiles are kept twice, flat in tiles_ and by group
 * in groupTiles_, and the arrow keys rely on both lists having the same order. The booking span is
 * read from GlobalInfo::store and saved through the presenter, while the other two editors read
 * and write options through BossOptionUtils.
 */
#include "ui/pages/wechat/wechat_appoint_main_page.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/enums/zelki_option.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/routes/route_table.h"
#include "ui/framework/utils.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/icon_tile.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"

namespace tallora {

// The hub's own path answers for the whole shop, so a change to the hub's entry in the route table
// also changes who gets into its sub-routes.
bool wechatShopOpens() { return RouteTable::mayOpen(QString::fromUtf8(WechatAppointmentRoute::path)); }

namespace {

// Marks an end time that falls on the next day. setYuyueTime writes it and spanTime strips it, so
// both must use the same text: with the mark left in, "凌晨02" would not parse as a number and the
// hour would read as 0.
const QString kMorning = QStringLiteral("凌晨");

// A tile of the hub: the icon above the title.
class ShopTile : public IconTile {
 public:
  explicit ShopTile(const ObjectItemEntity& tile, QWidget* parent = nullptr)
      : IconTile({.iconSide = 36, .textPixels = 13, .iconTop = 12, .gap = 6}, parent), tile_(tile) {
    Spoken::set(this, title(), title());
    setFixedHeight(88);
  }
  QString title() const { return tile_.item.value_or(QString()); }

 protected:
  QString tileTitle() const override { return title(); }
  QString tileIcon() const override { return tile_.description.value_or(QString()); }

 private:
  ObjectItemEntity tile_;
};

// The id is what onTapEdit switches on, so it must be unique within the hub and have a case there.
// The order of the ids means nothing; the order in menus_ decides the layout.
ObjectItemEntity tile(qint64 id, const char* title, const char* icon) {
  return ObjectItemEntity(id, QString::fromUtf8(title), QString::fromUtf8(icon));
}

// "HH:mm" (any "凌晨" removed) on today's date; an absent or unreadable text is 00:00.
QDateTime spanTime(const std::optional<QString>& text) {
  QString t = text.value_or(QString());
  t.remove(kMorning);
  // The two halves are read separately, and a missing or non-numeric half counts as 0: "凌晨02:30"
  // gives 2 and 30, "9" gives 09:00.
  const QStringList parts = t.split(QLatin1Char(':'));
  const int h = parts.value(0).toInt();
  const int m = parts.value(1).toInt();
  QTime time(h, m, 0);
  // Catches numbers that are no time of day, such as "24:00", which would otherwise leave the
  // dialog with an invalid time.
  if (!time.isValid()) time = QTime(0, 0);
  // Both ends of a span land on today, so an end past midnight comes out earlier than its start.
  // Only the time part is passed on to the save, where that order is what tells the next day.
  return QDateTime(QDate::currentDate(), time);
}

}  // namespace

// ---- presenter ----

QCoro::Task<bool> WeChatAppointMainPresenter::setYuyueTime(QTime start, QTime end) {
  const QString from = start.toString(QStringLiteral("HH:mm"));
  QString to = end.toString(QStringLiteral("HH:mm"));
  // An end earlier than the start means the next day: 22:00 to 02:00 is posted as "22:00" and
  // "凌晨02:00". Equal times get no mark, so 09:00 to 09:00 stays on one day.
  if (end < start) to = kMorning + to;
  auto posting = pageRequest<Json>(endpoints::kStoreUpdate.url(),
                                   Json{{"yuyueStart", toStd(from)}, {"yuyueEnd", toStd(to)}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r) co_return false;
  // The session's store is changed after the server has accepted the span, so a failed save leaves
  // the old times for editSpan to offer again. The end is stored with its mark, just as it was
  // posted.
  if (GlobalInfo::store) {
    GlobalInfo::store->yuyueStart = from;
    GlobalInfo::store->yuyueEnd = to;
  }
  Toast::show(QStringLiteral("保存成功!"));
  co_return true;
}

// ---- page ----

WechatAppointMainPage::WechatAppointMainPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("WechatAppointMainPage"));
}

// A value outside 0 to 3 has no title and gives an empty string. The row texts of the comment
// dialog come from here, so a new mode also needs the loop bound in _onTapCommentManage raised.
QString WechatAppointMainPage::commentModeTitle(int mode) {
  switch (mode) {
    case 0: return QStringLiteral("允许评分和评论");
    case 1: return QStringLiteral("仅允许评分");
    case 2: return QStringLiteral("仅允许评论");
    case 3: return QStringLiteral("关闭评论评分功能");
    default: return QString();
  }
}

void WechatAppointMainPage::initState() {
  BasePage::initState();
  // The first number of a tile is its action in onTapEdit, the last text its icon. Groups and
  // tiles appear in the order written here, which is also the order the arrow keys follow.
  menus_ = {
      {QStringLiteral("可预约信息"),
       {tile(0, "可预约时间", "setting/可预约时间"), tile(1, "可预约技师", "setting/可预约技师"),
        tile(15, "可预约服务项目", "setting/可预约服务项目")}},
      {QStringLiteral("商户信息"),
       {tile(3, "店铺信息", "setting/店铺信息"), tile(2, "技师信息", "setting/技师信息"),
        tile(4, "商户轮播图", "setting/商户轮播图")}},
      {QStringLiteral("营销活动"),
       {tile(6, "充值活动", "setting/充值活动"), tile(7, "优惠券", "setting/优惠券"),
        tile(16, "首次消费优惠券提前发放", "setting/优惠券"),
        tile(13, "会员卡变更方案", "setting/微信充值会员卡自动变更方案")}},
      {QStringLiteral("预约评论"),
       {tile(11, "评论设置", "setting/评论设置"), tile(10, "评论管理", "setting/评论管理")}},
      {QStringLiteral("其他设置"),
       {tile(14, "用户协议", "setting/用户协议"), tile(12, "预约计算方案", "setting/预约计算方案"),
        tile(9, "备注选择方案", "setting/备注选择方案"), tile(8, "可选支付方式", "setting/可选支付方式"),
        tile(5, "公众号分享卡片", "setting/公众号分享卡片")}},
  };
  QList<QWidget*> cards;
  for (const Group& g : menus_) {
    auto* card = new QWidget();
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(12, 8, 12, 8);
    auto* header = new QLabel(g.first);
    Spoken::plain(header);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    col->addWidget(header);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    QList<IconTile*> group;
    for (int i = 0; i < g.second.size(); ++i) {
      const ObjectItemEntity t = g.second.at(i);
      auto* w = new ShopTile(t);
      // The tile is captured by value, because t lives for one turn of the loop while the click
      // comes much later.
      connect(w, &QAbstractButton::clicked, this, [this, t] { onTapEdit(t); });
      // Key presses go to the focused tile first; the filter lets the page see them there and move
      // the focus itself.
      w->installEventFilter(this);
      // Three tiles to a row: index 4 lands in row 1, column 1. moveFocus calculates with the same
      // 3, so the two must change together.
      grid->addWidget(w, i / 3, i % 3);
      tiles_ << w;
      group << w;
    }
    // Equal stretch on three columns, also in a group of two tiles, so that the columns line up
    // from card to card.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    col->addLayout(grid);
    groupTiles_ << group;
    cards << new MyCard(card);
  }
  MyAppBar::Options bar;
  bar.title = QStringLiteral("微信预约配置");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView(cards), so));
  if (!tiles_.isEmpty()) Toast::focus(tiles_.first(), true);
}

bool WechatAppointMainPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    auto* t = dynamic_cast<IconTile*>(watched);
    // Arrows held with a modifier are left to the normal handling, as is any key that moveFocus
    // declines.
    if (t && e->modifiers() == Qt::NoModifier && moveFocus(t, e->key())) return true;
  }
  return BasePage::eventFilter(watched, event);
}

// Finds the tile's group and its index there, then picks a target. Left and right walk the flat
// list and so cross from one group into the next; up and down keep the column where they can. An
// arrow key on a known tile is consumed even when there is nowhere to go, so the focus stays put
// at the edges.
bool WechatAppointMainPage::moveFocus(IconTile* from, int key) {
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
  for (int g = 0; g < groupTiles_.size(); ++g) {
    const int i = int(groupTiles_[g].indexOf(from));
    if (i < 0) continue;
    IconTile* to = nullptr;
    const int flat = int(tiles_.indexOf(from));
    // value() gives a null pointer outside the list, so left on the first tile and right on the
    // last one find no target.
    if (key == Qt::Key_Left) to = tiles_.value(flat - 1);
    if (key == Qt::Key_Right) to = tiles_.value(flat + 1);
    const int column = i % 3;
    if (key == Qt::Key_Down) {
      // Tried in turn: the tile below, the group's last tile when a shorter row follows, then the
      // next group. In a group of five, index 2 has nothing at 5 but sits above the last row, so
      // it goes to index 4. From the last row the column is clamped to the next group's size.
      if (i + 3 < groupTiles_[g].size()) to = groupTiles_[g][i + 3];
      else if (i / 3 < (groupTiles_[g].size() - 1) / 3) to = groupTiles_[g].last();
      else if (g + 1 < groupTiles_.size()) to = groupTiles_[g + 1].value(qMin(column, int(groupTiles_[g + 1].size()) - 1));
    }
    if (key == Qt::Key_Up) {
      // Leaving the group upwards aims at the last row of the group above, in the same column.
      // With four tiles above, lastRow is 1, and column 2 asks for index 5, which is clamped to 3,
      // the last tile.
      if (i >= 3) to = groupTiles_[g][i - 3];
      else if (g > 0) {
        const QList<IconTile*>& above = groupTiles_[g - 1];
        const int lastRow = int(above.size() - 1) / 3;
        to = above.value(qMin(lastRow * 3 + column, int(above.size()) - 1));
      }
    }
    if (to) to->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

void WechatAppointMainPage::onTapEdit(const ObjectItemEntity& t) {
  // Generic because each route is a type of its own. A width of nullopt leaves the option's
  // widthSize empty.
  auto open = [this](const auto& route, std::optional<double> width) {
    PushOptions o;
    o.widthSize = width;
    pushRoute(this, route, o);
  };
  // A tile without an id becomes -1 and falls through to the default, which does nothing.
  switch (t.id.value_or(-1)) {
    case 0: editSpan(); break;
    case 1: open(WechatEmployeeSubscribeRoute{}, std::nullopt); break;
    case 15: open(WechatServiceSubscribeMainRoute{}, 2); break;
    case 3: open(WechatStoreSettingRoute{}, 2); break;
    case 2: open(WechatEmployeeSettingRoute{}, 2); break;
    case 4: open(WechatMpWheelRoute{}, 3); break;
    case 6: open(WechatChargeActivityMainRoute{}, 2); break;
    case 7: open(WechatCouponMainRoute{}, std::nullopt); break;
    case 16: _changeCouponSetting(); break;
    case 13: open(WechatGradeCardTermMainRoute{}, 2); break;
    case 11: _onTapCommentManage(); break;
    case 10: open(WechatCommentMainRoute{}, 2); break;
    case 14: open(WechatUserAgreementMainRoute{}, 2); break;
    case 12: open(WechatReservationMainRoute{}, 3); break;
    case 9: open(WechatReservationRemarkMainRoute{}, 2); break;
    case 8: open(WechatPayTypeEditRoute{}, 3); break;
    case 5: open(WechatShareSettingRoute{}, 3); break;
    default: break;
  }
}

void WechatAppointMainPage::editSpan() {
  // Without a session store both ends are absent, and the dialog starts from 00:00 to 00:00.
  const std::optional<QString> start = GlobalInfo::store ? GlobalInfo::store->yuyueStart : std::nullopt;
  const std::optional<QString> end = GlobalInfo::store ? GlobalInfo::store->yuyueEnd : std::nullopt;
  Utils::showTimeSlotInputDialog(
      this, spanTime(start), spanTime(end),
      [this](const QDateTime& from, const QDateTime& to) {
        auto* p = presenterAs<WeChatAppointMainPresenter>();
        if (!p) return;
        // The coroutine takes its values as parameters and captures nothing: parameters are copied
        // into its frame, whereas captures would vanish with the temporary lambda at the first
        // suspension. The QPointer turns null if the presenter is deleted.
        whileOpen(this, [](QPointer<WeChatAppointMainPresenter> p, QTime a, QTime b) -> QCoro::Task<> {
          if (!p) co_return;
          auto saving = p->setYuyueTime(a, b);
          co_await saving;
        }(p, from.time(), to.time()));
      },
      5);
}

void WechatAppointMainPage::_onTapCommentManage() {
  bool ok = false;
  // An option that was not set or does not read as a number counts as mode 0, ratings and comments
  // both allowed.
  const int stored = BossOptionUtils::getOptionStringByKey(zelkiOptionKey(ZELKIOption::ACCOUNT_WXH_REPLY_SETTING)).toInt(&ok);
  // Shared because the dialog's callbacks run after this method has returned. Picking a row
  // changes this value alone; the option is saved on confirm.
  auto choice = std::make_shared<int>(ok ? stored : 0);
  QList<ObjectItemEntity> rows;
  for (int v = 0; v <= 3; ++v) {
    ObjectItemEntity row(v, commentModeTitle(v), v == *choice ? QStringLiteral("已选中") : QString());
    row.entity = qint64(v);
    rows << row;
  }
  auto key = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.needBack = false;
  o.key = key;
  o.confirmPressed = [this, key, choice] {
    // The choice is read at the moment of confirming, so the row picked last counts. The dialog is
    // passed along to be closed once the save succeeds.
    if (key->dialog) whileOpen(this, saveCommentMode(*choice, QPointer<QWidget>(key->dialog)));
  };
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("预约评论管理配置"), rows,
      [key, choice](const ObjectItemEntity& row) {
        if (!key->dialog) return;
        *choice = int(row.id.value_or(0));
        // The mark is moved by rewriting the descriptions of the dialog's own items, so exactly
        // the rows with the chosen id carry it; the rebuild below makes the change visible.
        for (ObjectItemEntity* r : key->dialog->items())
          r->description = r->id.value_or(-1) == *choice ? QStringLiteral("已选中") : QString();
        Toast::toast(row.item.value_or(QString()) + QStringLiteral("已选中"));
        key->dialog->rebuild();
      },
      o);
}

QCoro::Task<> WechatAppointMainPage::saveCommentMode(int mode, QPointer<QWidget> dialog) {
  auto saving = BossOptionUtils::saveOptionStringByKey(ZELKIOption::ACCOUNT_WXH_REPLY_SETTING, QString::number(mode));
  const bool saved = co_await saving;
  // A refusal is shown by the option save; the dialog stays for another try.
  if (!saved) co_return;
  // The dialog may have been closed while the save was running, in which case the QPointer is
  // null.
  if (dialog) closeDialogOf(dialog);
  Toast::show(QStringLiteral("保存成功!"));
}

void WechatAppointMainPage::_changeCouponSetting() {
  const bool on = BossOptionUtils::getOptionBoolByKey(zelkiOptionKey(ZELKIOption::VIP_GET_COUPON_AFTER_FIREND_BIND));
  CheckBoxButton::Options bo;
  // Saved at each change; the box follows only a save the server accepted.
  bo.beforeChange = [](bool current) -> QCoro::Task<bool> {
    // The box reports its state before the change, so the opposite is saved: a ticked box stores
    // "false".
    auto saving = BossOptionUtils::saveOptionStringByKey(ZELKIOption::VIP_GET_COUPON_AFTER_FIREND_BIND,
                                                        current ? QStringLiteral("false") : QStringLiteral("true"));
    const bool saved = co_await saving;
    co_return saved;
  };
  // The empty argument is the usual change callback; nothing is left for it to do, as beforeChange
  // already saves.
  auto* box = new CheckBoxButton(QStringLiteral("允许邀请后首次消费优惠券提前发放给被邀请人"), on, {}, std::move(bo));
  box->setObjectName(QStringLiteral("firstCouponBox"));
  ListSelectDialog::Options o;
  o.title = QStringLiteral("操作菜单");
  o.needBack = false;
  o.moreItems = {box};
  showElasticDialog(new ListSelectDialog(std::move(o)), this, false);
}

}  // namespace tallora
