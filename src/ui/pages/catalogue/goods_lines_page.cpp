/*
 * Holds a bill of goods, for money or for points as pointsMode() says, and takes it from the first
 * line to a booked sale. A line is edited on its own page, comes back through editLine() and
 * enters the bill in takeLine() only if the stock covers it. Settling works on the snapshot made
 * by saleState(): stepsToSale() asks it for the next step and records each result in a
 * GoodsSettlement, and sell() then sends the form. Stock, receipt and announcement have helpers of
 * their own, which sell() doesn't call.
 */
#include "ui/pages/catalogue/goods_lines_page.h"

#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/goods_sale.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Gives for instance "茶，2个，积分：60分" in points mode, and the amount to pay in place of the points
// otherwise. lineRows() also uses this text in the row's key, so its wording decides when a row is
// replaced.
QString lineTitle(const SupplyExpenseEntity& l, bool points) {
  QString t = l.findGname() + QStringLiteral("，") + QString::number(l.goodCount.value_or(0));
  if (points) return t + QStringLiteral("个，积分：") + QString::number(l.points.value_or(0)) + QStringLiteral("分");
  return t + QStringLiteral("个，") + doubleEx::toMoney(l.shouldPay.value_or(Money()));
}

QString sellerText(const SupplyExpenseEntity& l) {
  const QString name = l.item.value_or(QString());
  return QStringLiteral("销售人员：") + (name.isEmpty() ? QStringLiteral("不指定") : name);
}

// 0 covers both a member without a card type and a card type without an id.
qint64 gradeOf(const CustomerEntity& c) { return c.grade ? c.grade->id.value_or(0) : 0; }

}  // namespace

// Refreshes the shared stock list. The result is false only for a cancelled request: after any
// other error it is true and the former list stays in place, so true doesn't prove that the stock
// is fresh. A successful answer without items empties the list.
QCoro::Task<bool> GoodsSellingPresenter::getPriceStatus() {
  PageRequestOptions o;
  o.showError = false;
  auto loading = pageRequest<SupplyExpenseEntity>(endpoints::kExpenseQuerystatus.url(), Json{{"page", -1}}, o);
  const NetResult<BaseEntity<SupplyExpenseEntity>> r = co_await loading;
  if (!r.ok()) co_return r.error().code != ExceptionHandle::kCancel;
  GlobalInfo::allGoodsStatus = r.value().items.value_or(QList<SupplyExpenseEntity>());
  co_return true;
}

GoodsLinesPage::GoodsLinesPage(QWidget* parent) : BasePage(parent) {}

qint64 GoodsLinesPage::gradeId() const { return customer ? gradeOf(*customer) : 0; }

void GoodsLinesPage::addGoods() {
  // Points depend on the member's card type, so a points line can't begin without a member. A sale
  // can, and its line then carries the walk-in grade.
  if (pointsMode() && !customer) {
    Toast::show(QStringLiteral("请先选择会员"));
    return;
  }
  SupplyExpenseEntity line;
  line.gradeId = customer ? gradeId() : goods_sale::walkInGradeId();
  editLine(line, -1);
}

// An index of -1 stands for a new line. False means the stock doesn't cover the line: the bill is
// unchanged, and correctLine() takes over to offer it for correction.
bool GoodsLinesPage::takeLine(const SupplyExpenseEntity& line, int index) {
  // Set before the stock check, so lastLine is the last new line handed in, even if it was
  // refused.
  if (index < 0) lastLine = line;
  if (!goods_sale::stockCovers(lines, line, index)) {
    whileOpen(this, correctLine(line, index));
    return false;
  }
  // An index beyond the end, as when the bill got shorter while the editor was open, turns the
  // replacement into an append.
  if (index >= 0 && index < lines.size()) lines[index] = line;
  else lines.append(line);
  linesChanged();
  return true;
}

