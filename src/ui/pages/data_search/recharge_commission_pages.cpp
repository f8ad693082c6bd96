/*
 * Lists, adds, corrects and deletes the referral commissions of recharges and card openings. The
 * builders at the top describe three lists; the page classes below supply the routes, the period
 * and the editors. For one recharge, the list page hands its rows to AddRechargeReferPage, which
 * sends the whole list back on a save. For a period, the totals page opens an employee's records,
 * and each record opens in RechargeCreateCardEditPage, which sends that single record. A page
 * reloads its list when the page above it closes, so the lists follow what the editors changed.
 * Requests run as coroutines that stop without touching the page once it has closed.
 */
#include "ui/pages/data_search/recharge_commission_pages.h"

#include <QDateTime>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/display_mask.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using RechargeReferRow = CommissionEntity;
using RechargeReferTotals = AuditRecommendCardEmployeeEntity;

// Corrections of commissions are the right to change recharges.
bool referMayChange() {
  // The refusal shows its own toast, so callers just return on false.
  if (GlobalInfo::hasAuth(AllAuth::udrr)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

QString rechargeReferName(const RechargeReferRow& c) { return c.refer ? c.refer->name.value_or(QString()) : QString(); }

// The secureId goes into startCriteria, which ties the list to a single recharge.
QueryList<RechargeReferRow> rechargeReferList(const QString& secureId) {
  QueryList<RechargeReferRow> d;
  d.title = QStringLiteral("查看员工提成");
  d.url = endpoints::kCommissionQuerylist.url();
  d.startCriteria = CriterionUtils::eq(QStringLiteral("secureId"), secureId);
  // Joins referrer, commission type and amount into the first text and leaves the second empty. A
  // row without a type shows the name, the comma and the amount; one without a referrer starts
  // with the comma.
  d.phoneRow = [](const RechargeReferRow& c) {
    return std::pair<QString, QString>(rechargeReferName(c) + QStringLiteral("，") + (c.type ? enumTitle(*c.type) : QString()) +
                                           doubleEx::toMoney(c.money),
                                       QString());
  };
  d.onOpen = [](QueryListPage<RechargeReferRow>& page, const RechargeReferRow& row, int index) {
    page.onTapEditWithAction(row, index, PageMode::kEditing);
  };
  d.icon = ListItemIcon::accessTime;
  return d;
}

QueryList<RechargeReferTotals> referTotalsList() {
  QueryList<RechargeReferTotals> d;
  d.title = QStringLiteral("充值办卡提成");
  d.url = endpoints::kAudit2Queryemployeerecommendcardaudit.url();
  // The period is kept as a start and an end, the pair that span() later reads back for the detail
  // page.
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.wholeList = true;
  d.fields = [](const Json&) { return Json{{"xls", false}}; };
  d.columns = data_search_cells::referTotals();
  // Only employees who recommended something in the period.
  d.arrived = [](BaseEntity<RechargeReferTotals>& answer) {
    QList<RechargeReferTotals> kept;
    // An answer without items ends up as an empty list, just like one whose rows were all filtered
    // out, and both show the toast.
    if (answer.items)
      for (const RechargeReferTotals& r : *answer.items)
        if (r.hasReferrals()) kept.append(r);
    if (kept.isEmpty()) Toast::show(QStringLiteral("没有查询到数据！"));
    answer.items = kept;
  };
  d.phoneRow = [](const RechargeReferTotals& r) { return std::pair<QString, QString>(r.getItem(), r.getDescription()); };
  // A row without an employee (a total) opens nothing; the detail may change the figures.
  d.onOpen = [](QueryListPage<RechargeReferTotals>& page, const RechargeReferTotals& row, int) {
    if (row.employeeId.value_or(0) <= 0) return;
    // The cast is unchecked. It holds because this list is built only in the constructor of
    // RechargeCreatePage; giving it to another page class would be undefined behaviour.
    auto* self = static_cast<RechargeCreatePage*>(&page);
    // Read at the moment of the tap, so the detail covers the period the totals are filtered by
    // now. A span of {0, 0} makes the detail list leave out its date limit.
    const auto [start, end] = self->span();
    // The navigator tells the closing only to a page still open.
    pushRoute(&page, RechargeDetailRoute{.start = start, .end = end, .employee = row}, {}, [self] {
      if (self->mounted()) whileOpen(self, self->onBaseRefresh());
    });
  };
  return d;
}

// The employee's records, newest first, restricted to the period when one is given.
QueryList<RechargeReferRow> referDetailList(qint64 referId, qint64 start, qint64 end) {
  QueryList<RechargeReferRow> d;
  d.title = QStringLiteral("充值办卡提成详情");
  d.url = endpoints::kCommissionQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  QString criteria = CriterionUtils::eq(QStringLiteral("referId"), referId);
  // Both ends must be positive for the cdate term to be added. With start 0 and end 0 the criteria
  // hold the referId alone, which means records of any date.
  if (start > 0 && end > 0)
    criteria = CriterionUtils::and_({criteria, CriterionUtils::betweenEq(QStringLiteral("cdate"),
                                                                         QDateTime::fromMSecsSinceEpoch(start),
                                                                         QDateTime::fromMSecsSinceEpoch(end))});
  d.startCriteria = criteria;
  d.columns = data_search_cells::referrals();
  // The captured referId is the employee the list was opened for; it goes into the route as text,
  // while the row itself travels as the argument.
  d.onOpen = [referId](QueryListPage<RechargeReferRow>& page, const RechargeReferRow& row, int) {
    page.openEditRoute(routeText(EditRechargeDetailRoute{.referId = QString::number(referId)}), PageMode::kViewing,
                       QVariant::fromValue(row), [self = &page](const QVariant&) {
                         // The result is ignored: the list is read again however the record page
                         // was left, because the record may have been corrected or deleted there.
                         if (self->mounted()) whileOpen(self, self->onBaseRefresh());
                       });
  };
  return d;
}

}  // namespace

// ---- 查看员工提成 ----

RechargeCommisionPage::RechargeCommisionPage(RechargeReferRoute route, QWidget* parent)
    : QueryListPage(rechargeReferList(route.secureId), parent), secureId_(std::move(route.secureId)) {
  setObjectName(QStringLiteral("RechargeCommisionPage"));
}

// The qualified call takes the title from BaseMainPageStateBase directly, whatever QueryListPage
// would answer.
QString RechargeCommisionPage::getMenuTitle() { return BaseMainPageStateBase::getMenuTitle(); }

// Returns the rows by value, so an editor works on its own list and cannot change the one on
// screen. Before anything has been loaded the result is empty.
QList<CommissionEntity> RechargeCommisionPage::rows() const {
  return provider.items ? provider.items->list() : QList<CommissionEntity>();
}

// The current rows go along because the editor's save sends the complete list of the recharge, not
// just the new commission. A secureId that is not a number becomes 0 here.
void RechargeCommisionPage::onTapAdd() {
  pushRouteResult(this, AddRechargeReferRoute{.secureId = secureId_.toLongLong(), .list = rows()}, [this](const QVariant& result) {
    // The stored type is compared first: value<OperationType>() on an empty or foreign variant
    // would give a default enum value, which could be mistaken for a real answer.
    if (mounted() && result.metaType() == QMetaType::fromType<OperationType>() &&
        result.value<OperationType>() == OperationType::REFRESH)
      whileOpen(this, onBaseRefresh());
  });
}

// The index is the row's position in the list that getEditRoutePageArguments hands over. The two
// must describe the same rows, since the editor replaces by position.
QString RechargeCommisionPage::getEditRoutePageByItemAndIndex(const CommissionEntity&, int index) {
  return routeText(AddRechargeReferRoute{.index = index, .secureId = secureId_.toLongLong()});
}

std::optional<QVariant> RechargeCommisionPage::getEditRoutePageArguments(const CommissionEntity&) {
  return QVariant::fromValue(rows());
}

// ---- 添加/编辑充值提成 ----

AddRechargeReferPage::AddRechargeReferPage(AddRechargeReferRoute route, QWidget* parent)
    : RequestingPage(parent),
      action_(route.action),
      index_(route.index),
      secureId_(route.secureId),
      list_(std::move(route.list)),
      commission_(std::move(route.commission)) {
  setObjectName(QStringLiteral("AddRechargeReferPage"));
}

// Defined here because KeyedRows is only forward declared in the header, and the unique_ptr needs
// the complete type to destroy it. An inline default in the header would not compile.
AddRechargeReferPage::~AddRechargeReferPage() = default;

BasePresenter* AddRechargeReferPage::createPresenter() { return new BasePagePresenter(); }

QString AddRechargeReferPage::pageTitle() const {
  return action_ != PageMode::kAdd ? QStringLiteral("编辑充值提成") : QStringLiteral("添加充值提成");
}

// Copies the commission into the editable fields. The money controller has to exist before
// redraw(), which builds the text field around it.
void AddRechargeReferPage::initState() {
  RequestingPage::initState();
  if (commission_.refer) refer = *commission_.refer;
  // A commission without a type, such as a new one, starts as CHARGE.
  type = commission_.type.value_or(CommissionType::CHARGE);
  money_ = new TextEditController(QStringLiteral("money"), QStringLiteral("提成金额"),
                                  {.keyboardType = KeyboardType::decimal,
                                   .text = commission_.money ? doubleEx::toStrWithSuffix(commission_.money) : QString()},
                                  this);
  MyAppBar::Options o;
  o.title = pageTitle();
  if (action_ == PageMode::kEditing) {
    o.actionName = QStringLiteral("删除");
    o.onPressed = [this] { remove(); };
  }
  // Until rows_ is set redraw() returns at once, so this comes right before the first call.
  rows_ = KeyedRows::inScaffold(this, new MyAppBar(std::move(o)));
  redraw();
}

// Brings the rows in line with the fields. Values that can change go through setContent, which
// runs on every call, and not through the constructors in the row factories.
void AddRechargeReferPage::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  const QString none = QStringLiteral("点击选择");
  const QString who = refer ? refer->name.value_or(QString()) : QString();
  rows.row<ClickItem>(QStringLiteral("refer"), [this] {
        return new ClickItem(QStringLiteral("销售人员"), QString(), [this] { chooseEmployee(); });
      })->setContent(who.isEmpty() ? none : who);
  rows.row<ClickItem>(QStringLiteral("type"), [this] {
        return new ClickItem(QStringLiteral("提成方式"), QString(), [this] { chooseType(); });
      })->setContent(enumTitle(type));
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(money_); });
  auto* button = rows.row<MyButton>(QStringLiteral("save"), [this] {
    auto* b = new MyButton(QStringLiteral("保存"));
    b->setOnPressed([this] { save(); });
    return b;
  });
  // Set on each redraw, so whoever changes busy_ must call redraw() afterwards for the button to
  // follow.
  button->setEnabled(!busy_);
  rows.place();
}

