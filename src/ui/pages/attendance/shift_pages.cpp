#include "ui/pages/attendance/shift_pages.h"

#include <algorithm>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using attendance::tapRow;

namespace {

constexpr qint64 kDaySeconds = 86400;

ObjectItemEntity routeRow(const char* title, const char* route) {
  ObjectItemEntity row(0, QString::fromUtf8(title));
  row.entity = QString::fromLatin1(route);
  return row;
}

// A list over its editor whose whole answer replaces a session cache; no further page is
// asked for.
template <class T>
QueryList<T> cachedList(const char* title, QString url, QList<ListColumn<T>> columns, const char* editor,
                        QList<T>& cache) {
  QueryList<T> d;
  d.title = QString::fromUtf8(title);
  d.url = std::move(url);
  d.columns = std::move(columns);
  d.editPage = QString::fromUtf8(editor);
  d.arrived = [&cache](BaseEntity<T>& e) {
    cache = e.items.value_or(QList<T>());
    e.page.reset();
  };
  return d;
}

QueryList<ShiftEntity> segmentList() {
  QueryList<ShiftEntity> d = cachedList("时间段管理", endpoints::kShiftQuerylist.url(), attendance_cells::shifts(),
                                        AddTimeSettingEditRoute::path, GlobalInfo::shifts);
  d.phoneRow = [](const ShiftEntity& r) { return std::pair(r.name.value_or(QString()), r.getDescription()); };
  return d;
}

QueryList<CircleEntity> rotationList() {
  QueryList<CircleEntity> d = cachedList("班次设置", endpoints::kCircleQuerylist.url(), attendance_cells::rotations(),
                                         WorkQueueEditRoute::path, GlobalInfo::circles);
  d.phoneRow = [](const CircleEntity& r) { return std::pair(r.name.value_or(QString()), QString()); };
  return d;
}

QueryList<EmployeeItemEntity> assignmentList() {
  QueryList<EmployeeItemEntity> d;
  d.title = QStringLiteral("员工排班");
  d.url = endpoints::kEmployeeQuerylist.url();
  d.columns = attendance_cells::employeeRotations();
  d.editPage = QString::fromUtf8(EmpQueueEditRoute::path);
  d.phoneRow = [](const EmployeeItemEntity& r) {
    EmployeeItemEntity shown = r;
    return std::pair(shown.getReferItem(), shown.getEmpQueueDesc());
  };
  return d;
}

// The day's segments as a day row shows them.
QString dayText(const CircleDayEntity& day) {
  QStringList parts;
  for (const ShiftEntity& s : day.shiftList.value_or(QList<ShiftEntity>())) parts << s.span();
  return parts.isEmpty() ? QStringLiteral("休息日") : parts.join(QStringLiteral("，"));
}

}  // namespace

QString segmentTimeText(const QTime& t, bool nextDay) {
  // Minutes in two digits, as the segment list writes them ("9时00分").
  return (nextDay ? QStringLiteral("次日") : QString()) + QString::number(t.hour()) + QStringLiteral("时") +
         QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) + QStringLiteral("分");
}

std::pair<qint64, qint64> segmentSeconds(const QTime& start, const QTime& end) {
  const qint64 arrive = start.hour() * 3600 + start.minute() * 60;
  qint64 leave = end.hour() * 3600 + end.minute() * 60;
  if (leave < arrive) leave += kDaySeconds;
  return {arrive, leave};
}

// ---- the hub ----

CircleDayMainPage::CircleDayMainPage(QWidget* parent) : BaseManagerMainPageState(parent) {
  setObjectName(QStringLiteral("CircleDayMainPage"));
}

QList<ObjectItemEntity> CircleDayMainPage::getItems() {
  return {routeRow("时间段设置", TimeSettingRoute::path), routeRow("班次设置", WorkQueueSettingRoute::path),
          routeRow("员工排班", EmpQueueSettingRoute::path), routeRow("排班调班", QueueExchangeSettingRoute::path)};
}

// ---- time segments ----

TimeSettingPage::TimeSettingPage(QWidget* parent) : ReloadingList(segmentList(), parent) {
  setObjectName(QStringLiteral("TimeSettingPage"));
}

