/*
 * Lists the shop's coupons and edits one of them in three modes: adding, editing and viewing. The
 * edit page copies the record into working fields and text controllers; the choosers change those
 * fields and call redraw, which alone decides what each row shows and whether it can be used.
 * Saving gathers the state into a CouponForm, checks it, posts it and returns the saved coupon to
 * the page before. The loaded record stays in item and is still consulted for its kind, total and
 * online state, and busy_ keeps a save and an online switch from overlapping.
 */
#include "ui/pages/wechat/wechat_coupon_pages.h"

#include <QVBoxLayout>

#include "core/endpoints/wechat_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/wechat/wechat_cells.h"
#include "ui/pages/wechat/wechat_edit_frame.h"

namespace tallora {

namespace {

QString wxcTimeText(const std::optional<qint64>& ms) {
  return ms ? intEx::toTime(*ms, QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
// Id 0 stands for every store; any other id is looked up by name.
QString wxcStoreText(qint64 id) {
  if (id == 0) return QStringLiteral("全门店通用");
  return QStringLiteral("仅") + GlobalInfo::findStoreNameById(id) + QStringLiteral("可用");
}
QString wxcPayText(bool wxOnly) {
  return wxOnly ? QStringLiteral("仅微信支付可用") : QStringLiteral("微信支付和会员余额支付可用");
}
// Unlike 0 and 1, the value 2 has no test of its own, so any other number reads as both uses.
QString wxcRechargeText(qint64 v) {
  return v == 0 ? QStringLiteral("仅消费可用") : v == 1 ? QStringLiteral("仅充值可用") : QStringLiteral("消费和充值时可用");
}
QString wxcTimeTypeText(wechat_coupon::CouponTime t) {
  return t == wechat_coupon::CouponTime::betweenDates ? QStringLiteral("按照可用日期限制")
                                                      : QStringLiteral("按照领取后可用天数限制");
}

}  // namespace

// ---- the list ----

namespace {

QueryList<WxhCouponEntity> coupons() {
  using E = WxhCouponEntity;
  QueryList<E> d;
  d.title = QStringLiteral("优惠券设置");
  d.url = endpoints::kWxhcouponQuerylist.url();
  d.wholeList = true;
  d.columns = wechat_cells::coupons();
  // Names the page opened for a coupon, as the text of a default-built edit route.
  d.editPage = routeText(WechatCouponEditRoute{});
  d.rowTag = false;
  return d;
}

}  // namespace

WechatCouponMainPage::WechatCouponMainPage(QWidget* parent) : QueryListPage(coupons(), parent) {
  setObjectName(QStringLiteral("WechatCouponMainPage"));
}

// ---- one coupon ----

WechatCouponEditPage::WechatCouponEditPage(WechatCouponEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), coupon_(std::move(route.coupon)) {
  setObjectName(QStringLiteral("WechatCouponEditPage"));
}

BasePresenter* WechatCouponEditPage::createPresenter() { return new BasePagePresenter(); }

// Depends on pageMode, so redraw sets the title again after a change of mode.
QString WechatCouponEditPage::title() const {
  return pageMode == kAdd       ? QStringLiteral("添加优惠券")
         : pageMode == kEditing ? QStringLiteral("编辑优惠券")
                                : QStringLiteral("查看优惠券");
}

// The key must be one of those registered in initState; the callers use the result without a null
// check.
TextEditController* WechatCouponEditPage::field(const char* key) const { return controller(QString::fromLatin1(key)); }

// An unknown key gives a null pointer. redraw uses nearly every row directly, so its keys must
// match those in build.
QWidget* WechatCouponEditPage::row(const QString& key) const { return rows_.value(key).data(); }

void WechatCouponEditPage::initState() {
  BaseUpdateChangeState::initState();
  // From here on the working fields hold the edits, and item keeps the coupon as it was loaded.
  type = item.type;
  // One date is enough to count as limited by dates; a coupon with neither is limited by days.
  timeType = item.start || item.end ? wechat_coupon::CouponTime::betweenDates : wechat_coupon::CouponTime::afterReceiving;
  storeId = item.storeId;
  wxPayOnly = item.wxPayOnly;
  recharge = item.recharge;
  useStartTime = item.useStartTime;
  useEndTime = item.useEndTime;
  // The record has no flag for the limit; it follows from the minutes. An end of 120 alone, 02:00,
  // switches it on, while 0 and 0 leave it off.
  limitTime = useStartTime > 0 || useEndTime > 0;
  startDate = item.start;
  endDate = item.end;
  fullStar = item.fullStar;
  remark = item.remark.value_or(QString());
  const auto number = [this](const char* key, const QString& title, qint64 v) {
    return new TextEditController(QString::fromLatin1(key), title,
                                  {.keyboardType = KeyboardType::number, .maxLength = 10, .text = QString::number(v)},
                                  this);
  };
  const auto amount = [this](const char* key, const QString& title, const std::optional<Money>& v) {
    return new TextEditController(QString::fromLatin1(key), title,
                                  {.endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal,
                                   .maxLength = 10, .text = doubleEx::toStrWithSuffix(v)},
                                  this);
  };
  // The keys registered here are those that field() looks up in build and state. The inviter's two
  // amounts have a controller but no row, so an edit posts the loaded amounts back.
  initControllerMap({number("total", QStringLiteral("发放数量"), item.total),
                     number("days", QStringLiteral("有效天数"), item.days),
                     amount("chargeMoney", QStringLiteral("最低充值金额"), item.chargeMoney),
                     new TextEditController(QStringLiteral("name"), QStringLiteral("优惠券名称"),
                                            {.maxLength = 30, .text = item.name.value_or(QString())}, this),
                     amount("inviteeSatisfy", QStringLiteral("邀请人满额"), item.invitee_satisfy),
                     amount("inviteeMoney", QStringLiteral("邀请人减额"), item.invitee_money),
                     amount("satisfy", QStringLiteral("满额"), item.satisfy),
                     amount("money", QStringLiteral("减额"), item.money)});
  // These three steps need this order: the titles need the controllers, build puts the controllers
  // into rows, and redraw fills the rows that build has made.
  applyTypeTitles();
  build();
  redraw();
}

// The two amounts are worded differently for the invitation kinds, so this must run again whenever
// the kind changes.
void WechatCouponEditPage::applyTypeTitles() {
  field("satisfy")->setTitle(wechat_coupon::satisfyTitle(type));
  field("money")->setTitle(wechat_coupon::moneyTitle(type));
}

void WechatCouponEditPage::build() {
  auto* body = new QWidget();
  QVBoxLayout* col = wechat_edit::column(body);
  // Each row is both placed in the column and registered under its key, since redraw finds rows by
  // key alone.
  const auto add = [&](const QString& key, QWidget* w) {
    rows_.insert(key, w);
    col->addWidget(w);
  };
  // The mode is tested at the click, not when the row is built, because the same widgets serve
  // viewing and editing. The member pointer is captured by value, as the click comes after build
  // has returned.
  const auto choice = [&](const QString& key, const QString& title, void (WechatCouponEditPage::*act)()) {
    add(key, new ClickItem(title, QString(), [this, act] {
          if (pageMode != kViewing) (this->*act)();
        }));
  };
  add(QStringLiteral("name"), new TextFieldItem(field("name")));
  choice(QStringLiteral("type"), QStringLiteral("类型"), &WechatCouponEditPage::chooseType);
  // Just stores the tick; no other row depends on it, so no redraw is needed.
  add(QStringLiteral("fullStar"),
      new CheckBoxButton(QStringLiteral("仅五星评价后赠送"), fullStar, [this](bool on) { fullStar = on; }));
  choice(QStringLiteral("timeType"), QStringLiteral("优惠券时间限制"), &WechatCouponEditPage::chooseTimeType);
  add(QStringLiteral("days"), new TextFieldItem(field("days")));
  add(QStringLiteral("startDate"), new ClickItem(QStringLiteral("有效期开始时间"), QString(), [this] {
        if (pageMode != kViewing) chooseDate(true);
      }));
  add(QStringLiteral("endDate"), new ClickItem(QStringLiteral("有效期结束时间"), QString(), [this] {
        if (pageMode != kViewing) chooseDate(false);
      }));
  add(QStringLiteral("chargeMoney"), new TextFieldItem(field("chargeMoney")));
  add(QStringLiteral("total"), new TextFieldItem(field("total")));
  add(QStringLiteral("satisfy"), new TextFieldItem(field("satisfy")));
  add(QStringLiteral("money"), new TextFieldItem(field("money")));
  choice(QStringLiteral("storeId"), QStringLiteral("优惠适用门店"), &WechatCouponEditPage::chooseStore);
  choice(QStringLiteral("wxPayOnly"), QStringLiteral("支付适用范围"), &WechatCouponEditPage::choosePayRange);
  choice(QStringLiteral("recharge"), QStringLiteral("优惠券可用范围"), &WechatCouponEditPage::chooseRecharge);
  // Redraws at each change because the two time rows below appear and disappear with this box.
  add(QStringLiteral("limitTime"),
      new CheckBoxButton(QStringLiteral("限制优惠券可用时间(预约时间，当结束时间小于开始时间时表示结束时间为次日)"),
                         limitTime, [this](bool on) {
                           limitTime = on;
                           redraw();
                         }));
  add(QStringLiteral("limitTimeStart"), new ClickItem(QStringLiteral("开始时间"), QString(), [this] {
        if (pageMode != kViewing) chooseTime(true);
      }));
  add(QStringLiteral("limitTimeEnd"), new ClickItem(QStringLiteral("结束时间"), QString(), [this] {
        if (pageMode != kViewing) chooseTime(false);
      }));
  add(QStringLiteral("remark"), new ClickMultipleItem(QStringLiteral("备注"), QString(), [this] {
        if (pageMode != kViewing) editRemark();
      }));
  col->addStretch(1);

  // redraw takes bar_ as the sign that the page is built, so it is set after the rows exist.
  bar_ = makeAppBar(title());
  wechat_edit::frame(this, body, bar_);
}

// Brings the rows in line with the working fields and the mode. It changes none of those fields,
// so it can be called after any change; before build has finished it returns at once.
void WechatCouponEditPage::redraw() {
  if (!bar_) return;
  wechat_edit::retitle(bar_, title());
  const bool editable = pageMode != kViewing;
  const bool fixed = couponTypeAutomatic(type);
  // Suits the keys whose row is a ClickItem; for any other row the cast gives null, which is why
  // the remark and the boxes are cast separately.
  const auto click = [this](const char* key) { return qobject_cast<ClickItem*>(row(QString::fromLatin1(key))); };
  click("type")->setContent(enumTitle(type));
  click("timeType")->setContent(wxcTimeTypeText(timeType));
  click("startDate")->setContent(wxcTimeText(startDate));
  click("endDate")->setContent(wxcTimeText(endDate));
  click("storeId")->setContent(wxcStoreText(storeId));
  click("wxPayOnly")->setContent(wxcPayText(wxPayOnly));
  click("recharge")->setContent(wxcRechargeText(recharge));
  click("limitTimeStart")->setContent(intEx::minute2time(useStartTime));
  click("limitTimeEnd")->setContent(intEx::minute2time(useEndTime));
  qobject_cast<ClickMultipleItem*>(row(QStringLiteral("remark")))->setSubTitle(remark);
  qobject_cast<CheckBoxButton*>(row(QStringLiteral("fullStar")))->setValue(fullStar);
  qobject_cast<CheckBoxButton*>(row(QStringLiteral("limitTime")))->setValue(limitTime);

  // Hiding a row does not clear its value. Whether a hidden value is posted is settled in
  // wechat_coupon::form.
  row(QStringLiteral("fullStar"))->setVisible(type == CouponType::Comment);
  const bool byDates = timeType == wechat_coupon::CouponTime::betweenDates;
  row(QStringLiteral("days"))->setVisible(!byDates);
  row(QStringLiteral("startDate"))->setVisible(byDates);
  row(QStringLiteral("endDate"))->setVisible(byDates);
  row(QStringLiteral("chargeMoney"))->setVisible(type == CouponType::ChargeActivity);
  // An automatic kind shows neither quantity nor store; its total is posted as loaded.
  row(QStringLiteral("total"))->setVisible(!fixed);
  row(QStringLiteral("storeId"))->setVisible(!fixed);
  row(QStringLiteral("limitTimeStart"))->setVisible(limitTime);
  row(QStringLiteral("limitTimeEnd"))->setVisible(limitTime);

  // Sets all rows alike first; the kind's row is narrowed afterwards and would be enabled again if
  // the loop came last.
  for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
    if (it.value()) it.value()->setEnabled(editable);
  // The kind of a fixed coupon stays what it is.
  row(QStringLiteral("type"))->setEnabled(editable && !couponTypeAutomatic(item.type));
  for (TextEditController* c : controllers()) c->setEnabled(editable);
}

void WechatCouponEditPage::chooseType() {
  // Tests the loaded kind, not the chosen one: a coupon that came as an automatic kind keeps it.
  if (couponTypeAutomatic(item.type)) return;
  QList<ObjectItemEntity> rows;
  for (CouponType t : enumValues<CouponType>()) {
    // Automatic kinds are not offered, so an ordinary coupon cannot be turned into one here.
    if (couponTypeAutomatic(t)) continue;
    ObjectItemEntity r(enumIndex(t), enumTitle(t));
    // The entity carries the value handed to the callback; here it is the enum's index, which the
    // callback turns back into a kind.
    r.entity = static_cast<qint64>(enumIndex(t));
    rows.append(r);
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("优惠券类型"), rows,
                                                  [this](std::optional<qint64> i) {
                                                    // No value means no choice, and the kind stays.
                                                    if (!i) return;
                                                    // Looks the index up among the enum's values instead
                                                    // of casting it, so an unknown index leaves the kind
                                                    // unchanged.
                                                    for (CouponType t : enumValues<CouponType>())
                                                      if (static_cast<qint64>(enumIndex(t)) == *i) type = t;
                                                    // The amount titles depend on the kind, and redraw
                                                    // does not touch them.
                                                    applyTypeTitles();
                                                    redraw();
                                                  });
}

void WechatCouponEditPage::chooseTimeType() {
  using wechat_coupon::CouponTime;
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, wxcTimeTypeText(CouponTime::afterReceiving)),
                               ObjectItemEntity(1, wxcTimeTypeText(CouponTime::betweenDates))};
  // The entities 0 and 1 are this dialog's own code for the two choices; the callback below reads
  // 1 as between dates.
  rows[0].entity = qint64(0);
  rows[1].entity = qint64(1);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("优惠时间限制"), rows,
                                                  [this](std::optional<qint64> v) {
                                                    if (!v) return;
                                                    timeType = *v == 1 ? CouponTime::betweenDates : CouponTime::afterReceiving;
                                                    redraw();
                                                  });
}

