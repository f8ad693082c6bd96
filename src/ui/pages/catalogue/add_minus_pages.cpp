/*
 * Lists additions and deductions and edits one of them. In the list, a choice in the menu becomes
 * a "kind" filter, which the query's `where` turns into a criterion on scope and sign. The editor
 * copies its record into a few members, and redraw() derives the rows from those and the page
 * mode. Each picker changes one member and calls redraw() again; saveOrUpdate() reads the members
 * and the two text fields back. The amount is shown and typed without a sign, which is carried by
 * the kind alone.
 */
#include "ui/pages/catalogue/add_minus_pages.h"

#include <QDateTime>
#include <QPointer>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/payroll/payroll_cells.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shows the refusal itself, so a caller just returns on false.
bool mayKeepItems() {
  if (GlobalInfo::hasAuth(AllAuth::asm_)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

QString dayText(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy年MM月dd日")); }

}  // namespace

// A kind packs scope and sign into one index: twice the scope's index, plus one for a deduction.
// With scope index 1, a value of 50 gives 2 and -50 gives 3. This relies on AddminusMoreType
// listing the addition and then the deduction of each scope, in the order of AddminusType. A
// missing value counts as zero, hence as an addition.
AddminusMoreType addminusKindOf(const AddMinusItemEntity& item) {
  if (!item.type) return AddminusMoreType::ALL_STUFF_PER_MONTH_ADD;
  const bool minus = item.value.value_or(Money()) < Money();
  return static_cast<AddminusMoreType>(2 * enumIndex(*item.type) + (minus ? 1 : 0));
}

QString addminusKindCriteria(AddminusMoreType kind) {
  // Both comparisons are strict: a row of value 0 matches no kind and appears only in the
  // unfiltered list.
  const QString sign = addminusMoreTypeIsAddition(kind) ? CriterionUtils::gt(QStringLiteral("value"), 0)
                                                        : CriterionUtils::lt(QStringLiteral("value"), 0);
  return CriterionUtils::and_(
      {CriterionUtils::eq(QStringLiteral("type"), qint64(enumIndex(addminusMoreTypeScope(kind)))), sign});
}

// ---- the list ----

namespace {

QueryList<AddMinusItemEntity> addminusItems() {
  using E = AddMinusItemEntity;
  QueryList<E> d;
  d.title = QStringLiteral("加减项管理");
  d.url = endpoints::kAddminusQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("udate"), false);
  d.columns = payroll_cells::addMinus(false);
  // {"kind": an AddminusMoreType index}; without one every kind.
  d.where = [](const std::optional<QString>&, const Json& filters) -> std::optional<QString> {
    const auto kind = filters.find("kind");
    // A missing or non-integer "kind" adds no criterion, which is how the whole list is asked for.
    if (kind == filters.end() || !kind->is_number_integer()) return std::nullopt;
    return addminusKindCriteria(static_cast<AddminusMoreType>(kind->get<int>()));
  };
  d.editPage = QString::fromUtf8(AddMinusItemEditRoute::path);
  return d;
}

}  // namespace

AddMinusItemPage::AddMinusItemPage(QWidget* parent) : QueryListPage(addminusItems(), parent) {
  setObjectName(QStringLiteral("AddMinusItemPage"));
}

void AddMinusItemPage::onSearch() {
  QList<ObjectItemEntity> rows;
  for (AddminusMoreType k : enumValues<AddminusMoreType>()) {
    ObjectItemEntity r(qint64(enumIndex(k)), enumTitle(k));
    r.entity = qint64(enumIndex(k));
    rows << r;
  }
  // -1 cannot clash with the index of a kind, as those start at 0.
  ObjectItemEntity all(-1, QStringLiteral("全部"));
  all.entity = qint64(-1);
  rows << all;
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("操作菜单"), rows, [this](std::optional<qint64> i) {
    if (!i) return;
    if (*i < 0) filterBy(std::nullopt);
    else if (*i < 8) filterBy(static_cast<AddminusMoreType>(*i));
  });
}

void AddMinusItemPage::filterBy(std::optional<AddminusMoreType> kind) {
  // Starts from an empty object, so choosing everything also removes the kind filtered by before.
  Json filters = Json::object();
  if (kind) filters["kind"] = enumIndex(*kind);
  searchFilters(filters);
}

// ---- the editor ----

AddMinusItemsEditPage::AddMinusItemsEditPage(AddMinusEditRoute route, QWidget* parent)
    : AddMinusItemsEditPage(AddMinusItemEditRoute{.action = route.action, .item = std::move(route.item)}, true, parent) {}

// `log` tells the two editors apart: it picks the titles and the address an update goes to, adds
// `cdate` to that update, and keeps the kind from being changed even while adding.
AddMinusItemsEditPage::AddMinusItemsEditPage(AddMinusItemEditRoute route, bool log, QWidget* parent)
    : BaseUpdateChangeState<AddMinusItemEntity>(parent), action_(route.action), record_(std::move(route.item)), log_(log) {
  setObjectName(log ? QStringLiteral("AddMinusLogItemsEditPage") : QStringLiteral("AddMinusItemsEditPage"));
}

