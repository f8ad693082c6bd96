/*
 * Lists what staff hold in business money and lets an amount be taken from one of them.
 * takingsList() declares the list; opening a row pushes the extract page with a copy of that row,
 * and a Money result comes back to applyTake(), which lowers the row in place. On the extract
 * page, initState() builds the controllers first, because recompute(), redraw() and take() look
 * them up by key. take() settles any earlier sending whose answer was lost before it posts a new
 * one, with sentAmount_ carrying that amount from one press to the next.
 */
#include "ui/pages/data_search/business_search_pages.h"

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/cashier_log_entity.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QueryList<EmployeeItemEntity> takingsList() {
  using E = EmployeeItemEntity;
  QueryList<E> d;
  d.title = QStringLiteral("营业款查询");
  d.url = endpoints::kEmployeeQuerylistbyboss.url();
  // Every role but the employee (0) and the boss (3).
  d.startCriteria = QStringLiteral("(({alias}.role != 0) and ({alias}.role != 3))");
  d.columns = data_search_cells::takings();
  d.phoneRow = [](const E& e) {
    return std::pair<QString, QString>(e.name.value_or(QString()) + QStringLiteral("，") + data_search_cells::takingsRole(e),
                                       QStringLiteral("剩余营业款：") + doubleEx::toMoney(e.cash) +
                                           QStringLiteral("，\n") + GlobalInfo::findStoreNameById(e.storeId));
  };
  // Index and id are copied into the callback, not the row reference, since the list can reload
  // while the extract page is open. The result's type is the signal: anything but a Money, such as
  // a plain close, leaves the row alone.
  d.onOpen = [](QueryListPage<E>& base, const E& row, int index) {
    // The navigator drops the answer once the list has gone.
    auto* page = static_cast<BusinessSearchPage*>(&base);
    const qint64 id = row.id.value_or(0);
    pushRouteResult(&base, BusinessSearchExtractRoute{.person = row}, [page, index, id](const QVariant& result) {
      if (result.metaType() == QMetaType::fromType<Money>()) page->applyTake(index, id, result.value<Money>());
    });
  };
  return d;
}

}  // namespace

// ---- 营业款查询 ----

BusinessSearchPage::BusinessSearchPage(QWidget* parent) : QueryListPage(takingsList(), parent) {}

// Changes a copy and hands it to onTapEditCallback() in place of the row. With 500 held and 120
// taken the row goes on with 380; a row without an amount counts as zero.
void BusinessSearchPage::applyTake(int index, qint64 employeeId, Money taken) {
  const EmployeeItemEntity* shown = rowAt(index);
  // The list may have been loaded again meanwhile: only the same person's row.
  if (!shown || shown->id.value_or(0) != employeeId) return;
  EmployeeItemEntity changed = *shown;
  changed.cash = changed.cash.value_or(Money()) - taken;
  onTapEditCallback(index, changed);
}

// ---- 提取营业款 ----

BusinessSearchEditPage::BusinessSearchEditPage(BusinessSearchExtractRoute route, QWidget* parent)
    : FormHostPage(parent), person_(std::move(route.person)) {
  setObjectName(QStringLiteral("BusinessSearchEditPage"));
}

// Defined here and not in the header, where KeyedRows is merely declared: destroying the
// unique_ptr needs the complete type.
BusinessSearchEditPage::~BusinessSearchEditPage() = default;

BasePresenter* BusinessSearchEditPage::createPresenter() { return new BasePagePresenter(); }

// The criteria narrow the cashier log to takes from this person; isOurs then also compares the
// amount. Both values are captured by copy, as the closure is used after this call has returned.
MoneyLedger BusinessSearchEditPage::ledgerOf(qint64 employeeId, Money amount) {
  MoneyLedger l;
  l.url = endpoints::kCashierQuerycashierlist.url();
  l.criteria = CriterionUtils::and_({CriterionUtils::eq(QStringLiteral("action"), enumIndex(CashierAction::TAKEBY)),
                                     CriterionUtils::eq(QStringLiteral("employeeId"), employeeId)});
  l.isOurs = [employeeId, amount](const Json& record) {
    const CashierLogEntity log = CashierLogEntity::fromJson(record);
    return log.employeeId == employeeId && log.cash == amount;
  };
  return l;
}

// What the person held when the page was opened; the page never changes person_, so each check and
// remainder starts from the same figure.
Money BusinessSearchEditPage::held() const { return person_.cash.value_or(Money()); }

void BusinessSearchEditPage::initState() {
  FormHostPage::initState();
  const QString yuan = QStringLiteral("元");
  // These must exist before recompute() and redraw() run below. The "0" given to after_money is a
  // placeholder: the first recompute() replaces it with the full holding, as nothing is taken yet.
  initControllerMap({
      new TextEditController(QStringLiteral("money"), QStringLiteral("员工名下剩余金额"),
                             {.enabled = false, .endSuffix = yuan, .text = doubleEx::toStrWithSuffix(held())}, this),
      new TextEditController(QStringLiteral("remove_money"), QStringLiteral("提取金额"),
                             {.endSuffix = yuan, .keyboardType = KeyboardType::decimal, .maxLength = 8,
                              .text = QStringLiteral("0")},
                             this),
      new TextEditController(QStringLiteral("after_money"), QStringLiteral("提取后剩余金额"),
                             {.enabled = false, .endSuffix = yuan, .text = QStringLiteral("0")}, this),
      new TextEditController(QStringLiteral("pass"), QStringLiteral("老板账号密码"),
                             {.keyboardType = KeyboardType::visiblePassword, .obscureText = true}, this),
  });
  if (TextEditingController* typed = field("remove_money")->textController())
    connect(typed, &TextEditingController::changed, this, [this] { recompute(); });
  bar_ = makeAppBar(QStringLiteral("提取营业款"));
  rows_ = KeyedRows::inScaffold(this, bar_);
  recompute();
  redraw();
}

