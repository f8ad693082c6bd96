/*
 * Fetches and shows lists of the signed-in employee's own records. Four of them pair a presenter,
 * which forms the request and may reshape the answer, with a page that draws the rows; the other
 * two only describe their request and rows in a QueryList and leave the rest to QueryListPage. The
 * service and goods-sale lists put a totals row in front of the data, so there row 0 is drawn
 * differently. A search changes the period in the presenter first and hands over a callback that
 * puts the old one back.
 */
#include "ui/pages/employee/emp_record_pages.h"

#include <utility>
#include <QMap>

#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/employee/employee_rules.h"

namespace tallora {

namespace employee {

// A month above 0 wins even when start and end are set too. If the month can't be turned into
// exactly two bounds, the code falls through to the steps below.
QPair<std::optional<qint64>, std::optional<qint64>> periodOf(const DateEntity& date, bool todayWhenMissing) {
  if (date.month.value_or(0) > 0) {
    const QList<qint64> span =
        DateTimeExUtils::monthCriteriaWithDateTimeStamp(DateTimeExUtils::dateTimeWithMonth(*date.month), true);
    if (span.size() == 2) return {span[0], span[1]};
  }
  // One missing bound is enough to replace both: a period with a start but no end becomes the
  // whole of today, and its start is dropped. Without todayWhenMissing the half-open period is
  // returned as it stands.
  if (todayWhenMissing && (!date.start || !date.end)) {
    const QList<qint64> day = DateTimeExUtils::dayCriteriaWithStamp(0);
    if (day.size() == 2) return {day[0], day[1]};
  }
  return {date.start, date.end};
}

// sums keeps the services in order of first appearance, while at maps a service id to its place
// there. Rows with ids 7, 3, 7 give at {3: 1, 7: 0} and sums with 7 before 3; walking the map
// instead would put 3 first.
QString serviceDeductTotal(const QList<WorkEntity>& rows) {
  struct Sum {
    QString name;
    double count = 0;
    double hours = 0;
    Money deduct;
  };
  QList<Sum> sums;
  QMap<qint64, int> at;
  Money total;
  for (const WorkEntity& w : rows) {
    // Rows without a service id are added up together under 0, with the name of the first of them.
    const qint64 id = w.serviceId.value_or(0);
    if (!at.contains(id)) {
      at.insert(id, int(sums.size()));
      Sum fresh;
      fresh.name = w.sname.value_or(QString());
      sums.append(fresh);
    }
    // Taken only after the append above, which may move the list's elements and would leave an
    // earlier reference dangling.
    Sum& s = sums[at.value(id)];
    s.count += w.serviceCount;
    s.hours += w.hours;
    s.deduct += w.fixDeduct.value_or(Money());
    total += w.fixDeduct.value_or(Money());
  }
  QString text;
  for (const Sum& s : sums)
    text += s.name + doubleEx::toStrWithSuffix(s.count) + QStringLiteral("次") + doubleEx::toStrWithSuffix(s.hours) +
            QStringLiteral("钟提成") + doubleEx::toMoney(std::optional<Money>(s.deduct)) + QStringLiteral("，");
  // Each service adds a full-width comma, a single QChar, so chopping one character removes the
  // last.
  if (text.endsWith(QStringLiteral("，"))) text.chop(1);
  return QStringLiteral("总计：") + text + QStringLiteral("，总提成") + doubleEx::toMoney(std::optional<Money>(total));
}

QString sellingDeductTotal(const QList<SupplyDetailEntity>& rows) {
  qint64 count = 0;
  Money total;
  for (const SupplyDetailEntity& s : rows) {
    count += s.goodCount;
    // A sale without a commission still counts towards the quantity and adds zero money.
    total += s.commission.value_or(Money());
  }
  return QStringLiteral("总计：总销售数量") + QString::number(count) + QStringLiteral("次，总销售提成") +
         doubleEx::toMoney(std::optional<Money>(total));
}

QList<ReservationEntity> reservationsBetween(const QList<ReservationEntity>& rows, qint64 start, qint64 end) {
  QList<ReservationEntity> out;
  for (const ReservationEntity& r : rows)
    if (r.vdate >= start && r.vdate <= end) out << r;
  return out;
}

}  // namespace employee

namespace {

QString cdateOrder() { return CriterionUtils::order(QStringLiteral("cdate"), false); }

BaseListItem* rowItem(const BaseItemEntity* item, const QString& title, const QString& description) {
  BaseListItem::Options o;
  o.item = item;
  o.title = title;
  o.description = description;
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [] {};  // read-only, but each row takes the keyboard to be read
  return new BaseListItem(std::move(o));
}

}  // namespace

// ---- service commissions ----

EmpSvcDeductPresenter::EmpSvcDeductPresenter(std::optional<qint64> assignType, DateEntity period)
    : assignType_(assignType), period_(period) {}

void EmpSvcDeductPresenter::initState() {
  order = cdateOrder();
  BaseListPagePresenter::initState();
}

// The page number plays no part: load() sends the same request each time, with page -1, and totals
// the rows that come back.
void EmpSvcDeductPresenter::requestData(int page) {
  Q_UNUSED(page);
  whileOpen(viewAs<BasePage>(), load());
}

QCoro::Task<> EmpSvcDeductPresenter::load() {
  const auto [start, end] = employee::periodOf(period_, true);
  Json form = Json::object();
  if (start) form["start"] = *start;
  if (end) form["end"] = *end;
  form["employeeid"] = employee::signedInEmployeeId();
  // With no assignType_ the criteria are left out altogether, so the request isn't narrowed to one
  // type.
  if (assignType_) form["criteria"] = toStd(CriterionUtils::eq(QStringLiteral("assignType"), *assignType_));
  form["page"] = -1;
  form["order"] = toStd(cdateOrder());
  PageRequestOptions o;
  o.isShow = isShow;
  auto loading = pageRequest<WorkEntity>(endpoints::kQueryQueryemployeeworklist.url(), std::move(form), o);
  const auto r = co_await loading;
  if (!r.ok()) co_return;
  BaseEntity<WorkEntity> e;
  e.code = 200;
  e.result = QString();
  // An answer with an empty list still gets the totals row, so one row shows. An answer without
  // any list gives no rows at all.
  if (const auto& items = r.value().items) {
    WorkEntity head;
    head.item = employee::serviceDeductTotal(*items);
    QList<WorkEntity> rows{head};
    rows << *items;
    e.items = rows;
  } else {
    e.items = QList<WorkEntity>();
  }
  loadData(e);
}

// In the route -1 stands for no filter and becomes nullopt here. 0 is a type of its own and is
// kept, so a test for zero or below would be wrong.
EmplyeeSvcDeductPage::EmplyeeSvcDeductPage(EmpSvcDeductRoute route, QWidget* parent)
    : BaseMainPageState<WorkEntity>(parent),
      assignType_(route.assignType == -1 ? std::nullopt : std::optional<qint64>(route.assignType)),
      period_(route.period) {}

QWidget* EmplyeeSvcDeductPage::createBuildItem(int index) {
  const WorkEntity* w = rowAt(index);
  if (!w) return new QWidget();
  // Row 0 is the one load() put in front. Its text is in item alone, so the getters for service
  // rows aren't used on it.
  if (index == 0) return rowItem(w, w->item.value_or(QString()), QString());
  return rowItem(w, w->getEmpSvcItem(), w->getEmpSvcDesc());
}

// ---- add and minus items ----

namespace {

QueryList<AddMinusItemEntity> empAddMinusList(const EmpAddMinusRoute& route) {
  using A = AddMinusItemEntity;
  QueryList<A> d;
  d.title = route.title;
  d.url = endpoints::kAddminusQueryemployeeitems.url();
  // add and period are captured by copy, because this function is kept in the description after
  // the route is gone. The period and the employee id are worked out anew at each call.
  d.fields = [add = route.add, period = route.period](const Json&) {
    // Here a missing period isn't filled with today: with no month, start or end, neither bound is
    // sent.
    const auto [start, end] = employee::periodOf(period, false);
    Json form = Json::object();
    form["add"] = add;
    if (start) form["start"] = *start;
    if (end) form["end"] = *end;
    form["employeeid"] = employee::signedInEmployeeId();
    return form;
  };
  d.icon = ListItemIcon::circle;
  d.phoneRow = [](const A& a) { return std::pair(a.name.value_or(QStringLiteral("匿名")), a.getEmpDescription()); };
  d.onOpen = [](QueryListPage<A>&, const A&, int) {};  // read-only, but each row takes the keyboard to be read
  return d;
}

QueryList<CommissionEntity> empCommissionList(const EmpCommissionRoute& route) {
  using C = CommissionEntity;
  QueryList<C> d;
  d.title = route.title;
  d.url = endpoints::kCommissionQuerylist.url();
  // The span is worked out once, when the page is built, and stays the same while it is open.
  // periodOf() fills a missing bound with today, so the value_or(0) below matters only if today's
  // bounds couldn't be worked out.
  const auto [start, end] = employee::periodOf(route.period, true);
  d.startCriteria = CriterionUtils::and_(
      {CriterionUtils::betweenEq(QStringLiteral("cdate"), QDateTime::fromMSecsSinceEpoch(start.value_or(0)),
                                 QDateTime::fromMSecsSinceEpoch(end.value_or(0))),
       CriterionUtils::eq(QStringLiteral("type"), route.type)});
  d.order = cdateOrder();
  d.fields = [](const Json&) { return Json{{"referid", employee::signedInEmployeeId()}}; };
  d.icon = ListItemIcon::circle;
  d.phoneRow = [](const C& c) { return std::pair(c.getEmpItem(), c.getDescription()); };
  d.onOpen = [](QueryListPage<C>&, const C&, int) {};
  return d;
}

}  // namespace

EmpAddMinusPage::EmpAddMinusPage(EmpAddMinusRoute route, QWidget* parent)
    : QueryListPage(empAddMinusList(route), parent) {}

// ---- recommendation commissions ----

EmpCommissionPage::EmpCommissionPage(EmpCommissionRoute route, QWidget* parent)
    : QueryListPage(empCommissionList(route), parent) {}

// ---- goods-sale commissions ----

void EmpSellingDeductPresenter::initState() {
  // The order and the day are set before the base runs, so a request started there already carries
  // them. Today also matches the page's first label, 今天; the two must change together.
  order = cdateOrder();
  const QList<qint64> day = DateTimeExUtils::dayCriteriaWithStamp(0);
  if (day.size() == 2) {
    start = day[0];
    end = day[1];
  }
  BaseListPagePresenter::initState();
}

// A bound that isn't set is left out of the form rather than sent as 0.
std::optional<Json> EmpSellingDeductPresenter::getBaseRequestParams() {
  Json form = Json::object();
  if (start) form["start"] = *start;
  form["employeeid"] = employee::signedInEmployeeId();
  if (end) form["end"] = *end;
  return form;
}

// Adds the totals row to the first page only; rows of later pages go to the base as they came. A
// missing envelope is treated as an empty one, which still gets a totals row, with a count of 0.
void EmpSellingDeductPresenter::loadData(const std::optional<BaseEntity<SupplyDetailEntity>>& envelope) {
  BaseEntity<SupplyDetailEntity> e = envelope ? *envelope : BaseEntity<SupplyDetailEntity>{};
  // An answer without page data, or with a page that has no number, counts as page 1.
  const bool first = !e.page || ListPagePresenterBase::isFirstPage(e.page->page.value_or(1));
  if (first) {
    const QList<SupplyDetailEntity> rows = e.items.value_or(QList<SupplyDetailEntity>());
    SupplyDetailEntity head;
    head.item = employee::sellingDeductTotal(rows);
    QList<SupplyDetailEntity> withHead{head};
    withHead << rows;
    e.items = withHead;
  }
  BaseListPagePresenter::loadData(e);
}

EmpSellingDeductPage::EmpSellingDeductPage(QWidget* parent) : BaseMainPageState<SupplyDetailEntity>(parent) {}

QWidget* EmpSellingDeductPage::createBuildItem(int index) {
  const SupplyDetailEntity* s = rowAt(index);
  if (!s) return new QWidget();
  if (index == 0) return rowItem(s, s->item.value_or(QString()), QString());
  // getEmpItem() is called on a copy because s is const. The row is still given s, since a pointer
  // to copy would dangle once this method returns.
  SupplyDetailEntity copy = *s;  // its item text is built on demand
  return rowItem(s, copy.getEmpItem(), s->getDescription());
}

void EmpSellingDeductPage::onSearch() {
  DateSearchOptions o;
  o.callbackType = 1;
  o.withSday = true;
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& picked, const DateSearchDialog::DateValue& value) {
        // The dialog's value can hold other kinds of data; only a list of numbers is a period
        // here, and the rest is ignored.
        const auto* values = std::get_if<QList<qint64>>(&value);
        if (values) searchPeriod(picked, *values);
      },
      o);
}

