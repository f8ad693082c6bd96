/*
 * Lists the shop's charge activities and edits one of them. The list page offers adding or copying
 * from another store; a copy asks first, posts and then reloads the list. The edit page copies its
 * activity into members and text controllers, builds the rows once and lets redraw() bring them in
 * line with the mode and the chosen values. A save takes one snapshot through state(), has the
 * wechat_activity functions check and encode it, and hands the saved entity back to the page
 * before.
 */
#include "ui/pages/wechat/wechat_activity_pages.h"

#include <QVBoxLayout>

#include "core/endpoints/wechat_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/wechat/wechat_activity_form.h"
#include "ui/pages/wechat/wechat_cells.h"
#include "ui/pages/wechat/wechat_edit_frame.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"

namespace tallora {

namespace {

QString wxaTermWords(CustomerTerm kind, qint64 n) { return getTermDesc(kind, n, QStringLiteral("延期")); }
// A missing controller, an empty text and an unreadable one all count as 0, so a name can be
// proposed while an amount is still being typed.
Money wxaAmount(const TextEditController* c) {
  return c ? Money::fromText(c->getText().trimmed()).value_or(Money()) : Money();
}

}  // namespace

// ---- the list ----

namespace {

QueryList<WxhActivityEntity> chargeActivities() {
  using E = WxhActivityEntity;
  QueryList<E> d;
  d.title = QStringLiteral("充值活动设置");
  d.url = endpoints::kWxhactivityQuerylist.url();
  d.columns = wechat_cells::chargeActivities();
  d.editPage = routeText(WechatChargeActivityEditRoute{});
  d.rowTag = false;
  return d;
}

}  // namespace

WechatChargeActivityMainPage::WechatChargeActivityMainPage(QWidget* parent) : QueryListPage(chargeActivities(), parent) {
  setObjectName(QStringLiteral("WechatChargeActivityMainPage"));
}

void WechatChargeActivityMainPage::onTapAdd() {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("添加"))};
  // Copying needs another store to copy from, so without one the menu holds the add row alone.
  if (GlobalInfo::hasOtherStore()) rows.append(ObjectItemEntity(1, QStringLiteral("从店铺充值活动中拷贝")));
  ListSelectWithItemOptions o;
  o.needBack = false;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), rows,
      [this](const ObjectItemEntity& r) {
        // The base class is named explicitly, as a plain onTapAdd() would call this override again
        // and reopen the menu.
        if (r.id.value_or(0) == 0) QueryListPage::onTapAdd();
        else copyFromStore();
      },
      o);
}

void WechatChargeActivityMainPage::copyFromStore() {
  pushRouteResult(this, StoreMainRoute{.select = true, .all = false}, [this](const QVariant& r) {
    // A result that is not a Store ends the copy before anything is asked.
    if (r.metaType() != QMetaType::fromType<Store>()) return;
    whileOpen(this, copyFrom(r.value<Store>()));
  });
}

// Takes the store by value, so the coroutine keeps its own copy across the waits after the
// caller's has gone. A call made while a copy request is out returns at once.
QCoro::Task<> WechatChargeActivityMainPage::copyFrom(Store store) {
  if (copying_) co_return;
  auto asking = pageAsk(
      this, QStringLiteral("温馨提示"),
      QStringLiteral("充值活动内容将从") + store.shopName.value_or(QString()) +
          QStringLiteral("店铺内的充值活动进行拷贝操作，拷贝操作会将目前微信正在使用的充值活动覆盖，这代表目前微信的充值活动会丢失，是否进行拷贝操作？"));
  if (!co_await asking) co_return;
  auto* p = queryPresenter();
  if (!p) co_return;
  copying_ = true;
  // The form's store id names the store to copy from; the session's is not added.
  auto copying = p->pageRequest<Json>(endpoints::kWxhactivityCopybystore.url(), Json{{"storeid", store.id.value_or(0)}});
  const NetResult<BaseEntity<Json>> done = co_await copying;
  // A cancelled request returns before copying_ is written, since the page's members must not be
  // touched once it has closed.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared on success and failure alike, so a failed copy can be tried again.
  copying_ = false;
  if (!done) co_return;  // the failure is shown; the list stays as it was
  auto tip = pageTip(this, QStringLiteral("拷贝成功"));
  if (!co_await tip) co_return;
  // The copy replaced the activities on the server, so the rows on screen are out of date until
  // this reload.
  auto reload = onBaseRefresh();
  co_await reload;
}

// ---- one activity ----

WechatChargeActivityEditPage::WechatChargeActivityEditPage(WechatChargeActivityEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), activity_(std::move(route.activity)) {
  setObjectName(QStringLiteral("WechatChargeActivityEditPage"));
}

BasePresenter* WechatChargeActivityEditPage::createPresenter() { return new BasePagePresenter(); }