void WechatCouponEditPage::chooseStore() {
  const qint64 own = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  const QString name = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("全门店通用")),
                               ObjectItemEntity(1, QStringLiteral("仅") + name + QStringLiteral("可用"))};
  rows[0].entity = qint64(0);
  // The row's id is just its position; the entity is the real store id that goes into storeId.
  rows[1].entity = own;
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("适用门店"), rows,
                                                  [this](std::optional<qint64> v) {
                                                    if (!v) return;
                                                    storeId = *v;
                                                    redraw();
                                                  });
}

void WechatCouponEditPage::choosePayRange() {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, wxcPayText(true)), ObjectItemEntity(1, wxcPayText(false))};
  // The first row, WeChat Pay only, carries 1, so the entities run against the row ids; the
  // callback compares with 1.
  rows[0].entity = qint64(1);
  rows[1].entity = qint64(0);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("支付适用范围"), rows,
                                                  [this](std::optional<qint64> v) {
                                                    if (!v) return;
                                                    wxPayOnly = *v == 1;
                                                    redraw();
                                                  });
}

void WechatCouponEditPage::chooseRecharge() {
  QList<ObjectItemEntity> rows;
  // These are the stored values themselves, so the entity goes into recharge unchanged.
  for (qint64 v : {0, 1, 2}) {
    ObjectItemEntity r(v, wxcRechargeText(v));
    r.entity = v;
    rows.append(r);
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("优惠可用范围"), rows,
                                                  [this](std::optional<qint64> v) {
                                                    if (!v) return;
                                                    recharge = *v;
                                                    redraw();
                                                  });
}