void EmpSellingDeductPage::searchPeriod(const QString& picked, const QList<qint64>& values) {
  auto* p = sellPresenter();
  if (!p || values.size() != 2) return;
  // The new bounds must be in the presenter before the search starts, since getBaseRequestParams()
  // reads them from there. The old ones travel in the callback that restores them.
  const auto oldStart = std::exchange(p->start, values[0]);
  const auto oldEnd = std::exchange(p->end, values[1]);
  // The label isn't changed along with the bounds but in the follow-up given to searchThen(), so a
  // restored period doesn't leave the hint naming the new one.
  searchThen(p->searchOrRestore([p, oldStart, oldEnd] {
    p->start = oldStart;
    p->end = oldEnd;
  }),
             [this, picked] {
               label = picked;
               updateSearchHint();
             });
}

// ---- salary payments ----

void EmpPayRollPresenter::initState() {
  order = cdateOrder();
  // The current month, in line with the page's first label, 本月.
  month = DateTimeExUtils::toMonth(0);
  BaseListPagePresenter::initState();
}

std::optional<Json> EmpPayRollPresenter::getBaseRequestParams() {
  // The key is employeeId here and for reservations, employeeid or referid in the other requests.
  // JSON keys are case-sensitive, so the spellings aren't interchangeable.
  return Json{{"month", month}, {"employeeId", employee::signedInEmployeeId()}};
}