// The line is taken by value because this coroutine goes on after takeLine() has returned and its
// reference has ended.
QCoro::Task<> GoodsLinesPage::correctLine(SupplyExpenseEntity line, int index) {
  const qint64 left = goods_sale::stockLeft(lines, line, index);
  auto telling = pageTip(this, left > 0 ? QStringLiteral("库存不足，该商品还剩%1件").arg(left)
                                        : QStringLiteral("库存不足，该商品已无库存"));
  // Without a confirmed tip the matter ends here: a refused new line is dropped, and an existing
  // one keeps its old values.
  if (!co_await telling) co_return;
  // The line as typed, to be corrected rather than typed again.
  editLine(line, index);
}

void GoodsLinesPage::removeLine(int index) {
  if (index < 0 || index >= lines.size()) return;
  lines.removeAt(index);
  linesChanged();
}

void GoodsLinesPage::openLine(int index) {
  if (index < 0 || index >= lines.size()) return;
  editLine(lines[index], index);
}

// Opens the line editor and sorts its answer by type: the DELETE marker removes the line, a
// SupplyExpenseEntity goes to takeLine(), and anything else, such as an empty result, changes
// nothing.
void GoodsLinesPage::editLine(SupplyExpenseEntity line, int index) {
  const bool adding = index < 0 || index >= lines.size();
  // The member may have changed since the line was added, so a sale line gets the present grade on
  // opening. In points mode gradeId is left as it is.
  if (!adding && !pointsMode()) line.gradeId = customer ? gradeId() : goods_sale::walkInGradeId();
  const GoodDetailRoute route{.pointsEx = pointsMode(), .action = adding ? 2 : 1, .selectGradeId = gradeId(), .line = line};
  // Any index outside the bill becomes -1, so the result handler treats the line as new, just as
  // the editor did.
  const int at = adding ? -1 : index;
  pushRouteResult(
      this, route,
      [this, at](const QVariant& r) {
        if (r.metaType() == QMetaType::fromType<OperationType>() && r.value<OperationType>() == OperationType::DELETE)
          removeLine(at);
        else if (r.metaType() == QMetaType::fromType<SupplyExpenseEntity>())
          takeLine(r.value<SupplyExpenseEntity>(), at);
      });
}

void GoodsLinesPage::pickMember(const QString& route) {
  NavigatorUtils::pushResult(this, route, [this](const QVariant& r) {
    // Leaving the list without a choice yields no CustomerEntity, and the present member stays.
    if (r.metaType() == QMetaType::fromType<CustomerEntity>()) chooseMember(r.value<CustomerEntity>());
  });
}

// Brings the points in line with the present card type after a change of member. lastLine is a
// separate copy and would otherwise keep the points of the former grade. Nothing is redrawn here;
// that is left to the caller.
void GoodsLinesPage::repriceAllPoints() {
  const qint64 g = gradeId();
  for (SupplyExpenseEntity& l : lines) l.points = goods_sale::linePoints(l, g);
  if (lastLine) lastLine->points = goods_sale::linePoints(*lastLine, g);
}

void GoodsLinesPage::inputRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QString(), remark, [this](const QVariant& r) {
    // A result that isn't a string keeps the old remark, while an empty string is a valid result
    // and clears it.
    if (r.metaType() != QMetaType::fromType<QString>()) return;
    remark = r.toString();
    redraw();
  });
}

