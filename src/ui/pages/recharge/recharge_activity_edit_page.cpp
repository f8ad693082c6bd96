/*
 * Views, adds or edits one recharge activity, which is either a stored-value offer with a charge
 * and a gift amount or a count-card offer priced from its service lines. The page copies the
 * entity into plain members and text controllers, the choosers change those members, and redraw()
 * pushes them back into the rows. Saving runs check(), then record(), then one request, and
 * finally writes the result into the session's activity list before leaving. pageMode decides what
 * may be touched now and can change while the page is open, whereas the save picks create or
 * update by action_, the mode from the route.
 */
#include "ui/pages/recharge/recharge_activity_edit_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/endpoints/offer_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/recharge/recharge_activity_service_pages.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QString shortText(const std::optional<Money>& m) { return doubleEx::toStrWithSuffix(m); }
// "延期一年", "延期3个月", "不延期".
QString termWords(CustomerTerm kind, qint64 n) {
  if (kind == CustomerTerm::NONE) return QStringLiteral("不延期");
  return getTermDesc(kind, n, QStringLiteral("延期"));
}
// Keeps "nothing entered" apart from zero: blank text gives none, "0" gives 0, and text that
// cannot be read as money also counts as 0.
std::optional<double> amountOrNull(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return Money::fromText(text).value_or(Money()).toYuan();
}

}  // namespace

RechargeActivityEditPage::RechargeActivityEditPage(RechargeActivityEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<ChargeActivityEntity>(parent), action_(route.action), activity_(std::move(route.activity)) {
  setObjectName(QStringLiteral("RechargeActivityEditPage"));
}

TextEditController* RechargeActivityEditPage::field(const char* key) const {
  return controller(QString::fromLatin1(key));
}

void RechargeActivityEditPage::initState() {
  // The base goes first because everything below reads item. Controllers must then exist before
  // build(), which looks them up by key, and the rows must exist before redraw() fills them.
  BaseUpdateChangeState<ChargeActivityEntity>::initState();
  if (!item.chargeValue) item.chargeValue = Money();
  if (!item.addValue) item.addValue = Money();
  onceCard = item.onceCard.value_or(false);
  gradeId = item.gradeId.value_or(0);
  // Grade id 0 stands for all card types, so a name stored beside it is ignored.
  gradeName = gradeId != 0 ? item.gradeName.value_or(QString()) : QStringLiteral("全部");
  termType = item.termType;
  term = item.term.value_or(0);
  termText = termWords(termType, term);
  remark = item.remark.value_or(QString());
  onceCardInfos = OnceCardInfoEntity::findOnceInfos(item.addOnceCardInfos);
  // No flag for the gift box is read from the entity; it starts ticked exactly when the activity
  // already holds service lines.
  giftCounts = !onceCardInfos.isEmpty();
  const auto amount = [this](const char* key, const QString& title, const QString& text) {
    return new TextEditController(QString::fromLatin1(key), title,
                                  {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = text}, this);
  };
  initControllerMap({amount("chargeValue", QStringLiteral("充值金额"), shortText(item.chargeValue)),
                     amount("addValue", QStringLiteral("赠送金额"), shortText(item.addValue)),
                     new TextEditController(QStringLiteral("name"), QStringLiteral("活动名称"),
                                            {.maxLength = 30, .text = item.name.value_or(QString())}, this),
                     amount("commissionMoney", QStringLiteral("充值提成"),
                            item.commission_money ? shortText(item.commission_money) : QString()),
                     amount("cardCommissionMoney", QStringLiteral("办卡提成"),
                            item.card_commission_money ? shortText(item.card_commission_money) : QString())});
  build();
  redraw();
}

void RechargeActivityEditPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  kindRow_ = new ClickItem(QStringLiteral("活动类型"), QString(), [this] { chooseKind(); });
  col->addWidget(kindRow_);
  gradeRow_ = new ClickItem(QStringLiteral("会员卡类型"), QString(), [this] { chooseGrade(); });
  col->addWidget(gradeRow_);
  chargeField_ = new TextFieldItem(field("chargeValue"), {.focusSelectAll = true, .onChanged = [this](const QString&) {
                                     proposeName();
                                   }});
  col->addWidget(chargeField_);
  addField_ = new TextFieldItem(field("addValue"), {.focusSelectAll = true, .onChanged = [this](const QString&) {
                                  proposeName();
                                }});
  col->addWidget(addField_);
  col->addWidget(new TextFieldItem(field("name")));
  termRow_ = new ClickItem(QStringLiteral("有效期变更"), QString(), [this] { chooseTerm(); });
  col->addWidget(termRow_);
  col->addWidget(new TextFieldItem(field("commissionMoney")));
  col->addWidget(new TextFieldItem(field("cardCommissionMoney")));
  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] {
    // Tapping is refused here as well as through the row's enabled state, so a viewed activity
    // cannot have its remark changed.
    if (pageMode == kViewing) return;
    NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), remark,
                                    [this](const QVariant& t) {
                                      if (!t.canConvert<QString>()) return;
                                      remark = t.toString();
                                      redraw();
                                    });
  });
  col->addWidget(remarkRow_);
  giftBox_ = new CheckBoxButton(QStringLiteral("赠送服务项目次数"), giftCounts, [this](bool on) {
    // Unticking keeps the chosen lines in memory, so ticking again brings them back; record() is
    // what leaves them out while the box is off.
    giftCounts = on;
    redraw();
  });
  col->addWidget(giftBox_);
  auto* note = new QLabel(QStringLiteral(
      "温馨提醒：开启充值赠送服务项目会使充值和消费发送的会员短信提醒条数增加，每次发送短信可能会使用多条短信条数，请及时关注短信剩余条数。"));
  note->setWordWrap(true);
  giftNote_ = note;
  col->addWidget(note);
  servicesRow_ = new ClickItem(QStringLiteral("服务项目次数"), QStringLiteral("点击设置"), [this] { chooseServices(); });
  col->addWidget(servicesRow_);
  // Takes no tap handler and stays disabled because the price is worked out from the service
  // lines, never typed.
  moneyRow_ = new ClickItem(QStringLiteral("购买金额"), QString(), {}, {.enabled = false});
  col->addWidget(moneyRow_);
  col->addStretch(1);

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  BaseScaffold::Options so;
  bar_ = makeAppBar(title());
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

