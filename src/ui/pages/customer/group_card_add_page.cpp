/*
 * Collects the data for opening a batch of member cards, checks it and sends it in one request.
 * Setters change the state and call redraw(), which copies it into the widgets; the typed text
 * lives in the controllers in fields_. Saving runs from saveOrUpdate() through buildForm() to the
 * coroutine save(), which awaits the presenter and closes the page on success. `saving_` allows
 * one such run at a time.
 */
#include "ui/pages/customer/group_card_add_page.h"

#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/global/global_info.h"
#include "core/utils/money.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_text.h"

namespace tallora {

namespace {
using pageText::s;
}  // namespace

// Only success or failure is passed on; the body of the answer is not used.
QCoro::Task<bool> GroupCardAddPresenter::createArray(Json form) {
  auto creating = pageRequest<Json>(endpoints::kCustomerCreatearray.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await creating;
  co_return r.ok();
}

GroupCardAddPage::GroupCardAddPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("GroupCardAddPage"));
}

// The order matters: build() makes rows from the controllers in fields_, so these come first. The
// defaults are set before any row exists, which redraw() tolerates, and the redraw at the end of
// build() puts them on screen.
void GroupCardAddPage::initState() {
  BasePage::initState();
  auto field = [this](const char* key, const char* title, TextEditOptions o) {
    fields_.insert(QString::fromLatin1(key), new TextEditController(QString::fromLatin1(key), s(title), std::move(o), this));
  };
  field("group_name", "单位名称", {.maxLength = 20});
  field("start_sn", "起始卡号", {.keyboardType = KeyboardType::number, .maxLength = 20});
  field("number", "开卡数量", {.keyboardType = KeyboardType::number, .maxLength = 20});
  field("charge_money", "充值金额", {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 9, .text = s("0")});
  field("bonus_money", "赠送金额", {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 9, .text = s("0")});
  // Preselects the first grade. If there is none, gradeId_ stays 0 and buildForm() refuses until
  // one is picked.
  if (const auto rows = DialogSelectUtils::findGradeSelectDialog(true); rows && !rows->isEmpty())
    if (const auto g = payloadAs<CustomerGradeEntity>(rows->first().entity))
      setGrade(g->id.value_or(0), g->name.value_or(QString()), g->cardType.value_or(CardType::NORMAL));
  const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
  if (!payments.isEmpty()) setPayment(payments.first().id.value_or(0), payments.first().name.value_or(QString()));
  build();
}

// Decides whether redraw() shows the two amounts and the payment row.
bool GroupCardAddPage::moneyShown() const { return kind_ == CardType::NORMAL || kind_ == CardType::DISCOUNT_CARD; }

// Id, name and kind change together, because redraw() takes the label from one and the visibility
// of the money rows from another.
void GroupCardAddPage::setGrade(qint64 id, const QString& name, CardType kind) {
  gradeId_ = id;
  gradeName_ = name;
  kind_ = kind;
  redraw();
}

void GroupCardAddPage::setPayment(qint64 id, const QString& name) {
  paymentId_ = id;
  paymentName_ = name;
  redraw();
}

void GroupCardAddPage::flipAvoid() {
  avoid_ = !avoid_;
  redraw();
}

void GroupCardAddPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  auto item = [this](const char* key) { return new TextFieldItem(fields_.value(QString::fromLatin1(key)), {.focusSelectAll = true}); };
  // Registers the row under `key`, which is how redraw() finds it again to set its text.
  auto click = [this](const char* key, const char* label, std::function<void()> tap) {
    auto* r = new ClickItem(s(label), QString(), std::move(tap));
    rows_.insert(QString::fromLatin1(key), r);
    return r;
  };
  col->addWidget(item("group_name"));
  col->addWidget(click("cardType", "会员卡类型", [this] {
    DialogSelectUtils::showGradeSelectDialog(
        this,
        [this](std::optional<CustomerGradeEntity> g) {
          // A dialog that returns no grade leaves the current one in place.
          if (g) setGrade(g->id.value_or(0), g->name.value_or(QString()), g->cardType.value_or(CardType::NORMAL));
        },
        false, true);
  }));
  col->addWidget(item("start_sn"));
  col->addWidget(item("number"));
  col->addWidget(click("jump_four", "是否要跳过带4的卡号", [this] { flipAvoid(); }));
  // These rows are shown and hidden as a group. The payment row is also in rows_, since its text
  // changes too.
  moneyRows_ = {item("charge_money"), item("bonus_money"), click("payType", "支付方式", [this] {
                  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
                    if (p) setPayment(p->id.value_or(0), p->name.value_or(QString()));
                  });
                })};
  for (const auto& w : moneyRows_) col->addWidget(w);
  col->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  MyAppBarOptions bar;
  bar.title = s("单位集体办卡");
  bar.actionName = s("确定");
  bar.onPressed = [this] { saveOrUpdate(); };
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(new MyAppBar(bar));
  lay->addWidget(scroll, 1);
  redraw();
}