void GoodsLinesPage::buildFrame(const QString& title) {
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  rows_ = std::make_unique<KeyedRows>(column);
  settle_ = new MyButton(StringEx::withCtrlS(QStringLiteral("结账")));
  settle_->setMinWidth(MyButton::kFullWidth);
  // The button and Ctrl+S share one handler, so both ways of settling behave alike.
  settle_->setOnPressed([this] { keyCtrlS2SaveData(); });
  MyAppBar::Options bo;
  bo.title = title;
  bar_ = new MyAppBar(std::move(bo));
  auto* scroll = new MyScrollView({host}, QMargins(), Qt::AlignLeft, settle_);
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void GoodsLinesPage::lineRows(KeyedRows& rows) {
  rows.row<ClickItem>(QStringLiteral("addGoods"), [this] {
    return new ClickItem(QStringLiteral("添加商品"), QString(), [this] {
      addGoods();
    });
  });
  rows.row<TextItem>(QStringLiteral("linesHeading"), [] { return new TextItem(QStringLiteral("商品列表"), QString()); });
  // The tap handler captures the index by value, and the index is part of the key too. When a
  // removal moves a line from 2 to 1, its key changes and the new row opens index 1.
  for (int i = 0; i < lines.size(); ++i) {
    const SupplyExpenseEntity& l = lines[i];
    // The seller isn't part of the title or the key, so a change of seller keeps the row and only
    // setSubTitle() updates it.
    const QString title = lineTitle(l, pointsMode());
    // A row's title is fixed: a changed line gets a row of its own, which takes over the focus.
    rows.row<ClickMultipleItem>(QStringLiteral("line%1@").arg(i) + title, [&] {
          return new ClickMultipleItem(title, sellerText(l), [this, i] {
            openLine(i);
          });
        })->setSubTitle(sellerText(l));
  }
}

// The key is constant, so the row outlives changes of the remark, and setSubTitle() brings in the
// present text.
void GoodsLinesPage::remarkRow(KeyedRows& rows) {
  rows.row<ClickMultipleItem>(QStringLiteral("remark"), [&] {
        return new ClickMultipleItem(QStringLiteral("备注"), remark, [this] {
          inputRemark();
        });
      })->setSubTitle(remark);
}

// Returns the password digest for the sale, or nothing if the sale must stop. The stored digest is
// returned unasked if the store option is on or no password is stored; that result still holds a
// value, so it differs from a refusal. Otherwise the typed text is hashed and compared, and retry
// allows further attempts until the user declines.
QCoro::Task<std::optional<QString>> GoodsLinesPage::cardPassword(QString title, bool retry) {
  const QString stored = customer ? customer->passwd.value_or(QString()) : QString();
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB).toBool() || stored.isEmpty())
    co_return stored;
  // Tells a closed page from an input left empty, which counts as a wrong password.
  QPointer<GoodsLinesPage> self(this);
  for (;;) {
    auto typing = pageInput(this, {.hintText = QStringLiteral("请输入会员密码"),
                                   .keyboardType = KeyboardType::visiblePassword,
                                   .min = 0,
                                   .title = title});
    const std::optional<QString> typed = co_await typing;
    // Has to come right after the wait: the question further down uses the page, which may be gone
    // by now.
    if (!self) co_return std::nullopt;
    // A cancelled input counts as a wrong password.
    const QString digest = StringEx::md5String(typed.value_or(QString()));
    if (sameSecret(digest, stored)) co_return digest;
    if (!retry) co_return std::nullopt;
    auto asking = pageAsk(this, QStringLiteral("Tallora通用版"), QStringLiteral("密码错误，请重新输入！"));
    if (!co_await asking) co_return std::nullopt;
  }
}

// A snapshot by value, so edits to the page during a dialog don't alter the sale being settled.
// Without a points field, pointsText keeps its default.
GoodsSaleState GoodsLinesPage::saleState() const {
  GoodsSaleState sale;
  sale.mode = pointsMode() ? GoodsSaleMode::Points : GoodsSaleMode::Sale;
  sale.lines = lines;
  sale.member = customer;
  sale.remark = remark;
  if (points_) sale.pointsText = points_->getText();
  return sale;
}

QCoro::Task<> GoodsLinesPage::refuse(GoodsSaleRefusal refusal) {
  // The refusal itself decides its form: a passing toast, or a dialog that is awaited until the
  // user closes it.
  if (!refusal.dialog) {
    Toast::show(refusal.message);
    co_return;
  }
  auto tip = pageTip(this, refusal.message);
  co_await tip;
}

// True only if the lookup gave an answer and its state is none. No answer, or any other state,
// stops the settlement.
QCoro::Task<bool> GoodsLinesPage::lookUpLast(const GoodsSaleState& sale) {
  auto* presenter = sellingPresenter();
  if (!presenter) co_return false;
  auto checking = pageAwait(this, sale_.checkLast(*presenter, ConsumeCheckout::saleLedger(sale.customerId())));
  const std::optional<MoneyRequest::Last> last = co_await checking;
  co_return last && last->state == MoneyRequest::Last::none;
}