QString RechargeActivityEditPage::title() const {
  return pageMode == kAdd       ? QStringLiteral("添加充值活动")
         : pageMode == kEditing ? QStringLiteral("编辑充值活动")
                                : QStringLiteral("查看充值活动");
}

// Brings every row in line with the members, so each chooser changes its members first and then
// calls this. It does nothing until build() has made the rows.
void RechargeActivityEditPage::redraw() {
  if (!kindRow_) return;
  // The title follows the mode: "编辑" from the view turns it to editing, a save back to viewing.
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(title());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  kindRow_->setContent(onceCard ? QStringLiteral("计次卡充值活动") : QStringLiteral("储值卡充值活动"));
  // The kind can be picked only while adding; an existing activity keeps its kind even in editing
  // mode.
  kindRow_->setEnabled(pageMode == kAdd);
  gradeRow_->setContent(gradeName);
  gradeRow_->setEnabled(editable);
  // A count card has no typed amounts, so both fields and the gift box disappear, while the
  // service row is always there because its lines make up the price.
  chargeField_->setVisible(!onceCard);
  addField_->setVisible(!onceCard);
  for (TextEditController* c : controllers()) c->setEnabled(editable);
  termRow_->setContent(termText);
  termRow_->setEnabled(editable);
  remarkRow_->setContent(remark);
  giftBox_->setVisible(!onceCard);
  giftBox_->setEnabled(editable);
  giftNote_->setVisible(!onceCard && giftCounts);
  servicesRow_->setVisible(onceCard || giftCounts);
  moneyRow_->setVisible(onceCard);
  moneyRow_->setContent(doubleEx::toStrWithSuffix(std::optional<Money>(packagePrice()), QStringLiteral("元")));
}

// Adds up the lines in whole yuan and converts once at the end: lines of 30 and 50 give 80 yuan,
// that is 8000 fen.
Money RechargeActivityEditPage::packagePrice() const {
  qint64 yuan = 0;
  for (const OnceCardInfoEntity& it : onceCardInfos) yuan += it.findAllPrice().toLongLong();
  return Money::fromFen(yuan * 100);
}

// Runs on each change of either amount and overwrites the name, so a name typed by hand lasts only
// until the next such change. A blank or unreadable amount is treated as zero.
void RechargeActivityEditPage::proposeName() {
  const auto text = [this](const char* key) {
    return doubleEx::toStrWithSuffix(std::optional<Money>(Money::fromText(field(key)->getText()).value_or(Money())));
  };
  field("name")->setText(QStringLiteral("充值") + text("chargeValue") + QStringLiteral("送") + text("addValue"));
}

void RechargeActivityEditPage::setKind(bool countCard) {
  // Lines picked for one kind must not carry over to the other. Choosing the same kind again
  // leaves them alone.
  if (countCard != onceCard) onceCardInfos.clear();
  onceCard = countCard;
  redraw();
}