void WechatCouponEditPage::chooseDate(bool start) {
  const QDateTime now = Clock::now();
  // Read while the dialog is being opened. The later callback picks the field again from the flag
  // instead of keeping this reference.
  const std::optional<qint64>& current = start ? startDate : endDate;
  DateInputOptions o;
  // The end is bounded by the chosen start, if there is one; the start, and an end without a
  // start, are bounded by the present moment.
  o.canBeforeDate = !start && startDate ? QDateTime::fromMSecsSinceEpoch(*startDate) : now;
  Utils::showDateInputDialog(
      this, 4, current ? QDateTime::fromMSecsSinceEpoch(*current) : now,
      [this, start](const QDateTime& t) {
        (start ? startDate : endDate) = t.toMSecsSinceEpoch();
        redraw();
      },
      o);
}

void WechatCouponEditPage::chooseTime(bool start) {
  const qint64 v = start ? useStartTime : useEndTime;
  QDateTime at = Clock::now();
  // Minutes of the day become a clock time: 1350 gives 22:30. The remainder by 24 turns 1440 into
  // 00:00, which QTime would otherwise reject as hour 24. A negative value keeps the current time.
  if (v >= 0) at.setTime(QTime(int(v / 60) % 24, int(v % 60)));
  // The date that comes back is ignored; 22:30 is stored as 22 * 60 + 30 = 1350. An end below the
  // start is allowed and means the next day, as the box's text says.
  Utils::showTimeInputDialog(this, 1, at, [this, start](const QDateTime& t) {
    (start ? useStartTime : useEndTime) = t.time().hour() * 60 + t.time().minute();
    redraw();
  });
}

void WechatCouponEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), remark,
                                  [this](const QVariant& t) {
                                    // Anything but a text leaves the remark as it was; without
                                    // this test an empty variant would turn into an empty string
                                    // and wipe it.
                                    if (t.metaType() != QMetaType::fromType<QString>()) return;
                                    remark = t.toString();
                                    redraw();
                                  });
}

// Takes one snapshot of fields and texts for both checking and posting. The texts go in as typed,
// since trimming and parsing belong to the form's functions.
wechat_coupon::CouponForm WechatCouponEditPage::state() const {
  wechat_coupon::CouponForm f;
  f.adding = pageMode == kAdd;
  f.id = item.id.value_or(0);
  f.type = type;
  f.name = field("name")->getText();
  f.satisfy = field("satisfy")->getText();
  f.money = field("money")->getText();
  f.inviteeSatisfy = field("inviteeSatisfy")->getText();
  f.inviteeMoney = field("inviteeMoney")->getText();
  f.total = field("total")->getText();
  f.days = field("days")->getText();
  f.chargeMoney = field("chargeMoney")->getText();
  // Comes from the loaded record, not the field, for the automatic kinds whose quantity cannot be
  // typed.
  f.loadedTotal = item.total;
  f.time = timeType;
  f.startDate = startDate;
  f.endDate = endDate;
  f.storeId = storeId;
  f.wxPayOnly = wxPayOnly;
  f.recharge = recharge;
  f.limitTime = limitTime;
  f.useStartTime = useStartTime;
  f.useEndTime = useEndTime;
  f.fullStar = fullStar;
  f.remark = remark;
  return f;
}