// Both sale and s are references held across waits, so the caller must await this task while its
// own copies live, as settlePoints() does. *answer is written only for a booked sale, and an
// answer without an object becomes an empty one.
QCoro::Task<bool> GoodsLinesPage::sell(const GoodsSaleState& sale, const GoodsSettlement& s, Json* answer) {
  auto* presenter = sellingPresenter();
  if (!presenter) co_return false;
  Json form = sale.formToSend(s);
  // The expense enters the form as JSON text, while the ledger gets the object itself; both come
  // from s and so describe the same sale.
  form["expense"] = dumpJson(s.expense);
  auto sending = sale_.send(*presenter, endpoints::kExpenseSell.url(), std::move(form),
                            ConsumeCheckout::saleLedger(sale.customerId(), s.expense));
  const MoneyRequest::Sent sent = co_await sending;
  if (!sent.booked) co_return false;
  if (answer) *answer = sent.answer.object.value_or(Json::object());
  co_return true;
}

// Checks the bill, walks through the steps and sells. sale is taken by value so that it lives in
// this coroutine's frame for the tasks that refer to it. Once the steps are passed, *settled is
// filled even if the sale isn't booked, so the outcome is the returned value.
QCoro::Task<bool> GoodsLinesPage::settlePoints(GoodsSaleState sale, GoodsSettlement* settled, Json* answer) {
  if (const std::optional<GoodsSaleRefusal> refused = sale.check()) {
    auto shown = refuse(*refused);
    co_await shown;
    co_return false;
  }
  GoodsSettlement s = sale.settlement();
  auto stepping = stepsToSale(sale, s, QStringLiteral("会员密码"));
  if (!co_await stepping) co_return false;
  auto selling = sell(sale, s, answer);
  const bool sold = co_await selling;
  // Moved out only after the sale has ended, because sell() reads s by reference until then.
  if (settled) *settled = std::move(s);
  co_return sold;
}

// nextStep() picks a step from what s already holds, each case records its result in s, and the
// loop asks again. A new case must therefore either change s or return, or the same step would
// come up repeatedly. False means that a step failed or was declined, before any sale was sent.
QCoro::Task<bool> GoodsLinesPage::stepsToSale(const GoodsSaleState& sale, GoodsSettlement& s, QString passwordTitle) {
  for (;;) {
    switch (sale.nextStep(s)) {
      case GoodsSettleStep::LookUpLast: {
        auto looking = lookUpLast(sale);
        if (!co_await looking) co_return false;
        s.lastLookedUp = true;
        break;
      }
      case GoodsSettleStep::DebtPhrase: {
        auto asking = pageAsk(this, QStringLiteral("Tallora通用版"),
                              QStringLiteral("检测到实收为零，请输入结账时已欠费会员的提醒口令确认结账！"));
        if (!co_await asking) co_return false;
        auto phrase = pageAwait(this, askDebtPassPhrase(this));
        const std::optional<bool> passed = co_await phrase;
        // No answer and a wrong phrase are treated alike: both end the settlement.
        if (!passed || !*passed) co_return false;
        s.phrasePassed = true;
        break;
      }
      case GoodsSettleStep::ShortBalance: {
        auto paying = payShortfall(sale, s);
        if (!co_await paying) co_return false;
        break;
      }
      case GoodsSettleStep::Password: {
        auto asked = cardPassword(passwordTitle, true);
        s.digest = co_await asked;
        if (!s.digest) co_return false;  // wrong, or the page closed
        break;
      }
      case GoodsSettleStep::Confirm: {
        auto asking = pageAsk(this, sale.confirmTitle(), sale.confirmQuestion(s));
        if (!co_await asking) co_return false;
        s.confirmed = true;
        break;
      }
      // Nothing is sent from here; true tells the caller that s is complete and sell() may follow.
      case GoodsSettleStep::Sell:
        co_return true;
    }
  }
}

