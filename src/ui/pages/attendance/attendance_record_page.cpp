/*
 * Lists the changes made to attendance data in one month, for all employees or for one. The
 * choices live as rows in searchMap; onConfirmSearch() turns them into the filters "month" and
 * "employeeId", and the where function in logList() turns those into the query's criteria.
 * Searching by month and picking an employee both end in onConfirmSearch().
 */
#include "ui/pages/attendance/attendance_record_page.h"

#include <utility>

#include "core/endpoints/attendance_endpoints.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

using Log = AttendanceLogEntity;

// The month of the log at open and whenever none was chosen.
QString thisMonth() { return DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), false); }

QueryList<Log> logList() {
  QueryList<Log> d;
  d.title = QStringLiteral("考勤日志查询");
  d.url = endpoints::kAttendanceQueryloglist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  // "month": the chosen month's criteria (empty: this month); "employeeId": 0 for everyone.
  d.filters = Json{{"month", ""}, {"employeeId", 0}};
  d.where = [](const std::optional<QString>&, const Json& f) -> std::optional<QString> {
    QString month = QString::fromStdString(f.value("month", std::string()));
    // An empty month falls back when the query is built, so the list has a time limit even with no
    // month chosen.
    if (month.isEmpty()) month = thisMonth();
    const Json id = f.value("employeeId", Json(0));
    // An id that is no integer counts as 0, for everyone, rather than making get() throw. With 42
    // the criteria are the month and employeeId equal to 42.
    const qint64 employeeId = id.is_number_integer() ? id.get<qint64>() : 0;
    if (employeeId == 0) return month;
    return CriterionUtils::and_({month, CriterionUtils::eq(QStringLiteral("employeeId"), employeeId)});
  };
  d.columns = attendance_cells::attendanceLog();
  d.onOpen = [](QueryListPage<Log>& page, const Log& item, int) {
    const QString data = item.data.value_or(QString());
    // A log entry without a change text opens nothing.
    if (!data.isEmpty()) NavigatorUtils::goContentPage(&page, QStringLiteral("修改内容"), data, 2.0);
  };
  return d;
}

}  // namespace

AttendanceRecordPage::AttendanceRecordPage(QWidget* parent) : QueryListPage(logList(), parent) {
  setObjectName(QStringLiteral("AttendanceRecordPage"));
  ObjectItemEntity employee(6, QStringLiteral("员工"), QStringLiteral("全部"));
  // Typed as qint64 because onConfirmSearch() reads it back as that type.
  employee.entity = qint64(0);
  searchMap.insert(QStringLiteral("employeeId"), std::move(employee));
  ObjectItemEntity month(0, QStringLiteral("按月份查"), QStringLiteral("本月"));
  month.entity = thisMonth();
  searchMap.insert(QStringLiteral("cdate"), std::move(month));
  // Keeps a pointer to searchMap, which is declared before conditions_ and so outlives it.
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] { onConfirmSearch(); });
}

AttendanceRecordPage::~AttendanceRecordPage() = default;

QString AttendanceRecordPage::getSubTitle() {
  const ObjectItemEntity* row = searchMap.find(QStringLiteral("employeeId"));
  return row ? row->description.value_or(QString()) : QString();
}

// The phone rows say the entry and do nothing when tapped.
QWidget* AttendanceRecordPage::createBuildItem(int index) {
  const Log* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  return new BaseListItem(std::move(o));
}

void AttendanceRecordPage::onSearch() { conditions_->onSearchTime(0, 2, false, false); }

void AttendanceRecordPage::onTapAdd() { attendance::pickListedEmployee(this); }

void AttendanceRecordPage::onConfirmSearch() {
  const ObjectItemEntity* month = searchMap.find(QStringLiteral("cdate"));
  const ObjectItemEntity* employee = searchMap.find(QStringLiteral("employeeId"));
  // A missing month row gives an empty text, which logList() reads as this month; a missing
  // employee gives 0, for all.
  const QString criteria = month ? payloadAs<QString>(month->entity).value_or(QString()) : QString();
  const qint64 employeeId = employee ? payloadAs<qint64>(employee->entity).value_or(0) : 0;
  // The bar is refreshed from the callback, as its subtitle names the chosen employee.
  searchFilters(Json{{"month", criteria.toStdString()}, {"employeeId", employeeId}}, [this] { updateMyBar(); });
}

}  // namespace tallora