std::optional<QString> WechatCouponEditPage::check() const { return wechat_coupon::check(state(), Clock::currentMs()); }

Json WechatCouponEditPage::form() const { return wechat_coupon::form(state()); }

void WechatCouponEditPage::onSaveOrUpdate() {
  // Saving has no meaning while viewing, and a second press during a request is dropped.
  if (pageMode == kViewing || busy_) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> WechatCouponEditPage::saveOrUpdate() {
  if (busy_) co_return;
  // The check, the choice of address, the post and the final message use this one copy, so typing
  // during the request cannot make them differ.
  const wechat_coupon::CouponForm f = state();
  // Refused before busy_ is set, so the user can correct the form and save again at once.
  if (const auto refused = wechat_coupon::check(f, Clock::currentMs())) {
    Toast::show(*refused);
    co_return;
  }
  busy_ = true;
  auto posting = pageRequest<WxhCouponEntity>(
      f.adding ? endpoints::kWxhcouponCreate.url() : endpoints::kWxhcouponUpdate.url(), wechat_coupon::form(f));
  const NetResult<BaseEntity<WxhCouponEntity>> done = co_await posting;
  // Returns before touching any member, because the page has gone. Other failures continue below
  // and release busy_, so another try is possible.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!done) co_return;
  // If the answer carries no coupon, the one loaded into the page is returned instead.
  WxhCouponEntity saved = done.value().object.value_or(item);
  auto tip = pageTip(this, f.adding ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

bool WechatCouponEditPage::menuHasDeleteAuth() const {
  // The automatic kinds cannot be deleted from here, whatever the user's rights; for the others
  // the base class decides.
  return !couponTypeAutomatic(item.type) && BaseUpdateChangeState::menuHasDeleteAuth();
}

void WechatCouponEditPage::onTapMenu() {
  // The menu built below is for viewing; while adding or editing, the base class's menu applies.
  if (pageMode != kViewing) {
    BaseUpdateChangeState::onTapMenu();
    return;
  }
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("编辑"))};
  if (menuHasDeleteAuth()) rows.append(ObjectItemEntity(1, QStringLiteral("删除")));
  // Just one of the two is offered, according to the present state. Their ids, 2 and 3, share the
  // last branch of the callback, because online() works out the direction from item itself.
  rows.append(item.online ? ObjectItemEntity(3, QStringLiteral("下线")) : ObjectItemEntity(2, QStringLiteral("上线")));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this](const ObjectItemEntity& r) {
                                                    const qint64 id = r.id.value_or(-1);
                                                    if (id == 0) _onTapEdit();
                                                    else if (id == 1) onTapDeleteWithCallback(entityId());
                                                    else whileOpen(this, online());
                                                  });
}

QCoro::Task<> WechatCouponEditPage::online() {
  if (busy_) co_return;
  // Remembered before the question, so the wording, the request and the new state all go by the
  // same starting point.
  const bool wasOnline = item.online;
  const QString word = wasOnline ? QStringLiteral("下线") : QStringLiteral("上线");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要") + word + QStringLiteral("吗？"));
  if (!co_await asking) co_return;
  // Set once the user has agreed, so a declined question leaves nothing to reset.
  busy_ = true;
  auto posting = pageRequest<Json>(endpoints::kWxhcouponOnline.url(),
                                   Json{{"id", item.id.value_or(0)}, {"online", !wasOnline}});
  const NetResult<BaseEntity<Json>> done = co_await posting;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!done) co_return;  // the record keeps its state
  // Changed only after the server has accepted it; the record is then handed back to the page
  // before, so it carries the new state.
  item.online = !wasOnline;
  auto tip = pageTip(this, wasOnline ? QStringLiteral("该优惠券已下线") : QStringLiteral("该优惠券已上线"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

}  // namespace tallora
