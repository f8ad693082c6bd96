/*
 * Shows the signed-in employee's salary and service figures for a period, as rows that may open a
 * detail list. The presenter holds the period, either a month or a start and end, and reduces the
 * answer to one AuditEmployeeEntity. The page keeps that in record, and showRows() draws the rows
 * from it through getDesc(). The first load runs after initState(); a search repeats the request
 * with another period and puts the old one back if it fails.
 */
#include "ui/pages/employee/emp_svc_count_page.h"

#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/list_row_keys.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/employee/employee_rules.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

// ---- presenter ----

void EmpSvcPagePresenter::initState() {
  const QList<qint64> day = DateTimeExUtils::dayCriteriaWithStamp(0);
  if (day.size() == 2) {
    start = day[0];
    end = day[1];
  }
  // A set month would take precedence over the day just stored, so it is cleared.
  month.reset();
}

// Gives nullopt only when the request failed. A successful answer without a matching row gives an
// empty entity, so the caller can tell no figures from no answer.
QCoro::Task<std::optional<AuditEmployeeEntity>> EmpSvcPagePresenter::requestEmpSvcData() {
  Json form = Json::object();
  // The month wins: start and end may still hold an earlier period, and aren't sent then.
  if (month) {
    form["month"] = *month;
  } else {
    if (start) form["start"] = *start;
    if (end) form["end"] = *end;
  }
  form["employeeid"] = employee::signedInEmployeeId();
  auto asking = pageRequest<AuditEmployeeEntity>(endpoints::kAudit2Queryemployeesalary.url(), std::move(form));
  const auto r = co_await asking;
  if (!r.ok()) co_return std::nullopt;
  for (AuditEmployeeEntity e : r.value().items.value_or(QList<AuditEmployeeEntity>())) {
    // Only a row whose employee id is 0 is used; a missing id reads as -1 and is passed over. From
    // rows with ids 12, none and 0 the third is taken, then given the signed-in employee's id and
    // name.
    if (e.employeeId.value_or(-1) != 0) continue;
    e.employeeId = employee::signedInEmployeeId();
    e.name = GlobalInfo::employee ? GlobalInfo::employee->getItem() : QString();
    co_return e;
  }
  co_return AuditEmployeeEntity{};
}

// ---- page ----

namespace {

QString amount(const std::optional<Money>& v) { return doubleEx::toMoney(v); }
QString plain(double v) { return doubleEx::toStrWithSuffix(v); }
QString countText(const std::optional<double>& count, const std::optional<double>& hour) {
  return plain(count.value_or(0)) + QStringLiteral("次") + plain(hour.value_or(0)) + QStringLiteral("钟");
}

}  // namespace

EmpSvcCountPage::EmpSvcCountPage(EmpSvcCountRoute route, QWidget* parent)
    : BaseUpdateChangeState<AuditEmployeeEntity>(parent), action_(route.action) {}

MyAppBar* EmpSvcCountPage::bar() const { return bar_; }