QString WechatChargeActivityEditPage::title() const {
  return pageMode == kAdd       ? QStringLiteral("添加充值活动")
         : pageMode == kEditing ? QStringLiteral("编辑充值活动")
                                : QStringLiteral("查看充值活动");
}

// The key has to be one that initState put into the controller map: chargeValue, addValue or name.
// Callers such as state() use the result without a null test.
TextEditController* WechatChargeActivityEditPage::field(const char* key) const {
  return controller(QString::fromLatin1(key));
}

// Copies the activity into the page's editable members, then makes the widgets. The order matters:
// the controllers must be in the map before build() looks them up with field(), and redraw() needs
// the rows that build() makes.
void WechatChargeActivityEditPage::initState() {
  BaseUpdateChangeState::initState();
  // With allGrade set, or a list that cannot be parsed, gradeIds is empty, and a save sends that
  // as allGrade true.
  if (!item.allGrade.value_or(false)) gradeIds = StringEx::json2ListInt(item.gradeIds).value_or(QList<qint64>{});
  gradeText = item.findGradeNameDesc();
  termType = item.termType;
  term = item.term.value_or(0);
  termText = wxaTermWords(termType, term);
  remark = item.remark.value_or(QString());
  const auto amount = [this](const char* key, const QString& title, const std::optional<Money>& v) {
    return new TextEditController(QString::fromLatin1(key), title,
                                  {.keyboardType = KeyboardType::decimal, .maxLength = 10,
                                   .text = doubleEx::toStrWithSuffix(v)},
                                  this);
  };
  initControllerMap({amount("chargeValue", QStringLiteral("充值金额"), item.chargeValue),
                     amount("addValue", QStringLiteral("赠送金额"), item.addValue),
                     new TextEditController(QStringLiteral("name"), QStringLiteral("活动名称"),
                                            {.maxLength = 30, .text = item.name.value_or(QString())}, this)});
  build();
  redraw();
}

void WechatChargeActivityEditPage::build() {
  auto* body = new QWidget();
  QVBoxLayout* col = wechat_edit::column(body);
  // A change to either amount rewrites the name. The name field has no such handler, so a name
  // typed by hand lasts until an amount changes again.
  const auto renames = [this](const QString&) { proposeName(); };
  const auto add = [&](QWidget* w) {
    rows_.append(w);
    col->addWidget(w);
  };
  add(new TextFieldItem(field("chargeValue"), {.onChanged = renames}));
  add(new TextFieldItem(field("addValue"), {.onChanged = renames}));
  add(new TextFieldItem(field("name")));
  termRow_ = new ClickItem(QStringLiteral("会员有效期延长策略"), QString(), [this] {
    // The mode is tested at the click, not when the row is built, because the rows are built once
    // and stay through a change of mode.
    if (pageMode != kViewing) chooseTerm();
  });
  add(termRow_);
  remarkRow_ = new ClickMultipleItem(QStringLiteral("备注"), QString(), [this] {
    if (pageMode == kViewing) return;
    NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), remark,
                                    [this](const QVariant& t) {
                                      // A result that holds no string leaves the remark as it was.
                                      if (t.metaType() != QMetaType::fromType<QString>()) return;
                                      remark = t.toString();
                                      redraw();
                                    });
  });
  add(remarkRow_);
  gradeRow_ = new ClickItem(QStringLiteral("可用会员卡类型(全部留空不勾选表示通用)："), QString(), [this] {
    if (pageMode != kViewing) chooseGrades();
  });
  add(gradeRow_);
  col->addStretch(1);

  bar_ = makeAppBar(title());
  wechat_edit::frame(this, body, bar_);
}

// Shows the members in the rows and enables or locks the inputs by mode. A mode change also leads
// here, so it returns early while build() has not yet made the rows.
void WechatChargeActivityEditPage::redraw() {
  if (!termRow_) return;
  wechat_edit::retitle(bar_, title());
  const bool editable = pageMode != kViewing;
  termRow_->setContent(termText);
  gradeRow_->setContent(gradeText);
  remarkRow_->setSubTitle(remark);
  // A QPointer turns null when its widget is destroyed, so a row that is gone is skipped.
  for (const QPointer<QWidget>& w : rows_)
    if (w) w->setEnabled(editable);
  for (TextEditController* c : controllers()) c->setEnabled(editable);
}

// Replaces whatever the name field holds, a name typed by hand included.
void WechatChargeActivityEditPage::proposeName() {
  const auto text = [this](const char* key) { return doubleEx::toStrWithSuffix(std::optional<Money>(wxaAmount(field(key)))); };
  field("name")->setText(QStringLiteral("充值") + text("chargeValue") + QStringLiteral("送") + text("addValue"));
}

// NONE drops the number, so a count from an earlier choice is not sent along: NONE chosen after 3
// months gives a term of 0.
void WechatChargeActivityEditPage::setTerm(CustomerTerm kind, qint64 n) {
  termType = kind;
  term = kind == CustomerTerm::NONE ? 0 : n;
  termText = wxaTermWords(termType, term);
  redraw();
}