AddMinusItemsEditPage::~AddMinusItemsEditPage() = default;

BasePresenter* AddMinusItemsEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap AddMinusItemsEditPage::getAllAuth() const {
  return {{0, AllAuth::asm_}, {1, AllAuth::asm_}};
}

QString AddMinusItemsEditPage::pageTitle() const {
  if (log_) {
    switch (pageMode) {
      case kAdd: return QStringLiteral("添加加减项");
      case kEditing: return QStringLiteral("编辑加减项记录");
      default: return QStringLiteral("查看加减项记录");
    }
  }
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加加减项");
    case kEditing: return QStringLiteral("编辑加减项");
    default: return QStringLiteral("查看");
  }
}

void AddMinusItemsEditPage::initState() {
  BaseUpdateChangeState<AddMinusItemEntity>::initState();
  if (item.employee) employee = *item.employee;
  kind = addminusKindOf(item);
  remark = item.remark.value_or(QString());
  cdate = item.cdate.value_or(0);
  if (cdate < 1) {
    // The present day and hour.
    const QDateTime now = Clock::now();
    // Opened at 14:37, the page starts from 14:00 of the same day.
    cdate = QDateTime(now.date(), QTime(now.time().hour(), 0)).toMSecsSinceEpoch();
  }
  // An item of -50 shows 50; its sign is already in `kind`, and saveOrUpdate() puts it back.
  const QString money = item.value ? doubleEx::toStr(item.value->abs()) : QStringLiteral("0");
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("名称"),
                                            {.text = item.name.value_or(QString())}, this),
                     new TextEditController(QStringLiteral("money"), QStringLiteral("金额"),
                                            {.endSuffix = QStringLiteral("元"),
                                             .hintText = QStringLiteral("请输入金额"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = money},
                                            this)});
  // The order matters: the scaffold needs the bar, and redraw() needs the rows as well as the two
  // controllers registered above.
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void AddMinusItemsEditPage::redraw() {
  // A call before initState() has made the rows does nothing.
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  const bool editable = pageMode != kViewing;
  field("name")->setEnabled(editable);
  field("money")->setEnabled(editable);
  KeyedRows& rows = *rows_;
  const auto tapRow = [&](const QString& key, const QString& title, const QString& value, bool enabled,
                          void (AddMinusItemsEditPage::*open)()) {
    rows.tapRow(key, title, value, enabled, [this, open] { (this->*open)(); });
  };
  // The kind and the employee are fixed once the item exists.
  tapRow(QStringLiteral("kind"), QStringLiteral("类型"), enumTitle(kind), pageMode == kAdd && !log_,
         &AddMinusItemsEditPage::chooseKind);
  // The maker runs only when no widget is kept under the key. Later passes reuse the field, so
  // text being typed survives a redraw.
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(field("name")); });
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(field("money")); });
  const QString shownRemark =
      !remark.isEmpty() ? remark : editable ? QStringLiteral("请填写加减项备注") : QStringLiteral("暂无备注");
  tapRow(QStringLiteral("remark"), QStringLiteral("备注"), shownRemark, editable, &AddMinusItemsEditPage::editRemark);
  // A row not asked for in this pass disappears, but `cdate` keeps its value: switching to a kind
  // without a date and back shows the same day again.
  if (addminusMoreTypeNeedsDate(kind))
    tapRow(QStringLiteral("date"), QStringLiteral("选择日期"), dayText(cdate), editable, &AddMinusItemsEditPage::chooseDate);
  if (addminusMoreTypeNeedsEmployee(kind))
    tapRow(QStringLiteral("employee"), QStringLiteral("员工"),
           employee ? employee->item.value_or(QString()) : QStringLiteral("请选择员工"), pageMode == kAdd,
           &AddMinusItemsEditPage::chooseEmployee);
  rows.place();
}

void AddMinusItemsEditPage::setKind(AddminusMoreType k) {
  kind = k;
  redraw();
}

void AddMinusItemsEditPage::chooseKind() {
  // Repeats the condition that enables the row, so a call from elsewhere cannot change the kind of
  // an existing item either.
  if (pageMode != kAdd || log_) return;
  DialogSelectUtils::showAddminusTypeSelectDialog(this, [this](std::optional<AddminusMoreType> k) {
    if (k) setKind(*k);
  });
}

void AddMinusItemsEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("备注"), QStringLiteral("请输入备注…"), remark,
      [this](const QVariant& r) {
        // A result that is no text leaves the remark alone, while an empty text clears it.
        if (!r.canConvert<QString>()) return;
        remark = r.toString();
        redraw();
      },
      300);
}