// The list is built once and shared by all pages, so nothing that depends on the employee or the
// period may go into it. The zero texts show until a record is there, and an empty route marks a
// row that opens nothing.
const QList<EmpSvcRow>& EmpSvcCountPage::monthRows() {
  static const QList<EmpSvcRow> rows = [] {
    const QString money = QStringLiteral("0元");
    const QString count = QStringLiteral("0次0钟");
    // The kind becomes the filter of the service commission list; -1 means no filter, so 服务提成
    // opens every type.
    auto deduct = [](qint64 kind) { return routeText(EmpSvcDeductRoute{.assignType = kind}); };
    return QList<EmpSvcRow>{
        {QStringLiteral("总工资"), money, QStringLiteral("totalSalary"), {}},
        {QStringLiteral("基本工资"), money, QStringLiteral("baseSalary"), {}},
        {QStringLiteral("总钟数"), count, QStringLiteral("totalCount"), {}},
        {QStringLiteral("服务提成"), money, QStringLiteral("deductSalary"), deduct(-1)},
        {QStringLiteral("点钟"), count, QStringLiteral("APPOINT"), deduct(1)},
        {QStringLiteral("轮钟"), count, QStringLiteral("QUEUE"), deduct(0)},
        {QStringLiteral("选钟"), count, QStringLiteral("CONDITION"), deduct(2)},
        {QStringLiteral("加钟"), count, QStringLiteral("ADD"), deduct(4)},
        {QStringLiteral("不排钟"), count, QStringLiteral("TEMP"), deduct(3)},
        {QStringLiteral("加班钟"), count, QStringLiteral("ADDWORK"), deduct(5)},
        {QStringLiteral("加项总额"), money, QStringLiteral("addSalary"), routeText(EmpAddMinusRoute{.add = true})},
        {QStringLiteral("减项总额"), money, QStringLiteral("minusSalary"), routeText(EmpAddMinusRoute{.add = false})},
        {QStringLiteral("推荐办卡提成"), money, QStringLiteral("cardDeductSalary"), routeText(EmpCommissionRoute{.type = 1})},
        {QStringLiteral("推荐充值提成"), money, QStringLiteral("chargeDeductSalary"), routeText(EmpCommissionRoute{.type = 0})},
        // The signed-in employee's id is added when the row is tapped.
        {QStringLiteral("服务推荐提成"), money, QStringLiteral("sale"), routeText(RecommentBvSaleRoute{})},
    };
  }();
  return rows;
}

const QList<EmpSvcRow>& EmpSvcCountPage::dayRows() {
  // Leaves out the first two rows, total and basic salary. These must stay at the top of
  // monthRows(), or a different pair would be dropped.
  static const QList<EmpSvcRow> rows = monthRows().mid(2);
  return rows;
}

// Each type text must match the one in monthRows() exactly; a type not handled here shows its zero
// text even when a record is there.
QString EmpSvcCountPage::getDesc(const EmpSvcRow& row, const std::optional<AuditEmployeeEntity>& record) {
  if (!record) return row.des;
  const AuditEmployeeEntity& r = *record;
  const QString& t = row.type;
  // Adds what has been paid to the total, a missing part counting as zero: 3000 and 500 show as
  // 3500.
  if (t == QLatin1String("totalSalary"))
    return amount(r.totalSalary.value_or(Money()) + r.paidSalary.value_or(Money()));
  if (t == QLatin1String("baseSalary")) return amount(r.baseSalary);
  if (t == QLatin1String("totalCount"))
    return plain(r.findTotalCount()) + QStringLiteral("次") + plain(r.findTotalHour()) + QStringLiteral("钟");
  if (t == QLatin1String("deductSalary")) return amount(r.deductSalary);
  if (t == QLatin1String("APPOINT")) return countText(r.appointCount, r.appointHour);
  if (t == QLatin1String("QUEUE")) return countText(r.queueCount, r.queueHour);
  if (t == QLatin1String("CONDITION")) return countText(r.conditionCount, r.conditionHour);
  if (t == QLatin1String("ADD")) return countText(r.addCount, r.addHour);
  if (t == QLatin1String("TEMP")) return countText(r.tempCount, r.tempHour);
  if (t == QLatin1String("ADDWORK")) return countText(r.addWorkCount, r.addWorkHour);
  if (t == QLatin1String("addSalary")) return amount(r.addSalary);
  // Shown without its sign, so -50 reads as 50, the row's title already saying it is a deduction.
  // A missing value is passed on as missing, not turned into 0.
  if (t == QLatin1String("minusSalary"))
    return r.minusSalary ? amount(r.minusSalary->abs()) : amount(std::nullopt);
  if (t == QLatin1String("cardDeductSalary")) return amount(r.cardDeductSalary);
  if (t == QLatin1String("chargeDeductSalary")) return amount(r.chargeDeductSalary);
  if (t == QLatin1String("sale")) return amount(r.sale);
  return row.des;
}