void AddRechargeReferPage::chooseEmployee() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(false, QStringLiteral("销售人员"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       if (!e) return;
                                                       refer = *e;
                                                       // The display name falls back to the item text
                                                       // because both redraw() and dataOf() read only the
                                                       // name.
                                                       if (!refer->name) refer->name = e->item;
                                                       redraw();
                                                     });
}

// The ids 0 and 1 exist just for this dialog: 1 maps back to CARD, anything else, a missing id
// included, to CHARGE.
void AddRechargeReferPage::chooseType() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("提成方式选择"),
      {ObjectItemEntity(0, enumTitle(CommissionType::CHARGE)), ObjectItemEntity(1, enumTitle(CommissionType::CARD))},
      [this](const ObjectItemEntity& row) {
        type = row.id.value_or(0) == 1 ? CommissionType::CARD : CommissionType::CHARGE;
        redraw();
      });
}

// Builds the array the server receives, one object per commission. Missing values get defaults: no
// referrer gives an empty title and referId 0, no amount a zero Money, no type CHARGE.
Json AddRechargeReferPage::dataOf(const QList<CommissionEntity>& list) const {
  Json data = Json::array();
  for (const CommissionEntity& c : list) {
    Json one = Json::object();
    one["transFormedCommonTitle"] = toStd(c.refer ? c.refer->name.value_or(QString()) : QString());
    one["money"] = c.money.value_or(Money()).toJson();
    one["referId"] = c.refer ? c.refer->id.value_or(0) : 0;
    // A commission not stored yet has no id and is sent as null, not as 0.
    one["id"] = c.id ? Json(*c.id) : Json();
    one["type"] = std::string(enumName(c.type.value_or(CommissionType::CHARGE)));
    data.push_back(std::move(one));
  }
  return data;
}

