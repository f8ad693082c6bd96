#include "ui/pages/attendance/leave_pages.h"

#include <utility>
#include <QPointer>

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/attendance_entity.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using attendance::tapRow;

namespace {

constexpr qint64 kMinuteMs = 60000;
constexpr qint64 kDayMs = 86400000;

const QString kMinuteForm = QStringLiteral("yyyy年MM月dd日 HH时mm分");
const QString kDayForm = QStringLiteral("yyyy年MM月dd日");

bool mayKeepLeave() {
  if (GlobalInfo::hasAuth(AllAuth::cwa_leave)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// The kinds a leave type may be, by their index on the wire.
std::optional<int> kindIndexOf(const QString& kind) {
  static const QStringList kKinds{QStringLiteral("请假"), QStringLiteral("休假"), QStringLiteral("公出")};
  const int i = static_cast<int>(kKinds.indexOf(kind));
  return i < 0 ? std::nullopt : std::optional<int>(i);
}

template <class T>
T valueOf(const SearchMap& map, const QString& key, T fallback) {
  const ObjectItemEntity* row = map.find(key);
  if (!row) return fallback;
  return payloadAs<T>(row->entity).value_or(fallback);
}

}  // namespace

// ---- the list ----

EmpAttendancePresenter::EmpAttendancePresenter() {
  order = CriterionUtils::order(QStringLiteral("cdate"), false);
  const QList<qint64> month = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  criteria = beginSearchByValue(0, 0, month.value(0), month.value(1), 0);
}

QString EmpAttendancePresenter::beginSearchByValue(qint64 employeeId, qint64 searchWay, qint64 start, qint64 end,
                                                   qint64 kind) {
  QString c = CriterionUtils::betweenEq(searchWay == 1 ? QStringLiteral("startDate") : QStringLiteral("cdate"),
                                        QDateTime::fromMSecsSinceEpoch(start), QDateTime::fromMSecsSinceEpoch(end));
  if (employeeId != 0) c = CriterionUtils::and_({c, CriterionUtils::eq(QStringLiteral("employeeId"), employeeId)});
  if (kind != 0) c = CriterionUtils::and_({c, CriterionUtils::eq(QStringLiteral("type"), kind - 1)});
  return c;
}

EmployeeAttendancePage::EmployeeAttendancePage(QWidget* parent) : BaseSearchPage(parent) {
  setObjectName(QStringLiteral("EmployeeAttendancePage"));
}

void EmployeeAttendancePage::initState() {
  const auto entry = [this](const char* key, qint64 kind, const char* label, const char* text, std::any value) {
    ObjectItemEntity row(kind, QString::fromUtf8(label), QString::fromUtf8(text));
    row.entity = std::move(value);
    searchMap.insert(QString::fromLatin1(key), std::move(row));
  };
  entry("employeeId", 6, "员工", "全部", qint64(0));
  entry("searchWay", 8, "查询方式", "按申请日期", qint64(0));
  entry("attendanceType", 7, "类型", "全部", qint64(0));
  entry("cdate", 0, "按月份查", "本月", DateTimeExUtils::monthCriteriaWithStamp(0, true));
  BaseSearchPage::initState();
}

QString EmployeeAttendancePage::getSubTitle() {
  const auto text = [this](const char* key) {
    const ObjectItemEntity* row = searchMap.find(QString::fromLatin1(key));
    return row ? row->description.value_or(QString()) : QString();
  };
  return text("employeeId") + QStringLiteral("-") + text("searchWay");
}

std::optional<QString> EmployeeAttendancePage::getSearchHint() {
  const ObjectItemEntity* row = searchMap.find(QStringLiteral("cdate"));
  return row ? row->description : std::nullopt;
}

QWidget* EmployeeAttendancePage::createBuildItem(int index) {
  const LeaveEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.onTapMenu = [this, index] {
    if (const LeaveEntity* row = rowAt(index)) onTapEdit(LeaveEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void EmployeeAttendancePage::onConfirmSearch() {
  ListPagePresenterBase* p = listPresenter();
  if (!p) return;
  QList<qint64> month = valueOf(searchMap, QStringLiteral("cdate"), QList<qint64>());
  if (month.size() != 2) month = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  searchThen(p->searchCriteria(EmpAttendancePresenter::beginSearchByValue(
                 valueOf(searchMap, QStringLiteral("employeeId"), qint64(0)),
                 valueOf(searchMap, QStringLiteral("searchWay"), qint64(0)), month.value(0), month.value(1),
                 valueOf(searchMap, QStringLiteral("attendanceType"), qint64(0)))),
             [this] { updateMyBar(); });
}

void EmployeeAttendancePage::onTapAdd() {
  attendance::openAndReload(this, getEditRoutePage(), PageMode::kAdd, {});
}

void EmployeeAttendancePage::onTapEdit(const LeaveEntity& item, int index) {
  Q_UNUSED(index);
  attendance::openAndReload(this, getEditRoutePage(), PageMode::kViewing, QVariant::fromValue(item));
}

// ---- the editor ----

EmployeeAttendanceEditPage::EmployeeAttendanceEditPage(LeaveManageEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.leave), parent) {
  setObjectName(QStringLiteral("EmployeeAttendanceEditPage"));
}

BaseUpdateChangeDateState::AuthMap EmployeeAttendanceEditPage::getAllAuth() const {
  return {{0, AllAuth::cwa_leave}, {1, AllAuth::cwa_leave}};
}

QString EmployeeAttendanceEditPage::pageTitle() const {
  return pageMode == kViewing ? QStringLiteral("员工请假详情") : QStringLiteral("员工请假编辑");
}

void EmployeeAttendanceEditPage::initState() {
  BaseUpdateChangeState<LeaveEntity>::initState();
  QString length;
  if (pageMode != kAdd) {
    employeeId = item.employeeId.value_or(0);
    employeeName = item.employeeName.value_or(QString());
    reason = item.reason.value_or(QString());
    remark = item.remark.value_or(QString());
    if (item.type) kind = static_cast<int>(enumIndex(*item.type));
    if (item.startDate) start = QDateTime::fromMSecsSinceEpoch(*item.startDate);
    const double minutes = double(item.endDate.value_or(0) - item.startDate.value_or(0)) / kMinuteMs;
    unit = minutes < 1440 ? kByMinute : kByDay;
    unitLabel = unit == kByMinute ? QStringLiteral("按分钟") : QStringLiteral("按全天");
    // A length of part days stays as it is, so that saving unchanged keeps the record's end.
    length = doubleEx::toStrWithSuffix(unit == kByMinute ? minutes : minutes / 1440);
    if (start) startText = start->toString(unit == kByMinute ? kMinuteForm : kDayForm);
  }
  initControllerMap({new TextEditController(QStringLiteral("attendance"), QStringLiteral("请假天数"),
                                            {.endSuffix = QStringLiteral("天"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = length},
                                            this)});
  if (pageMode != kAdd && unit == kByMinute) {
    lengthField()->setTitle(QStringLiteral("请假时长"));
    lengthField()->setEndSuffix(QStringLiteral("分钟"));
  }
  buildRows();
  whileOpen(this, loadChoices());
}

QCoro::Task<> EmployeeAttendanceEditPage::loadChoices() {
  auto loading = pageRequest<AttendanceOptionEntity>(endpoints::kAttendanceGetopt.url(), Json::object(),
                                                     {.isShow = false, .showError = false});
  const NetResult<BaseEntity<AttendanceOptionEntity>> r = co_await loading;
  if (!r || !r.value().object) co_return;
  QList<ObjectItemEntity> out;
  for (const auto& [name, type] : r.value().object->leaveReason.value_or(KeyedValues<QString>())) {
    const std::optional<int> index = kindIndexOf(type.value_or(QString()));
    if (!index) continue;
    ObjectItemEntity row(*index, name);
    row.entity = qint64(*index);
    out << row;
  }
  choices = out;
}

void EmployeeAttendanceEditPage::redraw() {
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  lengthField()->setEnabled(editable);
  KeyedRows& rows = *rows_;
  tapRow(rows, this, QStringLiteral("employee"), QStringLiteral("员工选择"), employeeName, pageMode == kAdd,
         &EmployeeAttendanceEditPage::chooseEmployee);
  tapRow(rows, this, QStringLiteral("unit"), QStringLiteral("假型选择"), unitLabel, editable, &EmployeeAttendanceEditPage::chooseUnit);
  tapRow(rows, this, QStringLiteral("start"), QStringLiteral("开始日期"), startText, editable, &EmployeeAttendanceEditPage::chooseStart);
  rows.row<TextFieldItem>(QStringLiteral("attendance"), [this] { return new TextFieldItem(lengthField()); });
  tapRow(rows, this, QStringLiteral("reason"), QStringLiteral("类型"), reason, editable, &EmployeeAttendanceEditPage::chooseReason);
  tapRow(rows, this, QStringLiteral("remark"), QStringLiteral("备注"), remark, editable, &EmployeeAttendanceEditPage::editRemark);
  rows.place();
}

void EmployeeAttendanceEditPage::chooseEmployee() {
  if (pageMode != kAdd) return;
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) {
        employeeId = payloadAs<qint64>(row.entity).value_or(0);
        employeeName = row.item.value_or(QString());
        redraw();
      },
      true, false, true);
}

void EmployeeAttendanceEditPage::chooseUnit() {
  // The picker's payload: 1 by the minute, else by the day.
  DateSearchDialog::attendanceChoose(this, [this](const ObjectItemEntity& row) {
    setUnit(payloadAs<qint64>(row.entity).value_or(0) == 1 ? kByMinute : kByDay);
  });
}

void EmployeeAttendanceEditPage::setUnit(Unit u) {
  unit = u;
  unitLabel = unit == kByMinute ? QStringLiteral("按分钟") : QStringLiteral("按全天");
  lengthField()->setText(QStringLiteral("0"));
  lengthField()->setTitle(unit == kByMinute ? QStringLiteral("请假分钟") : QStringLiteral("请假天数"));
  lengthField()->setEndSuffix(unit == kByMinute ? QStringLiteral("分") : QStringLiteral("天"));
  if (start) startText = start->toString(unit == kByMinute ? kMinuteForm : kDayForm);
  redraw();
}

void EmployeeAttendanceEditPage::chooseStart() {
  DateInputOptions o;
  o.title = unit == kByMinute ? QStringLiteral("选择日期") : QStringLiteral("选择月份");
  Utils::showDateInputDialog(
      this, unit == kByMinute ? 4 : 0, Clock::now(),
      [this](const QDateTime& t) { setStart(t); },
      o);
}

void EmployeeAttendanceEditPage::setStart(const QDateTime& t) {
  start = t;
  startText = t.toString(unit == kByMinute ? kMinuteForm : kDayForm);
  redraw();
}

void EmployeeAttendanceEditPage::chooseReason() {
  DateSearchDialog::showEditAttendanceType(this, choices, [this](const ObjectItemEntity& row) {
    reason = row.item.value_or(QString());
    if (const auto k = payloadAs<qint64>(row.entity)) kind = static_cast<int>(*k);
    redraw();
  });
}

void EmployeeAttendanceEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写服务备注…"), remark,
                                  [this](const QVariant& r) {
                                    if (!r.canConvert<QString>()) return;
                                    remark = r.toString();
                                    redraw();
                                  });
}

void EmployeeAttendanceEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> EmployeeAttendanceEditPage::saveOrUpdate() {
  if (saving_ || !mayKeepLeave()) co_return;
  // "全部" names nobody.
  if (employeeId == 0) co_return Toast::show(QStringLiteral("请先选择员工"));
  if (!start) co_return Toast::show(QStringLiteral("请选择请假时间"));
  const QString lengthText = lengthField()->getText().trimmed();
  if (lengthText.isEmpty()) co_return Toast::show(QStringLiteral("请输入请假时长"));
  if (!kind) co_return Toast::show(QStringLiteral("请选择请假类型"));
  bool ok = false;
  const double length = lengthText.toDouble(&ok);
  if (!ok || length < 0) co_return Toast::show(QStringLiteral("请输入请假时长"));
  const qint64 startMs = start->toMSecsSinceEpoch();
  const qint64 endMs = startMs + qRound64(length * (unit == kByMinute ? kMinuteMs : kDayMs));
  const bool updating = pageMode == kEditing;
  Json form{{"reason", toStd(reason)}, {"type", *kind},         {"start", startMs},
            {"end", endMs},            {"employeeid", employeeId}, {"remark", toStd(remark)}};
  if (updating) form["id"] = item.id.value_or(0);
  saving_ = true;
  auto saving = pageRequest<Json>(updating ? endpoints::kLeaveUpdate.url() : endpoints::kLeaveCreate.url(),
                                  std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  LeaveEntity saved = item;
  saved.employeeId = employeeId;
  saved.employeeName = employeeName;
  saved.startDate = startMs;
  saved.endDate = endMs;
  saved.reason = reason;
  saved.type = static_cast<LeaveType>(*kind);
  saved.remark = remark;
  auto tip = pageTip(this, updating ? QStringLiteral("修改成功") : QStringLiteral("创建成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

QString EmployeeAttendanceEditPage::deleteText() const {
  return QStringLiteral("删除") + item.opName.value_or(QString()) + QStringLiteral("员工内容为") +
         item.reason.value_or(QString()) + QStringLiteral("的请假信息");
}

void EmployeeAttendanceEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!mayKeepLeave()) return;
  whileOpen(this, deleteLeave(id, std::move(callback)));
}

// The mixin's delete with the log text the server keeps of it.
QCoro::Task<> EmployeeAttendanceEditPage::deleteLeave(qint64 id, std::function<void()> callback) {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (!co_await asking) co_return;
  const qint64 storeId = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  auto deleting = pageRequest<Json>(deleteUrl(), Json{{"id", id}, {"data", toStd(deleteText())}, {"storeid", storeId}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  if (!done) co_return;  // shown already, or the page closed
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  const bool open = co_await tip;
  // The record is gone whether or not the page is still open: the caller hears of it.
  if (callback) callback();
  if (open) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