AddTimeEditPage::AddTimeEditPage(AddTimeSettingEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.shift), parent) {
  setObjectName(QStringLiteral("AddTimeEditPage"));
}

QString AddTimeEditPage::pageTitle() const {
  return pageMode == kViewing ? QStringLiteral("时间段信息详情") : QStringLiteral("时间段信息编辑");
}

void AddTimeEditPage::initState() {
  BaseUpdateChangeState<ShiftEntity>::initState();
  if (pageMode != kAdd) {
    // Hours and minutes of the stored seconds; an end past midnight keeps its "次日".
    const auto timeOf = [](qint64 seconds) {
      const qint64 minute = (seconds / 60) % 60;
      qint64 hour = (seconds / 60 - minute) / 60;
      if (hour >= 24) hour -= 24;
      return QTime(static_cast<int>(hour), static_cast<int>(minute));
    };
    if (item.arriveTime) {
      start = timeOf(*item.arriveTime);
      startText = segmentTimeText(*start, false);
    }
    if (item.leaveTime) {
      end = timeOf(*item.leaveTime);
      endText = segmentTimeText(*end, *item.leaveTime >= kDaySeconds);
    }
  }
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("时间段名称"),
                                            {.text = pageMode != kAdd ? item.name.value_or(QString()) : QString()},
                                            this)});
  buildRows();
}

void AddTimeEditPage::redraw() {
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  nameField()->setEnabled(editable);
  rows_->row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(nameField()); });
  tapRow(*rows_, this, QStringLiteral("start"), QStringLiteral("上班时间"), startText, editable, &AddTimeEditPage::chooseStart);
  tapRow(*rows_, this, QStringLiteral("end"), QStringLiteral("下班时间"), endText, editable, &AddTimeEditPage::chooseEnd);
  rows_->place();
}

void AddTimeEditPage::chooseStart() { chooseTime(true); }
void AddTimeEditPage::chooseEnd() { chooseTime(false); }

void AddTimeEditPage::chooseTime(bool isStart) {
  if (pageMode == kViewing) return;
  const std::optional<QTime>& shown = isStart ? start : end;
  DateInputOptions o;
  o.title = QStringLiteral("选择时间");
  const QDateTime initial = shown ? QDateTime(QDate(2000, 1, 1), *shown) : Clock::now();
  Utils::showDateInputDialog(
      this, 5, initial,
      [this, isStart](const QDateTime& t) {
        if (isStart) setStart(t.time());
        else setEnd(t.time());
      },
      o);
}

void AddTimeEditPage::setStart(const QTime& t) {
  start = QTime(t.hour(), t.minute());
  startText = segmentTimeText(*start, false);
  redraw();
}

void AddTimeEditPage::setEnd(const QTime& t) {
  end = QTime(t.hour(), t.minute());
  endText = segmentTimeText(*end, start && *end < *start);
  redraw();
}

void AddTimeEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> AddTimeEditPage::saveOrUpdate() {
  if (saving_) co_return;
  const QString name = nameField()->getText().trimmed();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("请输入时间段名称"));
  if (!start) co_return Toast::show(QStringLiteral("请选择上班时间"));
  if (!end) co_return Toast::show(QStringLiteral("请选择下班时间"));
  const std::pair<qint64, qint64> seconds = segmentSeconds(*start, *end);
  const qint64 arrive = seconds.first;
  const qint64 leave = seconds.second;
  const bool updating = pageMode == kEditing;
  Json form = Json::object();
  form["name"] = toStd(name);
  if (updating) form["id"] = item.id.value_or(0);
  form["arrive"] = arrive;
  form["leave"] = leave;
  saving_ = true;
  auto saving = pageRequest<Json>(updating ? endpoints::kShiftUpdate.url() : endpoints::kShiftCreate.url(),
                                  std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  ShiftEntity saved = item;
  saved.name = name;
  saved.arriveTime = arrive;
  saved.leaveTime = leave;
  auto tip = pageTip(this, updating ? QStringLiteral("修改成功") : QStringLiteral("创建成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

// ---- rotations ----

WorkQueueSettingPage::WorkQueueSettingPage(QWidget* parent) : ReloadingList(rotationList(), parent) {
  setObjectName(QStringLiteral("WorkQueueSettingPage"));
}

WorkQueueEditPage::WorkQueueEditPage(WorkQueueEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.circle), parent) {
  setObjectName(QStringLiteral("WorkQueueEditPage"));
}

QString WorkQueueEditPage::pageTitle() const {
  return pageMode == kViewing ? QStringLiteral("班次信息详情") : QStringLiteral("班次信息编辑");
}

void WorkQueueEditPage::initState() {
  BaseUpdateChangeState<CircleEntity>::initState();
  if (pageMode != kAdd) days = item.data.value_or(QList<CircleDayEntity>());
  initControllerMap({new TextEditController(QStringLiteral("name"), QStringLiteral("班次名称"),
                                            {.text = pageMode != kAdd ? item.name.value_or(QString()) : QString()},
                                            this)});
  buildRows();
}

QList<QPair<QString, QString>> WorkQueueEditPage::dayTexts() const {
  QList<QPair<QString, QString>> out;
  for (int i = 0; i < days.size(); ++i) out.append({QStringLiteral("第%1天").arg(i + 1), dayText(days[i])});
  return out;
}

void WorkQueueEditPage::redraw() {
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  nameField()->setEnabled(editable);
  for (int i = 0; i < days.size(); ++i) days[i].idx = i;
  KeyedRows& rows = *rows_;
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(nameField()); });
  const QString count = QString::number(days.size()) + QStringLiteral("天");
  rows.row<ClickItem>(QStringLiteral("count"), [&] {
        return new ClickItem(QStringLiteral("循环天数"), count, [] {}, {.enabled = false});
      })->setContent(count);
  if (editable) {
    const auto button = [&](const char* key, const char* text, void (WorkQueueEditPage::*act)()) {
      rows.row<MyButton>(QString::fromLatin1(key), [&] {
        auto* b = new MyButton(QString::fromUtf8(text));
        b->setMinWidth(MyButton::kFullWidth);
        b->setOnPressed([this, act] { (this->*act)(); });
        return b;
      });
    };
    button("addDay", "增加循环天数", &WorkQueueEditPage::addDay);
    button("removeDay", "减少循环天数", &WorkQueueEditPage::removeDay);
  }
  const QList<QPair<QString, QString>> texts = dayTexts();
  for (int i = 0; i < texts.size(); ++i) {
    rows.row<ClickMultipleItem>(QStringLiteral("day%1").arg(i), [&] {
          return new ClickMultipleItem(
              texts[i].first, texts[i].second,
              [this, i] { chooseSegments(i); },
              editable);
        })->setSubTitle(texts[i].second);
  }
  rows.place();
}

void WorkQueueEditPage::addDay() {
  CircleDayEntity day;
  day.idx = days.size();
  days.append(day);
  redraw();
}

void WorkQueueEditPage::removeDay() {
  if (days.isEmpty()) return;
  days.removeLast();
  redraw();
}

void WorkQueueEditPage::chooseSegments(int position) {
  if (pageMode == kViewing || position < 0 || position >= days.size()) return;
  // Copies: the session's segments keep their marks whatever is ticked here.
  const QList<ShiftEntity> copies = GlobalInfo::shifts;
  DialogSelectUtils::showListSelectWithCheckBoxDialog(
      this, QStringLiteral("选择时间段"), copies, [](const ShiftEntity&) {},
      [this, position](ListCheckBoxSelectDialog& dialog) {
        QList<ShiftEntity> ticked;
        for (const ShiftEntity& s : dialog.rows())
          if (s.choosed) ticked << s;
        dialog.close();
        if (position >= days.size()) return;
        days[position].shiftList = ticked;
        redraw();
      },
      false);
}

Json WorkQueueEditPage::circleDayJson() const {
  Json out = Json::array();
  for (int i = 0; i < days.size(); ++i) {
    CircleDayEntity day = days[i];
    day.idx = i;
    out.push_back(day.toJson());
  }
  return out;
}

void WorkQueueEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> WorkQueueEditPage::saveOrUpdate() {
  if (saving_) co_return;
  const QString name = nameField()->getText().trimmed();
  if (name.isEmpty()) co_return Toast::show(QStringLiteral("请输班次名称"));
  const bool anySegment = std::any_of(days.begin(), days.end(), [](const CircleDayEntity& d) {
    return d.shiftList && !d.shiftList->isEmpty();
  });
  if (!anySegment) co_return Toast::show(QStringLiteral("至少设置一个时间段"));
  const bool updating = pageMode == kEditing;
  Json form{{"circleday", dumpJson(circleDayJson())}, {"name", toStd(name)}};
  if (updating) form["id"] = item.id.value_or(0);
  saving_ = true;
  auto saving = pageRequest<Json>(
      updating ? endpoints::kCircleUpdate.url() : endpoints::kCircleCreate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  CircleEntity saved = item;
  saved.name = name;
  saved.data = days;
  auto tip = pageTip(this, updating ? QStringLiteral("修改成功") : QStringLiteral("创建成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

// ---- rotation assignment ----

EmpQueueSettingPage::EmpQueueSettingPage(QWidget* parent)
    : ReloadingList(assignmentList(), parent,
                    {.editAction = PageMode::kEditing, .addRoute = QString::fromUtf8(AddWorkTimeEditRoute::path)}) {
  setObjectName(QStringLiteral("EmpQueueSettingPage"));
}

QString EmpQueueSettingPage::getMenuTitle() {
  return GlobalInfo::employees.isEmpty() ? QString() : QStringLiteral("添加");
}

EmployeeQueueEditPage::EmployeeQueueEditPage(EmpQueueEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.employee), parent) {
  setObjectName(QStringLiteral("EmployeeQueueEditPage"));
}

QString EmployeeQueueEditPage::pageTitle() const {
  return item.name.value_or(QString()) +
         (pageMode == kViewing ? QStringLiteral("班次设置详情") : QStringLiteral("班次设置编辑"));
}

void EmployeeQueueEditPage::initState() {
  BaseUpdateChangeState<EmployeeItemEntity>::initState();
  circleText = item.circleName.value_or(QStringLiteral("未设置"));
  circleId = item.circleId.value_or(0);
  if (item.circleDate) startDate = QDateTime::fromMSecsSinceEpoch(*item.circleDate);
  buildRows();
}

void EmployeeQueueEditPage::redraw() {
  if (!rows_) return;
  retitle();
  tapRow(*rows_, this, QStringLiteral("circle"), QStringLiteral("班次"), circleText, true,
         &EmployeeQueueEditPage::chooseCircle);
  tapRow(*rows_, this, QStringLiteral("start"), QStringLiteral("开始时间"),
         startDate ? startDate->toString(QStringLiteral("yyyy年MM月dd日")) : QString(), true,
         &EmployeeQueueEditPage::chooseStart);
  rows_->place();
}

void EmployeeQueueEditPage::chooseCircle() {
  DateSearchDialog::showEmpQueueSetting(this, [this](const ObjectItemEntity& row) {
    circleText = row.item.value_or(QString());
    circleId = payloadAs<qint64>(row.entity).value_or(0);
    redraw();
  });
}

void EmployeeQueueEditPage::chooseStart() {
  DateInputOptions o;
  o.title = QStringLiteral("选择日期");
  Utils::showDateInputDialog(
      this, 0, startDate.value_or(Clock::now()),
      [this](const QDateTime& t) { setStart(t); },
      o);
}

void EmployeeQueueEditPage::setStart(const QDateTime& day) {
  startDate = QDateTime(day.date(), QTime(0, 0));
  redraw();
}

void EmployeeQueueEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> EmployeeQueueEditPage::saveOrUpdate() {
  if (saving_) co_return;
  if (!startDate) co_return Toast::show(QStringLiteral("请设置开始时间"));
  if (circleId == 0) co_return Toast::show(QStringLiteral("请设置班次"));
  Json form{{"start", startDate->toMSecsSinceEpoch()}, {"id", circleId}, {"employeeid", item.id.value_or(0)}};
  saving_ = true;
  auto saving = pageRequest<Json>(endpoints::kCircleAssign.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  EmployeeItemEntity saved = item;
  saved.circleId = circleId;
  saved.circleName = circleText;
  saved.circleDate = startDate->toMSecsSinceEpoch();
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