// Checks run from the form to the right, so the missing-right toast appears only for input that
// could be saved. An amount of 0 and text that does not parse are stopped together; -5 parses and
// is stopped by the next line.
void AddRechargeReferPage::save() {
  if (busy_) return;
  if (!refer || refer->id.value_or(0) <= 0) return Toast::show(QStringLiteral("请选择雇员"));
  const std::optional<Money> typed = Money::fromText(money_ ? money_->getText() : QString());
  if (!typed || *typed == Money()) return Toast::show(QStringLiteral("提成金额不能为0元"));
  if (*typed < Money()) return Toast::show(QStringLiteral("请输入正确的金额"));
  if (!referMayChange()) return;
  whileOpen(this, saveTask());
}

// Relies on save() having checked the input: both the referrer and the parsed amount are used here
// without another test.
QCoro::Task<> AddRechargeReferPage::saveTask() {
  CommissionEntity changed = commission_;
  changed.money = Money::fromText(money_->getText());
  changed.type = type;
  changed.refer = *refer;
  // The list as it would be after the save; the one the page came with stays as it was, so
  // a refused save sent again holds the new commission once.
  QList<CommissionEntity> next = list_;
  // Adding appends; editing replaces by position. With three commissions and index_ 1 the second
  // is replaced and three are sent; with index_ 5 nothing matches, so the changed one is appended
  // and four are sent.
  if (action_ == PageMode::kAdd)
    next.append(changed);
  else if (index_ >= 0 && index_ < next.size())
    next[index_] = changed;
  else
    next.append(changed);
  // Set before the request is awaited, so a second press or the save shortcut returns at the top
  // of save().
  busy_ = true;
  redraw();
  // "data" carries the array as JSON text inside the form, not as a nested array.
  Json form{{"rechargeId", secureId_}, {"data", dumpJson(dataOf(next))}};
  auto saving = pageRequest<Json>(endpoints::kCommissionUpdaterecharge.url(), std::move(form));
  const auto done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared on failure as well, which enables the button again for another try with the same
  // input.
  busy_ = false;
  redraw();
  if (!done) co_return;
  list_ = next;
  // REFRESH is the answer RechargeCommisionPage::onTapAdd waits for before it reloads.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
}

