#include "ui/pages/attendance/schedule_exchange_page.h"

#include <QDate>
#include <QPointer>
#include <QVBoxLayout>

#include "core/endpoints/attendance_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The calendar month of today, the page's month when none was chosen.
QList<qint64> thisMonthStamps() { return DateTimeExUtils::monthCriteriaWithStamp(0); }

bool sameDay(const ScheduleEntity& a, const ScheduleEntity& b) {
  return a.employeeId == b.employeeId && a.digitalDate == b.digitalDate;
}

}  // namespace

QueueExchangeSettingPage::QueueExchangeSettingPage(QWidget* parent) : BaseSearchPage(parent) {
  setObjectName(QStringLiteral("QueueExchangeSettingPage"));
}

void QueueExchangeSettingPage::initState() {
  const EmployeeItemEntity* first = GlobalInfo::employees.isEmpty() ? nullptr : &GlobalInfo::employees.first();
  const qint64 employeeId = first ? first->id.value_or(0) : 0;
  ObjectItemEntity employee(6, QStringLiteral("员工"), first ? first->item.value_or(QString()) : QStringLiteral("无"));
  employee.entity = employeeId;
  searchMap.insert(QStringLiteral("employeeId"), std::move(employee));
  const QList<qint64> month = thisMonthStamps();
  ObjectItemEntity cdate(0, QStringLiteral("排班月份"), QStringLiteral("本月"));
  cdate.entity = month;
  searchMap.insert(QStringLiteral("cdate"), std::move(cdate));
  BaseSearchPage::initState();
  if (QueueExchangePresenter* p = presenter()) {
    p->start = month.value(0);
    p->end = month.value(1);
    p->employeeId = employeeId;
  }
}

QString QueueExchangeSettingPage::getSubTitle() {
  const ObjectItemEntity* row = searchMap.find(QStringLiteral("employeeId"));
  return row ? row->description.value_or(QString()) : QString();
}

QWidget* QueueExchangeSettingPage::createBuildItem(int index) {
  const ScheduleEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.description = QString();
  o.onTapMenu = [this, index] {
    if (const ScheduleEntity* row = rowAt(index)) onTapEdit(ScheduleEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

QWidget* QueueExchangeSettingPage::buildFooter() {
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setMinWidth(MyButton::kFullWidth);
  save->setMinHeight(48);
  save->setOnPressed([this] { whileOpen(this, this->save()); });
  return save;
}

void QueueExchangeSettingPage::onTapAdd() { attendance::pickListedEmployee(this); }

void QueueExchangeSettingPage::onConfirmSearch() {
  QueueExchangePresenter* p = presenter();
  if (!p) return;
  const ObjectItemEntity* month = searchMap.find(QStringLiteral("cdate"));
  QList<qint64> range = month ? payloadAs<QList<qint64>>(month->entity).value_or(QList<qint64>()) : QList<qint64>();
  if (range.size() != 2) range = thisMonthStamps();
  const ObjectItemEntity* employee = searchMap.find(QStringLiteral("employeeId"));
  const qint64 oldStart = p->start, oldEnd = p->end, oldEmployee = p->employeeId;
  p->start = range[0];
  p->end = range[1];
  p->employeeId = employee ? payloadAs<qint64>(employee->entity).value_or(0) : 0;
  searchThen(p->searchOrRestore(
                 [p, oldStart, oldEnd, oldEmployee] {
                   p->start = oldStart;
                   p->end = oldEnd;
                   p->employeeId = oldEmployee;
                 },
                 -1),
             [this] { updateMyBar(); });
}

void QueueExchangeSettingPage::onTapEdit(const ScheduleEntity& item, int index) {
  // Copies of the session's segments, ticked where the day holds one of the same id.
  QList<ShiftEntity> copies = GlobalInfo::shifts;
  for (ShiftEntity& s : copies) {
    s.choosed = false;
    for (const ShiftEntity& held : item.shiftList.value_or(QList<ShiftEntity>()))
      if (held.id && held.id == s.id) s.choosed = true;
  }
  DialogSelectUtils::showListSelectWithCheckBoxDialog(
      this, QStringLiteral("当天班次时间段"), copies, [](const ShiftEntity&) {},
      [this, index, item](ListCheckBoxSelectDialog& dialog) {
        QList<ShiftEntity> ticked;
        for (const ShiftEntity& s : dialog.rows())
          if (s.choosed) ticked << s;
        dialog.close();
        changeDay(index, item, ticked);
      });
}

void QueueExchangeSettingPage::changeDay(int index, ScheduleEntity day, const QList<ShiftEntity>& ticked) {
  day.shiftList = ticked;
  day.adjust = true;
  bool found = false;
  for (ScheduleEntity& d : changed)
    if (sameDay(d, day)) {
      d = day;
      found = true;
    }
  if (!found) changed.append(day);
  onTapEditCallback(index, day);
}

Json QueueExchangeSettingPage::dayJson(const ScheduleEntity& day) {
  Json shifts = Json::array();
  for (const ShiftEntity& s : day.shiftList.value_or(QList<ShiftEntity>()))
    shifts.push_back(Json{{"name", toStd(s.name.value_or(QString()))},
                          {"arriveTime", s.arriveTime.value_or(0)},
                          {"leaveTime", s.leaveTime.value_or(0)}});
  const QDate date = QDate::fromString(QString::number(day.digitalDate.value_or(0)), QStringLiteral("yyyyMMdd"));
  Json o = Json::object();
  o["employeeId"] = day.employeeId.value_or(0);
  o["digitalDate"] = day.digitalDate.value_or(0);
  o["shiftList"] = shifts;
  o["date"] = date.isValid() ? Json(QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch()) : Json(nullptr);
  o["adjust"] = 1;
  o["id"] = day.id ? Json(*day.id) : Json(nullptr);
  return o;
}

QCoro::Task<> QueueExchangeSettingPage::save() {
  if (saving_) co_return;
  if (changed.isEmpty()) co_return Toast::show(QStringLiteral("您还未做出班次调整"));
  auto asking = pageAsk(this, QStringLiteral("调整班次"), QStringLiteral("您的班次将被调整，确定调整为新班次？"));
  if (!co_await asking) co_return;
  // One request per employee of the days, in the order first changed: the server files the
  // days under the employee the request names.
  QList<qint64> employees;
  for (const ScheduleEntity& d : changed)
    if (!employees.contains(d.employeeId.value_or(0))) employees << d.employeeId.value_or(0);
  saving_ = true;
  bool allDone = true;
  for (const qint64 employeeId : employees) {
    if (employeeId == 0) {
      allDone = false;  // a day of nobody cannot be filed
      continue;
    }
    Json days = Json::array();
    for (const ScheduleEntity& d : changed)
      if (d.employeeId.value_or(0) == employeeId) days.push_back(dayJson(d));
    auto posting = presenter()->pageRequest<Json>(endpoints::kScheduleAdjust.url(),
                                                  Json{{"schedule", dumpJson(days)}, {"employeeid", employeeId}});
    const NetResult<BaseEntity<Json>> done = co_await posting;
    if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
    if (!done) {
      allDone = false;
      continue;
    }
    changed.removeIf([employeeId](const ScheduleEntity& d) { return d.employeeId.value_or(0) == employeeId; });
  }
  saving_ = false;
  if (!allDone) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  co_await tip;
}

}  // namespace tallora