void AddMinusItemsEditPage::chooseDate() {
  const QDateTime now = Clock::now();
  DateInputOptions o;
  o.title = QStringLiteral("设置日期");
  // The earliest day is the first of the month two months back: on 15 January that is 1 November
  // of the year before.
  o.canBeforeDate = QDateTime(QDate(now.date().year(), now.date().month(), 1).addMonths(-2), QTime(0, 0));
  o.canAfterDate = now;
  o.limitMonthToCurrentAndPrevious = pageMode == kEditing;
  Utils::showDateInputDialog(
      this, 0, QDateTime::fromMSecsSinceEpoch(cdate),
      [this](const QDateTime& t) {
        cdate = t.toMSecsSinceEpoch();
        redraw();
      },
      o);
}

void AddMinusItemsEditPage::chooseEmployee() {
  if (pageMode != kAdd) return;
  pushRouteResult(this, EmployeeMainRoute{.select = true}, [this](const QVariant& r) {
    // The type must match exactly; any other result, such as an empty one, keeps the employee
    // chosen before.
    if (r.metaType() != QMetaType::fromType<EmployeeItemEntity>()) return;
    employee = r.value<EmployeeItemEntity>();
    redraw();
  });
}

void AddMinusItemsEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

// Checks the input, sends it, then closes the page with a result. The checks stop at the first
// failure, so one message shows at a time, and nothing is sent until they have all passed.
QCoro::Task<> AddMinusItemsEditPage::saveOrUpdate() {
  // `saving_` is tested first, so a second press during a save ends silently, without the
  // permission message.
  if (saving_ || !mayKeepItems()) co_return;
  const QString name = field("name")->getText();
  const QString moneyText = field("money")->getText().trimmed();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("名称不能为空！"));
  if (moneyText.isEmpty()) co_return Toast::show(QStringLiteral("金额不能为空！"));
  const std::optional<Money> amount = Money::fromText(moneyText);
  // A typed minus is refused too: a deduction comes from choosing its kind. An amount of 50 under
  // such a kind is sent as -50.
  if (!amount || *amount <= Money()) co_return Toast::show(QStringLiteral("请输入正确的金额"));
  if (addminusMoreTypeNeedsEmployee(kind) && !employee) co_return Toast::show(QStringLiteral("员工不能为空！"));
  if (addminusMoreTypeNeedsDate(kind) && cdate <= 0) co_return Toast::show(QStringLiteral("日期不能为空！"));
  const Money value = addminusMoreTypeIsAddition(kind) ? *amount : -*amount;
  const AddminusType scope = addminusMoreTypeScope(kind);
  Json form = Json::object();
  if (addminusMoreTypeNeedsDate(kind))
    form["month"] = toStd(QDateTime::fromMSecsSinceEpoch(cdate).toString(QStringLiteral("yyyyMMdd")));
  const bool adding = pageMode == kAdd;
  // An update sends its fields one by one with the item's id and no employee, who is fixed by
  // then. A new item goes as one JSON text under "addminus", with employee id 0 when none is
  // chosen.
  if (!adding) {
    form["name"] = toStd(name);
    form["remark"] = toStd(remark);
    form["id"] = item.id.value_or(0);
    form["value"] = value.toYuan();
    form["type"] = toStd(enumNameQ(scope));
    if (log_) form["cdate"] = cdate;
  } else {
    const Json record{{"value", value.toYuan()},
                      {"name", toStd(name)},
                      {"remark", toStd(remark)},
                      {"employeeId", employee ? employee->id.value_or(0) : 0},
                      {"type", toStd(enumNameQ(scope))}};
    form["addminus"] = dumpJson(record);
  }
  // Set only after the last check, so refused input never blocks the next press.
  saving_ = true;
  auto saving = pageRequest<AddMinusItemEntity>(
      adding ? endpoints::kAddminusCreate.url()
             : (log_ ? endpoints::kAddminusUpdatelog.url() : endpoints::kAddminusUpdate.url()),
      std::move(form));
  const NetResult<BaseEntity<AddMinusItemEntity>> done = co_await saving;
  // Must come before `saving_` is written: after a cancel the page, and its members with it, may
  // no longer exist.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  // After a failed request the page stays open with its input, and with `saving_` cleared the user
  // can press save again.
  if (!done) co_return;
  // The answer may carry no object; the item as opened then serves as the base. The values just
  // sent are written over either one, so the result shows what was saved.
  AddMinusItemEntity saved = done.value().object.value_or(item);
  saved.name = name;
  saved.type = scope;
  saved.value = value;
  saved.remark = remark;
  saved.udate = Clock::now().toMSecsSinceEpoch();
  saved.cdate = addminusMoreTypeNeedsDate(kind) ? cdate : 0;
  if (employee) saved.employee = *employee;
  auto tip = pageTip(this, adding ? QStringLiteral("新增加减项成功！") : QStringLiteral("修改加减项成功！"));
  if (!co_await tip) co_return;
  // After adding, the opener is told to load its list again; after a change it receives the record
  // itself.
  if (adding) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
  else NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