// The right is checked before the question, so a user without it is never asked to confirm.
void AddRechargeReferPage::remove() {
  if (busy_ || !referMayChange()) return;
  whileOpen(this, removeTask());
}

QCoro::Task<> AddRechargeReferPage::removeTask() {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要删除此充值记录的提成吗？"));
  // busy_ is read a second time because a save may have begun while the question was open.
  if (!co_await asking || busy_) co_return;
  busy_ = true;
  redraw();
  // Unlike the save, deleting names just the one commission by id and leaves the rest of the list
  // out.
  auto deleting = pageRequest<Json>(endpoints::kCommissionDelete.url(), Json{{"id", commission_.id.value_or(0)}});
  const auto done = co_await deleting;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  redraw();
  if (!done) co_return;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  // A false answer ends the task here, before the list or the navigator is touched.
  if (!co_await tip) co_return;
  // An index outside the list leaves it unchanged; only this page's own copy is affected.
  if (index_ >= 0 && index_ < list_.size()) list_.removeAt(index_);
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

// ---- 充值办卡提成 ----

RechargeCreatePage::RechargeCreatePage(QWidget* parent) : QueryListPage(referTotalsList(), parent) {
  setObjectName(QStringLiteral("RechargeCreatePage"));
}

// Gives {0, 0} when there is no presenter, no period or not exactly two bounds. Callers take that
// as no limit, so a half-set period never reaches the detail list.
std::pair<qint64, qint64> RechargeCreatePage::span() const {
  const auto* p = queryPresenter();
  const auto bounds = p && p->period() ? p->period()->bounds() : std::nullopt;
  if (!bounds || bounds->size() != 2) return {0, 0};
  return {bounds->at(0), bounds->at(1)};
}

// ---- 充值办卡提成详情 ----

RechargeCreateDetailPage::RechargeCreateDetailPage(RechargeDetailRoute route, QWidget* parent)
    : QueryListPage(referDetailList(route.employee.employeeId.value_or(0), route.start, route.end), parent),
      referId_(route.employee.employeeId.value_or(0)) {
  setObjectName(QStringLiteral("RechargeCreateDetailPage"));
}

// ---- 充值办卡提成的查看与修改 ----

RechargeCreateCardEditPage::RechargeCreateCardEditPage(EditRechargeDetailRoute route, QWidget* parent)
    : BaseUpdateChangeState<CommissionEntity>(parent),
      referId_(std::move(route.referId)),
      record_(std::move(route.commission)) {
  setObjectName(QStringLiteral("RechargeCreateCardEditPage"));
}

RechargeCreateCardEditPage::~RechargeCreateCardEditPage() = default;

BasePresenter* RechargeCreateCardEditPage::createPresenter() { return new BasePagePresenter(); }

// Both entries name the same right as referMayChange(), so the two editors ask for the same
// permission.
BaseUpdateChangeDateState::AuthMap RechargeCreateCardEditPage::getAllAuth() const {
  return {{0, AllAuth::udrr}, {1, AllAuth::udrr}};
}

QString RechargeCreateCardEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加充值办卡提成详情");
    case kEditing: return QStringLiteral("编辑充值办卡提成");
    default: return QStringLiteral("充值办卡提成详情");
  }
}