void RechargeActivityEditPage::setTerm(CustomerTerm kind, qint64 n, const QString& text) {
  termType = kind;
  term = n;
  termText = text;
  redraw();
}

void RechargeActivityEditPage::chooseKind() {
  if (pageMode != kAdd) return;
  DialogSelectUtils::showChargeActivityTypeSelectDialog(this, [this](std::optional<bool> once) {
    if (once) setKind(*once);
  });
}

void RechargeActivityEditPage::chooseGrade() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showChargeActivityCardTypeSelectDialog(this, onceCard, [this](std::optional<CustomerGradeEntity> g) {
    // A result without a grade means all card types and is stored as id 0, the same form
    // initState() reads back.
    gradeId = g ? g->id.value_or(0) : 0;
    gradeName = g ? g->name.value_or(QString()) : QStringLiteral("全部");
    redraw();
  });
}

void RechargeActivityEditPage::chooseTerm() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showChargeActivityTermSelectDialog(this, [this](const ObjectItemEntity& row) {
    const qint64 id = row.id.value_or(0);
    // Row ids drive the choice: 0 is no extension, 1 to 4 are presets whose month count travels in
    // the row's payload, 5 asks for a number of months, and anything above asks for days.
    if (id == 0) return setTerm(CustomerTerm::NONE, 0, QStringLiteral("不延期"));
    if (id <= 4) {
      const qint64 months = payloadAs<qint64>(row.entity).value_or(0);
      return setTerm(CustomerTerm::MONTH, months, row.item.value_or(QString()));
    }
    const bool month = id == 5;
    Utils::showInputDialog(
        this,
        [this, month](const QString& text) {
          const qint64 n = text.toLongLong();
          // Text that is not a number converts to 0, so this one test drops both bad input and
          // zero and leaves the old term in place.
          if (n < 1) return;
          const CustomerTerm kind = month ? CustomerTerm::MONTH : CustomerTerm::DAY;
          setTerm(kind, n, termWords(kind, n));
        },
        month ? QStringLiteral("自定义有效月份") : QStringLiteral("自定义有效天数"),
        {.hintText = month ? QStringLiteral("请输入有效月份") : QStringLiteral("请输入有效天数"),
         .keyboardType = KeyboardType::number,
         .max = month ? 3 : 5,
         .min = 1});
  });
}

void RechargeActivityEditPage::chooseServices() {
  // The service page knows just viewing and editing here, so adding also opens it as editing.
  const RechargeActivityServiceListRoute route{.action = pageMode == kViewing ? kViewing : kEditing,
                                               .args = {onceCardInfos, onceCard, {}}};
  pushRouteResult(this, route, [this](const QVariant& result) {
    // A result of another type leaves the current lines untouched, while an empty list is a valid
    // result and clears them.
    if (!result.canConvert<QList<OnceCardInfoEntity>>()) return;
    onceCardInfos = result.value<QList<OnceCardInfoEntity>>();
    redraw();
  });
}

// Returns the message for the first rule broken, or none when the form may be saved. The name is
// required for both kinds; the amounts are tested only for stored value, since a count card hides
// them.
std::optional<QString> RechargeActivityEditPage::check() const {
  if (field("name")->getText().trimmed().isEmpty()) return QStringLiteral("充值活动名称不能为空");
  if (onceCard) return std::nullopt;
  const QString charge = field("chargeValue")->getText().trimmed(), add = field("addValue")->getText().trimmed();
  if (charge.isEmpty()) return QStringLiteral("充值金额不能为空");
  if (add.isEmpty()) return QStringLiteral("赠送金额不能为空");
  const Money c = Money::fromText(charge).value_or(Money()), a = Money::fromText(add).value_or(Money());
  // Zero for both amounts passes only when the box is ticked and lines exist. So 0 and 50 is
  // accepted, 0 and 0 with one gift line is accepted, and 0 and 0 alone is refused.
  if (c <= Money() && a <= Money() && !(giftCounts && !onceCardInfos.isEmpty()))
    return QStringLiteral("请填写充值金额或赠送金额或赠送服务项目次数");
  return std::nullopt;
}