// Returns true only once s records how the shortfall is met, by another payment type or as debt.
QCoro::Task<bool> GoodsLinesPage::payShortfall(const GoodsSaleState& sale, GoodsSettlement& s) {
  const ShortBalanceOffer offer = sale.shortBalanceOffer();
  auto choosing = pageAwait(this, Utils::showConfirmDialogWithMoreBtnsAwait(this, offer.message, offer.buttons));
  const int at = (co_await choosing).value_or(-1);
  // Buttons and choices run in parallel, so the position pressed is the index of the choice:
  // button 1 means choices[1]. Without a press the position is -1 and the settlement stops.
  if (at < 0 || at >= offer.choices.size()) co_return false;
  switch (offer.choices[at]) {
    case ShortBalanceChoice::Recharge: {
      // Copied because the recharge page returns after this coroutine has ended, when sale may no
      // longer exist.
      const CustomerEntity member = *sale.member;
      pushRouteResult(
          this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1},
          [this, member](const QVariant& r) {
            if (r.metaType() != QMetaType::fromType<CustomerEntity>()) return;
            Toast::show(QStringLiteral("充值成功"));
            CustomerEntity charged = r.value<CustomerEntity>();
            // Name and card type are kept from the member chosen before; the other fields come
            // from the recharge result.
            charged.name = member.name;
            charged.grade = member.grade;
            customer = charged;
            linesChanged();
          });
      // The snapshot still holds the member as before the recharge, so this settlement ends and
      // the user settles again with the updated one.
      co_return false;
    }
    case ShortBalanceChoice::MakeUp: {
      PaymentSelectOptions o;
      o.hasOwConsume = sale.debtAllowed;
      auto picking = pagePayment(this, o);
      const std::optional<PaymentEntity> chosen = co_await picking;
      if (!chosen) co_return false;
      sale.payShortfall(s, chosen);
      co_return true;
    }
    case ShortBalanceChoice::Debt:
      // No payment type stands for debt here, in contrast to the make-up case above, which passes
      // the chosen one.
      sale.payShortfall(s, std::nullopt);
      co_return true;
  }
  co_return false;
}

// Takes sold quantities off the cached stock without a reload: 20 less a line of 3 leaves 17, and
// two lines of the same goods are both subtracted. Goods not in the cache are skipped. Call it
// once for a booked sale, as a second call subtracts again. The parameter hides the page's own
// lines.
void GoodsLinesPage::lowerStock(const QList<SupplyExpenseEntity>& lines) {
  for (const SupplyExpenseEntity& l : lines)
    for (SupplyExpenseEntity& s : GlobalInfo::allGoodsStatus)
      if (s.goodId == l.goodId) {
        s.goodCount = s.goodCount.value_or(0) - l.goodCount.value_or(0);
        break;
      }
}

// Runs detached, so neither the caller nor the page has to wait for the printer. The lambda takes
// its data as parameters and captures nothing: parameters are kept in the coroutine's frame, while
// captures would vanish with the temporary lambda at the first suspension.
void GoodsLinesPage::printLater(QString kind, Json receipt) {
  runDetached(
      [](QString kind, Json receipt) -> QCoro::Task<> {
        auto printing = BlePrinter::instance().printReceive(std::move(kind), std::move(receipt));
        co_await printing;
      }(std::move(kind), std::move(receipt)),
      "goods sale receipt");
}

// Detached and fed through parameters for the same reason as printLater(); the speech can outlast
// the page.
void GoodsLinesPage::announceLater(double amount, std::optional<CustomerEntity> member) {
  runDetached(
      [](double amount, std::optional<CustomerEntity> member) -> QCoro::Task<> {
        auto speaking = AudioPlayerUtils::getInstance().reportConsume(amount, std::move(member), std::nullopt, false);
        co_await speaking;
      }(amount, std::move(member)),
      "goods sale announcement");
}

}  // namespace tallora