EmpPayRollPage::EmpPayRollPage(QWidget* parent) : BaseMainPageState<LoanEntity>(parent) {}

QWidget* EmpPayRollPage::createBuildItem(int index) {
  const LoanEntity* l = rowAt(index);
  if (!l) return new QWidget();
  return rowItem(l, l->getEmpItem(), l->getEmpDescription());
}

void EmpPayRollPage::onSearch() {
  DateSearchDialog::showMonthSearchDialog(
      this,
      [this](const QString& picked, const DateSearchDialog::DateValue& value) {
        const auto* values = std::get_if<QList<qint64>>(&value);
        if (values) searchMonth(picked, *values);
      },
      2, true, true);
}

void EmpPayRollPage::searchMonth(const QString& picked, const QList<qint64>& values) {
  auto* p = payPresenter();
  // A month arrives as a single value, unlike the pair of bounds that the goods-sale search takes.
  if (!p || values.size() != 1) return;
  const qint64 old = std::exchange(p->month, values[0]);
  searchThen(p->searchOrRestore([p, old] { p->month = old; }), [this, picked] {
    label = picked;
    updateSearchHint();
  });
}

// ---- reservations ----

void EmpRsvPresenter::requestData(int page) { whileOpen(viewAs<BasePage>(), load(page)); }