void EmpSvcCountPage::initState() {
  BaseUpdateChangeState<AuditEmployeeEntity>::initState();
  installRowKeys(this);
  MyAppBar::Options o;
  o.title = QStringLiteral("我的服务统计");
  o.showSearch = true;
  o.searchHint = QStringLiteral("时间：") + label;
  o.onSearch = [this] { onSearch(); };
  bar_ = new MyAppBar(std::move(o));
  rowsBox_ = new QWidget();
  rowsLayout_ = new QVBoxLayout(rowsBox_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  auto* scroll = new MyScrollView({rowsBox_});
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  // Draws the rows with their zero texts, so the page isn't blank while the first request runs.
  showRows();
  // The load waits for the event loop, after the page has been set up. With this as the context,
  // the timer doesn't fire if the page is destroyed first.
  QTimer::singleShot(0, this, [this] { whileOpen(this, firstLoad()); });
}

QCoro::Task<> EmpSvcCountPage::firstLoad() {
  auto* p = svcPresenter();
  if (!p) co_return;
  auto loading = p->requestEmpSvcData();
  const auto r = co_await loading;
  // After a failure the zero texts stay.
  if (!r) co_return;
  record = *r;
  showRows();
}

void EmpSvcCountPage::showRows() {
  if (!rowsLayout_) return;
  while (QLayoutItem* it = rowsLayout_->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      // Hidden at once because deleteLater() leaves the old row alive until the event loop runs,
      // which would show it among the new ones.
      w->hide();
      w->deleteLater();
    }
    // takeAt() hands over the layout item, so it is freed here; that doesn't delete the widget,
    // which is why it's handled separately above.
    delete it;
  }
  for (const EmpSvcRow& row : rows()) {
    BaseListItem::Options o;
    o.title = row.tit;
    o.description = getDesc(row, record);
    o.iconData = ListItemIcon::circle;
    o.onTapMenu = [this, row] { onTapRow(row); };
    rowsLayout_->addWidget(new BaseListItem(std::move(o)));
  }
  // Any focused row has just been replaced, so the keyboard needs a new place to start.
  focusFirstRow(this);
}

void EmpSvcCountPage::onTapRow(const EmpSvcRow& row) {
  if (row.route.isEmpty() || !svcPresenter()) return;
  QString route = row.route;
  // The route in the shared list carries no employee, so it is built again here with the id signed
  // in at this moment.
  if (row.type == QLatin1String("sale"))
    route = routeText(RecommentBvSaleRoute{.employeeId = employee::signedInEmployeeId()});
  PushOptions o;
  o.arguments = QVariant::fromValue(svcPresenter()->period());
  NavigatorUtils::push(this, route, o);
}

void EmpSvcCountPage::onSearch() {
  DateSearchOptions o;
  o.callbackType = 2;
  o.withSday = true;
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& picked, const DateSearchDialog::DateValue& value) {
        const auto* values = std::get_if<QList<qint64>>(&value);
        if (!values) return;
        whileOpen(this, searchPeriod(picked, *values));
      },
      o);
}

// Both arguments are taken by value: the callback's references may end while this coroutine waits,
// and picked is used after the wait.
QCoro::Task<> EmpSvcCountPage::searchPeriod(QString picked, QList<qint64> values) {
  QPointer<EmpSvcCountPage> self(this);
  auto* p = svcPresenter();
  // One value is a month, two are a start and an end; any other number changes nothing.
  if (!p || (values.size() != 1 && values.size() != 2)) co_return;
  // The period in force is copied first, because the request reads the new one from the presenter
  // and a failure must be able to undo it.
  const EmpSvcPeriod oldType = type;
  const auto oldStart = p->start, oldEnd = p->end, oldMonth = p->month;
  if (values.size() == 1) {
    type = EmpSvcPeriod::month;
    p->month = values[0];
  } else {
    type = EmpSvcPeriod::days;
    // Without this a month from an earlier search would win over the days picked now.
    p->month.reset();
    p->start = values[0];
    p->end = values[1];
  }
  auto loading = p->requestEmpSvcData();
  const auto r = co_await loading;
  // The page may have been closed during the wait, so this comes before any use of its members or
  // of p.
  if (!self) co_return;
  if (!r) {
    // The period, label and figures in force stay.
    type = oldType;
    p->start = oldStart;
    p->end = oldEnd;
    p->month = oldMonth;
    co_return;
  }
  // Label, hint and figures change only now, together, so the hint doesn't name a period whose
  // figures haven't arrived.
  label = picked;
  if (bar_) bar_->updateSearchHint(QStringLiteral("时间：") + label);
  record = *r;
  showRows();
}

}  // namespace tallora