// Builds the values that both requests send and that saveOrUpdate() later copies into the cached
// entity, so the two cannot drift apart.
Json RechargeActivityEditPage::record() const {
  Json r = Json::object();
  r["name"] = field("name")->getText().trimmed().toStdString();
  r["onceCard"] = onceCard;
  if (onceCard) {
    // The price comes from the lines and the gift is fixed at zero, whatever the hidden amount
    // fields still contain.
    r["chargevalue"] = packagePrice().toJson();
    r["addvalue"] = 0;
  } else {
    r["addvalue"] = Money::fromText(field("addValue")->getText()).value_or(Money()).toJson();
    r["chargevalue"] = Money::fromText(field("chargeValue")->getText()).value_or(Money()).toJson();
  }
  const auto commission = [this](const char* key) -> Json {
    const auto v = amountOrNull(field(key)->getText());
    return v ? Json(*v) : Json();
  };
  r["commission_money"] = commission("commissionMoney");
  r["card_commission_money"] = commission("cardCommissionMoney");
  r["gradeid"] = gradeId;
  r["gradeName"] = gradeName.toStdString();
  r["remark"] = remark.toStdString();
  r["term"] = term;
  r[action_ == PageMode::kAdd ? "termType" : "field"] = std::string(enumName(termType));
  // The lines travel as JSON text inside the record, not as a nested array. With the box off and
  // nothing to send, the text is an explicit empty list.
  if ((onceCard || giftCounts) && !onceCardInfos.isEmpty()) {
    Json lines = Json::array();
    for (const OnceCardInfoEntity& it : onceCardInfos) lines.push_back(it.toJson());
    r["addOnceCardInfos"] = lines.dump();
  } else if (!giftCounts) {
    r["addOnceCardInfos"] = "[]";
  }
  return r;
}

void RechargeActivityEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  // Ties the save to the page's lifetime.
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> RechargeActivityEditPage::saveOrUpdate() {
  if (saving_) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::cam)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  if (const auto refused = check()) {
    Toast::show(*refused);
    co_return;
  }
  // Nothing suspends between the test at the top and this line, so a second save cannot slip in
  // while the first is being prepared.
  saving_ = true;
  const Json r = record();
  Json form = Json::object();
  QString url;
  if (action_ == PageMode::kAdd) {
    url = endpoints::kChargeactivityCreate.url();
    // Creating packs the whole record into one field as JSON text; updating spreads its keys over
    // the form and adds the id.
    form["chargeactivity"] = r.dump();
    form["onceCard"] = onceCard;
  } else {
    url = endpoints::kChargeactivityUpdate.url();
    for (auto it = r.begin(); it != r.end(); ++it)
      if (!it->is_null()) form[it.key()] = *it;
    form["id"] = item.id.value_or(0);
  }
  auto posting = presenterAs<BasePagePresenter>()->pageRequest<ChargeActivityEntity>(url, form);
  const NetResult<BaseEntity<ChargeActivityEntity>> done = co_await posting;
  // Leaves before touching any member, since the page may no longer be there; every other failure
  // clears saving_ first so the user can try again.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  // The reply may carry no entity, in which case the one being edited is the base. The values just
  // sent are then laid over it, so the cache shows what was saved either way.
  ChargeActivityEntity saved = done.value().object.value_or(item);
  if (!saved.id) saved.id = item.id;
  saved.name = r["name"].get<std::string>().c_str();
  saved.onceCard = onceCard;
  saved.chargeValue = Money::fromJson(r["chargevalue"]);
  saved.addValue = Money::fromJson(r["addvalue"]);
  saved.commission_money = Money::fromJson(r["commission_money"]);
  saved.card_commission_money = Money::fromJson(r["card_commission_money"]);
  saved.gradeId = gradeId;
  saved.gradeName = gradeName;
  saved.remark = remark;
  saved.term = term;
  saved.termType = termType;
  saved.addOnceCardInfos = r.contains("addOnceCardInfos")
                               ? std::optional<QString>(QString::fromStdString(r["addOnceCardInfos"].get<std::string>()))
                               : std::nullopt;
  bool replaced = false;
  for (ChargeActivityEntity& a : GlobalInfo::chargeActivities)
    if (action_ != PageMode::kAdd && a.id && a.id == saved.id) {
      a = saved;
      replaced = true;
    }
  if (!replaced) GlobalInfo::chargeActivities.append(saved);
  auto tip = pageTip(this, action_ == PageMode::kAdd ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  // The caller gets the saved entity as the page's result, once the tip has finished and reported
  // true.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void RechargeActivityEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // The base page carries out the deletion and gets this follow-up. The cached row goes before the
  // caller's callback runs, so a list redrawn there no longer contains it. Only id and callback
  // are captured, not the page.
  BaseUpdateChangeState<ChargeActivityEntity>::onTapDeleteWithCallback(id, [id, callback] {
    GlobalInfo::chargeActivities.removeIf([id](const ChargeActivityEntity& a) { return a.id.value_or(0) == id; });
    if (callback) callback();
  });
}

}  // namespace tallora