// The base class runs first because the fields below are filled from item. The fields are working
// copies: item itself keeps the loaded values until the page is left.
void RechargeCreateCardEditPage::initState() {
  BaseUpdateChangeState<CommissionEntity>::initState();
  time = item.cdate.value_or(0);
  // The stored referrer stays unless another is picked, even one the session no longer lists.
  employeeName = item.refer ? item.refer->name.value_or(item.refer->item.value_or(QString())) : QString();
  employeeId = item.refer ? item.refer->id.value_or(0) : 0;
  // moneyField() finds this controller by the key "recharge_money", so the two names must stay
  // equal. It has to be registered before redraw(), which uses it straight away.
  initControllerMap({new TextEditController(
      QStringLiteral("recharge_money"), QStringLiteral("提成金额"),
      {.endSuffix = QStringLiteral("元"),
       .keyboardType = KeyboardType::signedDecimal,
       .text = item.money ? doubleEx::toStr(item.money) : QStringLiteral("0.0")},
      this)});
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

// Also called through onPageModeChanged(), so the title, the money field and the tappable rows
// change together when viewing turns into editing.
void RechargeCreateCardEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  moneyField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  // Rows that cannot be changed pass nullptr as their action, and the lambda tests for it before
  // calling.
  const auto row = [&](const QString& key, const QString& title, const QString& value, bool on,
                       void (RechargeCreateCardEditPage::*open)()) {
    rows.tapRow(key, title, value, on, [this, open] { if (open) (this->*open)(); });
  };
  row(QStringLiteral("refer"), QStringLiteral("推荐员工"), employeeName, editable,
      &RechargeCreateCardEditPage::chooseEmployee);
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(moneyField()); });
  row(QStringLiteral("type"), QStringLiteral("类型"), item.type ? enumTitle(*item.type) : QString(), false, nullptr);
  row(QStringLiteral("time"), QStringLiteral("时间"), intEx::toTime(time, QStringLiteral("yyyy年MM月dd日 HH:mm")),
      editable, &RechargeCreateCardEditPage::chooseTime);
  row(QStringLiteral("operator"), QStringLiteral("操作员"),
      item.secure ? item.secure->operatorName.value_or(QString()) : QString(), false, nullptr);
  row(QStringLiteral("console"), QStringLiteral("操作终端"), item.console.value_or(QString()), false, nullptr);
  rows.place();
}

