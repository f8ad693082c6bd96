#include "ui/pages/attendance/attendance_record_page.h"

#include <utility>
#include <QPointer>

#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// The month of the log at open and whenever none was chosen.
QString thisMonth() { return DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), false); }

}  // namespace

AttendanceRecordPresenter::AttendanceRecordPresenter() {
  order = CriterionUtils::order(QStringLiteral("cdate"), false);
  criteria = thisMonth();
}

AttendanceRecordPage::AttendanceRecordPage(QWidget* parent) : BaseSearchPage(parent) {
  setObjectName(QStringLiteral("AttendanceRecordPage"));
}

void AttendanceRecordPage::initState() {
  ObjectItemEntity employee(6, QStringLiteral("员工"), QStringLiteral("全部"));
  employee.entity = qint64(0);
  searchMap.insert(QStringLiteral("employeeId"), std::move(employee));
  ObjectItemEntity month(0, QStringLiteral("按月份查"), QStringLiteral("本月"));
  month.entity = thisMonth();
  searchMap.insert(QStringLiteral("cdate"), std::move(month));
  BaseSearchPage::initState();
}

QString AttendanceRecordPage::getSubTitle() {
  const ObjectItemEntity* row = searchMap.find(QStringLiteral("employeeId"));
  return row ? row->description.value_or(QString()) : QString();
}

std::optional<QList<ColumnEntity>> AttendanceRecordPage::findColumnEntity() {
  static const char* const kColumns[][2] = {{"员工", "name"},     {"修改模块", "changedmodule"}, {"修改内容", "changedcontent"},
                                            {"备注", "remark"},   {"操作员", "operator"},       {"修改时间", "changedtime"}};
  QList<ColumnEntity> out;
  for (const auto& c : kColumns) out << ColumnEntity(QString::fromUtf8(c[0]), QString::fromLatin1(c[1]));
  return out;
}

// The phone rows say the entry and do nothing when tapped.
QWidget* AttendanceRecordPage::createBuildItem(int index) {
  const AttendanceLogEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  return new BaseListItem(std::move(o));
}

void AttendanceRecordPage::onTapAdd() {
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) {
        searchMap.set(QStringLiteral("employeeId"), row.item.value_or(QString()),
                            payloadAs<qint64>(row.entity).value_or(0));
        onConfirmSearch();
      },
      true);
}

void AttendanceRecordPage::onConfirmSearch() {
  ListPagePresenterBase* p = listPresenter();
  if (!p) return;
  const ObjectItemEntity* month = searchMap.find(QStringLiteral("cdate"));
  QString criteria = month ? payloadAs<QString>(month->entity).value_or(QString()) : QString();
  if (criteria.isEmpty()) criteria = thisMonth();
  const ObjectItemEntity* employee = searchMap.find(QStringLiteral("employeeId"));
  const qint64 employeeId = employee ? payloadAs<qint64>(employee->entity).value_or(0) : 0;
  if (employeeId != 0) criteria = CriterionUtils::and_({criteria, CriterionUtils::eq(QStringLiteral("employeeId"), employeeId)});
  searchThen(p->searchCriteria(criteria), [this] { updateMyBar(); });
}

void AttendanceRecordPage::onTapEdit(const AttendanceLogEntity& item, int index) {
  Q_UNUSED(index);
  const QString data = item.data.value_or(QString());
  if (!data.isEmpty()) NavigatorUtils::goContentPage(this, QStringLiteral("修改内容"), data, 2.0);
}

}  // namespace tallora