// Brings the widgets in line with the state. It may run before build(): rows_ and moneyRows_ are
// then empty and nothing happens.
void GroupCardAddPage::redraw() {
  if (auto* r = rows_.value(QStringLiteral("cardType")).data()) r->setContent(gradeName_);
  if (auto* r = rows_.value(QStringLiteral("payType")).data()) r->setContent(paymentName_);
  if (auto* r = rows_.value(QStringLiteral("jump_four")).data()) r->setContent(avoid_ ? s("跳过") : s("不跳过"));
  for (const auto& w : moneyRows_)
    if (w) w->setVisible(moneyShown());
}

// Reports one problem at a time. The first failed check sets `refusal`, and the later ones run
// only while it is still null, so the user sees the message for the topmost problem.
std::optional<Json> GroupCardAddPage::buildForm() const {
  auto text = [this](const char* key) { return fields_.value(QString::fromLatin1(key))->getText().trimmed(); };
  const char* refusal = nullptr;
  if (text("group_name").isEmpty()) refusal = "请输入单位名称";
  else if (text("start_sn").isEmpty()) refusal = "请输入起始卡号";
  else if (text("number").isEmpty()) refusal = "请输入开卡数量";
  else if (gradeId_ <= 0) refusal = "请选择会员卡类型";
  else if (paymentId_ == 0) refusal = "请选择支付方式";
  // Stays false for text such as "12a", which is refused below, as are "0" and "100000"; "99999"
  // is the largest count accepted.
  bool whole = false;
  const qint64 count = text("number").toLongLong(&whole);
  // The count the server is asked for: a whole number the shop can mean.
  if (!refusal && (!whole || count < 1 || count > 99999)) refusal = "请输入正确的开卡数量";
  // An empty amount means zero, while text that cannot be read as money gives no value and leads
  // to a refusal.
  auto amount = [&](const char* key) -> std::optional<Money> {
    const QString t = text(key);
    if (t.isEmpty()) return Money();
    return Money::fromText(t);
  };
  const std::optional<Money> money = amount("charge_money"), bonus = amount("bonus_money");
  // The tests for a missing value come first, so the comparisons never dereference an empty
  // optional.
  if (!refusal && (!money || !bonus || *money < Money() || *bonus < Money())) refusal = "请输入正确的金额";
  if (refusal) {
    Toast::show(s(refusal));
    return std::nullopt;
  }
  // Past the refusal both amounts hold a value, so they can be dereferenced. toStdString() yields
  // UTF-8, the encoding JSON text needs.
  return Json{{"organization", text("group_name").toStdString()},
              {"serial", text("start_sn").toStdString()},
              {"count", count},
              {"avoid", avoid_},
              {"gradeid", gradeId_},
              {"money", money->toJson()},
              {"bonus", bonus->toJson()},
              {"paymentid", paymentId_}};
}

void GroupCardAddPage::saveOrUpdate() {
  // Ignores a second click or Ctrl+S while a request is running.
  if (saving_) return;
  const std::optional<Json> form = buildForm();
  if (!form) return;
  whileOpen(this, save(*form));
}

QCoro::Task<> GroupCardAddPage::save(Json form) {
  // The page can be destroyed during either wait, so after each co_await it is reached only
  // through this guarded pointer.
  QPointer<GroupCardAddPage> self(this);
  saving_ = true;
  // Resets the flag on every way out, if the page still exists. The guard lives until the
  // coroutine ends, so `saving_` also stays set while the success tip is open and the same batch
  // cannot be sent again from there.
  auto done = qScopeGuard([self] {
    if (self) self->saving_ = false;
  });
  auto creating = presenterAs<GroupCardAddPresenter>()->createArray(std::move(form));
  const bool ok = co_await creating;
  // After a failure the page stays open with its entries, ready for another try.
  if (!self || !ok) co_return;
  auto tip = Toast::showTipDialog(s("恭喜您，单位集体开卡成功"), {}, self);
  co_await tip;
  if (self) NavigatorUtils::goBack(self);
}

}  // namespace tallora