void RechargeCreateCardEditPage::chooseEmployee() {
  // The dialog checks the mode itself too, since the method is public and can be called without a
  // tap on the row.
  if (pageMode == kViewing) return;
  DialogSelectUtils::showServiceEmployeeSelectDialog(false, QStringLiteral("员工选择"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       if (!e) return;
                                                       employeeName = e->name.value_or(e->item.value_or(QString()));
                                                       employeeId = e->id.value_or(0);
                                                       // Tells save() to rewrite the referrer in the
                                                       // returned record. Without a pick the stored one is
                                                       // returned untouched.
                                                       picked = true;
                                                       redraw();
                                                     });
}

void RechargeCreateCardEditPage::chooseTime() {
  if (pageMode == kViewing) return;
  Utils::showDateInputDialog(this, 3, Clock::now(), [this](const QDateTime& t) {
    time = t.toMSecsSinceEpoch();
    redraw();
  });
}

// Empty text and text that does not parse get different messages. A zero or negative amount
// passes, unlike in AddRechargeReferPage::save(), in keeping with the signed keyboard of this
// field.
void RechargeCreateCardEditPage::onSaveOrUpdate() {
  if (saving_ || pageMode == kViewing) return;
  const QString text = moneyField()->getText().trimmed();
  if (text.isEmpty()) return Toast::show(QStringLiteral("价格不能为空"));
  if (!Money::fromText(text)) return Toast::show(QStringLiteral("请输入正确的金额"));
  whileOpen(this, save());
}

QCoro::Task<> RechargeCreateCardEditPage::save() {
  // Read without a test because onSaveOrUpdate() has just parsed the same text, and nothing is
  // awaited in between.
  const Money money = *Money::fromText(moneyField()->getText().trimmed());
  saving_ = true;
  // The employee and the time are sent every time, changed or not; their loaded values stand in
  // when the user left them alone.
  Json form{{"money", money.toJson()}, {"id", item.id.value_or(0)}, {"referid", employeeId}, {"time", time}};
  auto saving = pageRequest<Json>(endpoints::kCommissionUpdate.url(), std::move(form));
  const auto done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;  // shown; the page stays in edit mode
  saving_ = true;        // taken: the page is on its way out
  // The returned record starts from the loaded one, so fields this page does not edit keep their
  // values.
  CommissionEntity changed = item;
  changed.money = money;
  changed.cdate = time;
  if (picked) {
    EmployeeItemEntity who = changed.refer ? EmployeeItemEntity(*changed.refer) : EmployeeItemEntity{};
    who.id = employeeId;
    who.name = employeeName;
    who.item = employeeName;
    changed.refer = who;
  }
  referId_ = QString::number(employeeId);
  auto tip = pageTip(this, QStringLiteral("更新成功"));
  // The changed record is the page's result; if the tip answers false the page does not navigate.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(changed));
}

}  // namespace tallora