// The row's id decides the kind: 0 sets NONE, 1 to 4 carry their months in entity, 5 asks for a
// number of months and a higher id for days. Typing 6 after row 5 gives MONTH with 6; typing 30
// after row 6 gives DAY with 30.
void WechatChargeActivityEditPage::chooseTerm() {
  DialogSelectUtils::showChargeActivityTermSelectDialog(this, [this](const ObjectItemEntity& row) {
    const qint64 id = row.id.value_or(0);
    if (id == 0) return setTerm(CustomerTerm::NONE, 0);
    if (id <= 4) return setTerm(CustomerTerm::MONTH, payloadAs<qint64>(row.entity).value_or(0));
    const bool month = id == 5;
    Utils::showInputDialog(this,
                           [this, month](const QString& text) {
                             // toLongLong gives 0 for text that is not a number, so such text and
                             // numbers below 1 leave the term unchanged.
                             const qint64 n = text.trimmed().toLongLong();
                             if (n < 1) return;
                             setTerm(month ? CustomerTerm::MONTH : CustomerTerm::DAY, n);
                           },
                           month ? QStringLiteral("自定义有效月份") : QStringLiteral("自定义有效天数"),
                           {.hintText = month ? QStringLiteral("请输入有效月份") : QStringLiteral("请输入有效天数"),
                            .keyboardType = KeyboardType::number,
                            .max = month ? 3 : 5,
                            .min = 1});
  });
}

void WechatChargeActivityEditPage::chooseGrades() {
  QList<ObjectItemEntity> candidates;
  for (const CustomerGradeEntity& g : GlobalInfo::findGradeBySort(true)) {
    if (g.readonly.value_or(0) >= 1 || g.cardType == CardType::ONCE_CARD) continue;
    candidates.append(ObjectItemEntity(g.id, g.name.value_or(QString())));
  }
  QList<ObjectItemEntity> chosen;
  // Ids without a candidate, such as those of a read-only grade, are not preselected. Confirming
  // rebuilds gradeIds from the picked rows, so they drop out then.
  for (qint64 id : gradeIds)
    for (const ObjectItemEntity& c : candidates)
      if (c.id == id) chosen.append(c);
  DialogSelectUtils::showMultipleSelectDialog(
      this, QStringLiteral("可用会员卡类型"), candidates, chosen, [this](const QList<ObjectItemEntity>& picked) {
        gradeIds.clear();
        QStringList names;
        for (const ObjectItemEntity& r : picked) {
          gradeIds.append(r.id.value_or(0));
          names << r.item.value_or(QString());
        }
        // The text changes together with gradeIds, so the row shows what a save will send: nothing
        // picked means all card types.
        gradeText = names.isEmpty() ? QStringLiteral("全部会员卡") : names.join(QStringLiteral("，"));
        redraw();
        return true;
      });
}

// Gathers controllers and members into one value for check(), record() and the save. The texts go
// in as typed, and trimming is left to the wechat_activity functions. Without a current store
// bossId stays unset and is sent as null.
wechat_activity::ActivityForm WechatChargeActivityEditPage::state() const {
  wechat_activity::ActivityForm f;
  f.adding = pageMode == kAdd;
  f.id = item.id;
  f.name = field("name")->getText();
  f.chargeValue = field("chargeValue")->getText();
  f.addValue = field("addValue")->getText();
  if (GlobalInfo::store) f.bossId = GlobalInfo::store->cloudId;
  f.remark = remark;
  f.gradeIds = gradeIds;
  f.termType = termType;
  f.term = term;
  return f;
}

std::optional<QString> WechatChargeActivityEditPage::check() const { return wechat_activity::check(state()); }

Json WechatChargeActivityEditPage::record() const { return wechat_activity::record(state()); }

// Does nothing while viewing or while a save runs. saveOrUpdate() is public and can be called
// directly, so it tests saving_ itself as well.
void WechatChargeActivityEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> WechatChargeActivityEditPage::saveOrUpdate() {
  if (saving_) co_return;
  // One snapshot serves the check, the request and the result, so input changed during the request
  // does not slip into the saved entity.
  const wechat_activity::ActivityForm f = state();
  if (const auto refused = wechat_activity::check(f)) {
    Toast::show(*refused);
    co_return;
  }
  // Set after the check, so a refused form can be corrected and saved again.
  saving_ = true;
  auto posting = pageRequest<WxhActivityEntity>(
      f.adding ? endpoints::kWxhactivityCreate.url() : endpoints::kWxhactivityUpdate.url(), wechat_activity::form(f));
  const NetResult<BaseEntity<WxhActivityEntity>> done = co_await posting;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  // If the answer holds no object, the page's item is the base, and the form's values are laid
  // over it.
  const WxhActivityEntity saved = wechat_activity::saved(done.value().object.value_or(item), f, Clock::currentMs());
  auto tip = pageTip(this, f.adding ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