QCoro::Task<> EmpRsvPresenter::load(int page) {
  const QDateTime now = Clock::now();
  // Runs to midnight at the start of next month: on 20 December the end is 1 January of the next
  // year. Starting from day 1 matters, because 31 January plus one month would be clamped to the
  // end of February.
  const QDate next = QDate(now.date().year(), now.date().month(), 1).addMonths(1);
  start = now.toMSecsSinceEpoch();
  end = QDateTime(next, QTime(0, 0)).toMSecsSinceEpoch();
  Json form = Json::object();
  form["start"] = start;
  form["employeeId"] = employee::signedInEmployeeId();
  form["end"] = end;
  form["state"] = "HANDLED";
  form["page"] = page;
  PageRequestOptions o;
  o.isShow = isShow;
  auto loading = pageRequest<ReservationEntity>(endpoints::kReservationQuerylistbyemployee.url(), std::move(form), o);
  const auto r = co_await loading;
  if (!r.ok()) co_return;
  BaseEntity<ReservationEntity> e;
  e.code = 200;
  // The rows are narrowed here once more to the span that was asked for, both ends included, so
  // fewer may show than the answer held.
  e.items = employee::reservationsBetween(r.value().items.value_or(QList<ReservationEntity>()), start, end);
  loadData(e);
}

EmplyeeReservePage::EmplyeeReservePage(QWidget* parent) : BaseMainPageState<ReservationEntity>(parent) {}

QWidget* EmplyeeReservePage::createBuildItem(int index) {
  const ReservationEntity* r = rowAt(index);
  if (!r) return new QWidget();
  return rowItem(r, r->findReservDataDescription() + QStringLiteral("，顾客") + r->name.value_or(QString()),
                 intEx::toTime(r->vdate, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}







}  // namespace tallora