// An empty field counts as zero, so clearing it shows the full holding again. With 500 held,
// typing 120 shows 380; typing 600 shows a negative remainder, which take() refuses when the
// button is pressed.
void BusinessSearchEditPage::recompute() {
  const QString typed = field("remove_money")->getText().trimmed();
  const std::optional<Money> amount = typed.isEmpty() ? std::optional(Money()) : Money::fromText(typed);
  if (!amount) return;  // not a number: the remainder stays
  field("after_money")->setText(doubleEx::toStrWithSuffix(held() - *amount));
}

void BusinessSearchEditPage::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  for (const char* key : {"money", "remove_money", "after_money", "pass"})
    rows.row<TextFieldItem>(QString::fromLatin1(key), [this, key] { return new TextFieldItem(field(key)); });
  // The content is set outside the factory, so that the redraw() after editRemark() shows the new
  // text.
  rows.row<ClickItem>(QStringLiteral("remark"), [&] {
        return new ClickItem(QStringLiteral("备注"), QString(), [this] { editRemark(); });
      })->setContent(remark);
  button_ = rows.row<MyButton>(QStringLiteral("take"), [&] {
    auto* b = new MyButton(QStringLiteral("确认提取"));
    b->setAccessibleName(QStringLiteral("确认提取"));
    b->setMinWidth(MyButton::kFullWidth);
    b->setOnPressed([this] { whileOpen(this, take()); });
    return b;
  });
  rows.place();
}

void BusinessSearchEditPage::editRemark() {
  DialogSelectUtils::showRemarkInputDialog(this, remark, [this](const QString& text) {
    remark = text;
    redraw();
  });
}

// taking_ blocks a second press while this coroutine is suspended. It is set after the input
// checks, which never suspend, so a refused input has nothing to clear. Later exits that leave the
// page open reset it; after a success it stays set while the page closes.
QCoro::Task<> BusinessSearchEditPage::take() {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (taking_ || !presenter) co_return;
  const QString typed = field("remove_money")->getText().trimmed();
  // Read the same way as in recompute(): empty becomes zero and is refused on the next line
  // together with text that is no number. Taking exactly the amount held is allowed.
  const std::optional<Money> amount = typed.isEmpty() ? std::optional(Money()) : Money::fromText(typed);
  if (!amount || *amount <= Money()) co_return Toast::show(QStringLiteral("请输入提取金额"));
  if (held() < *amount) co_return Toast::show(QStringLiteral("提取人员提取金额不能大于当前剩余金额"));
  const QString password = field("pass")->getText();
  if (password.isEmpty()) co_return Toast::show(QStringLiteral("请输入老板账号密码"));
  // The page can be closed during any of the waits below, so self is tested after each one before
  // a member is touched.
  QPointer<BusinessSearchEditPage> self(this);
  taking_ = true;
  const qint64 employeeId = person_.id.value_or(0);
  // An earlier take of this page whose answer never came is asked of the server first, by
  // the amount it sent.
  auto checking = sending_.checkLast(*presenter, ledgerOf(employeeId, sentAmount_.value_or(*amount)));
  const MoneyRequest::Last last = co_await checking;
  if (!self) co_return;
  // Nothing is posted while the earlier take is unresolved or the booking found is not this page's
  // own. sentAmount_ is kept, so the next press asks about the same amount again.
  if (last.state == MoneyRequest::Last::unknown || (last.state == MoneyRequest::Last::booked && !last.mine)) {
    taking_ = false;
    co_return;
  }
  // If 120 was sent without an answer and the field now says 80, a booking found is the one of
  // 120. The page must then close with 120, or the list would lower the row by the wrong sum.
  Money taken = sentAmount_.value_or(*amount);
  if (last.state == MoneyRequest::Last::none) {
    // Asked just when a new posting follows; a take already booked skips straight to the closing
    // below.
    auto asking = Utils::showConfirmDialogAwait(this, std::nullopt,
                                                QStringLiteral("确定要提取") + doubleEx::toMoney(*amount) + QStringLiteral("吗？"));
    const bool yes = co_await asking;
    if (!self) co_return;
    if (!yes) {
      taking_ = false;
      co_return;
    }
    Json form = Json::object();
    if (!remark.isEmpty()) form["remark"] = remark.toStdString();
    form["password"] = StringEx::md5String(password).toStdString();
    form["money"] = doubleEx::toStrWithSuffix(*amount).toStdString();
    form["employeeid"] = employeeId;
    // Remembered before the wait, so that a lost answer leaves the amount behind for the next
    // press.
    sentAmount_ = *amount;
    taken = *amount;
    auto sending = sending_.send(*presenter, endpoints::kCashierTakeby.url(), std::move(form),
                                 ledgerOf(employeeId, *amount));
    const MoneyRequest::Sent sent = co_await sending;
    if (!self) co_return;
    // Any known outcome, booked or refused, ends the need to ask; an unknown one keeps the amount.
    if (!sent.unknown) sentAmount_.reset();
    if (!sent.booked) {
      taking_ = false;
      co_return;
    }
    auto tip = Utils::showTipDialogAwait(this, QStringLiteral("提取成功"));
    co_await tip;
  }
  // Taken (now, or by this page's sending whose answer was lost): the list lowers the row.
  if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(taken));
}

}  // namespace tallora
