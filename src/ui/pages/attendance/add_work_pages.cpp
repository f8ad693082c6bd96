#include "ui/pages/attendance/add_work_pages.h"

#include <utility>
#include <algorithm>

#include "core/endpoints/attendance_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using attendance::tapRow;

// ---- the list ----

AddworkPresenter::AddworkPresenter() {
  order = CriterionUtils::order(QStringLiteral("startDate"), false);
  criteria = DateTimeExUtils::dayCriteria(0, QStringLiteral("startDate"));
}

void AddworkPresenter::loadData(const std::optional<BaseEntity<WorkAddtimeEntity>>& envelope) {
  BaseEntity<WorkAddtimeEntity> e = envelope.value_or(BaseEntity<WorkAddtimeEntity>());
  if (!envelope) e.code = 200;
  QList<WorkAddtimeEntity> rows = e.items.value_or(QList<WorkAddtimeEntity>());
  rows.removeIf([](const WorkAddtimeEntity& r) {
    return std::none_of(GlobalInfo::employees.begin(), GlobalInfo::employees.end(),
                        [&](const EmployeeItemEntity& m) { return m.id && m.id == r.employeeId; });
  });
  e.items = rows;
  BaseListPagePresenter::loadData(e);
}

AddWorkPage::AddWorkPage(QWidget* parent) : BaseMainPageState(parent) { setObjectName(QStringLiteral("AddWorkPage")); }

QWidget* AddWorkPage::createBuildItem(int index) {
  const WorkAddtimeEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.description = QString();
  o.onTapMenu = [this, index] {
    if (const WorkAddtimeEntity* row = rowAt(index))
      onTapEdit(WorkAddtimeEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void AddWorkPage::onSearch() {
  DateSearchOptions o;
  o.field = QStringLiteral("startDate");
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& label, const DateSearchDialog::DateValue& value) {
        const auto* criteria = std::get_if<QString>(&value);
        if (criteria) applyDate(label, *criteria);
      },
      o);
}

void AddWorkPage::applyDate(const QString& label, const QString& criteria) {
  ListPagePresenterBase* p = listPresenter();
  if (!p) return;
  searchThen(p->searchCriteria(criteria), [this, label] {
    dateText = label;
    updateSubTitle();
  });
}

void AddWorkPage::onTapAdd() {
  attendance::openAndReload(this, getEditRoutePage(), PageMode::kAdd, {});
}

void AddWorkPage::onTapEdit(const WorkAddtimeEntity& item, int index) {
  Q_UNUSED(index);
  attendance::openAndReload(this, getEditRoutePage(), PageMode::kViewing, QVariant::fromValue(item));
}

// ---- the editor ----

AddworkEditPage::AddworkEditPage(AddWorkTimeEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<WorkAddtimeEntity>(parent), action_(route.action), record_(std::move(route.work)) {
  setObjectName(QStringLiteral("AddworkEditPage"));
}

AddworkEditPage::~AddworkEditPage() = default;

BasePresenter* AddworkEditPage::createPresenter() { return new BasePagePresenter(); }

QString AddworkEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加加班");
    case kEditing: return QStringLiteral("修改加班编辑");
    default: return QStringLiteral("修改加班详情");
  }
}

QString AddworkEditPage::timeText(const std::optional<QDateTime>& t) const {
  return t ? t->toString(QStringLiteral("yyyy年MM月dd日 HH时mm分")) : QString();
}

void AddworkEditPage::initState() {
  BaseUpdateChangeState<WorkAddtimeEntity>::initState();
  if (pageMode != kAdd) {
    employeeId = item.employeeId.value_or(0);
    employeeName = item.employeeName.value_or(QString());
    if (item.startDate) start = QDateTime::fromMSecsSinceEpoch(*item.startDate);
    if (item.endDate) end = QDateTime::fromMSecsSinceEpoch(*item.endDate);
    remark = item.remark;
  }
  bar_ = makeAppBar(pageTitle());
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void AddworkEditPage::redraw() {
  if (!rows_) return;
  attendance::retitle(bar_, pageTitle());
  const bool editable = pageMode != kViewing;
  KeyedRows& rows = *rows_;
  tapRow(rows, this, QStringLiteral("employee"), QStringLiteral("员工"), employeeName, pageMode == kAdd,
         &AddworkEditPage::chooseEmployee);
  tapRow(rows, this, QStringLiteral("start"), QStringLiteral("开始时间"), timeText(start), editable, &AddworkEditPage::chooseStart);
  tapRow(rows, this, QStringLiteral("end"), QStringLiteral("结束时间"), timeText(end), editable, &AddworkEditPage::chooseEnd);
  tapRow(rows, this, QStringLiteral("remark"), QStringLiteral("备注"), remark, editable, &AddworkEditPage::editRemark);
  rows.place();
}

void AddworkEditPage::chooseEmployee() {
  if (pageMode != kAdd) return;
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) {
        employeeId = payloadAs<qint64>(row.entity).value_or(0);
        employeeName = row.item.value_or(QString());
        redraw();
      },
      false, false, true);
}

void AddworkEditPage::chooseStart() { chooseTime(true); }
void AddworkEditPage::chooseEnd() { chooseTime(false); }

void AddworkEditPage::chooseTime(bool isStart) {
  DateInputOptions o;
  o.title = QStringLiteral("选择日期");
  Utils::showDateInputDialog(
      this, 4, Clock::now(),
      [this, isStart](const QDateTime& t) {
        if (isStart) setTimes(t, end);
        else setTimes(start, t);
      },
      o);
}

void AddworkEditPage::setTimes(std::optional<QDateTime> from, std::optional<QDateTime> to) {
  start = std::move(from);
  end = std::move(to);
  redraw();
}

void AddworkEditPage::editRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注…"), remark,
                                  [this](const QVariant& r) {
                                    if (!r.canConvert<QString>()) return;
                                    remark = r.toString();
                                    redraw();
                                  });
}

void AddworkEditPage::onSaveOrUpdate() { whileOpen(this, saveOrUpdate()); }

QCoro::Task<> AddworkEditPage::saveOrUpdate() {
  if (saving_) co_return;
  if (employeeId == 0) co_return Toast::show(QStringLiteral("请先选择员工"));
  if (!start) co_return Toast::show(QStringLiteral("请选择开始时间"));
  if (!end) co_return Toast::show(QStringLiteral("请选择结束时间"));
  // Overtime of no length, or one that ends before it starts, would count as negative work.
  if (*end <= *start) co_return Toast::show(QStringLiteral("结束时间不能早于开始时间"));
  const qint64 startMs = start->toMSecsSinceEpoch();
  const qint64 endMs = end->toMSecsSinceEpoch();
  const bool updating = pageMode == kEditing;
  Json form = Json::object();
  if (updating) {
    form = Json{{"remark", toStd(remark)}, {"start", startMs}, {"end", endMs}, {"id", item.id.value_or(0)}};
  } else {
    form = Json{{"employeeid", employeeId}, {"remark", toStd(remark)}, {"start", startMs}, {"end", endMs}};
  }
  saving_ = true;
  auto saving = pageRequest<Json>(
      updating ? endpoints::kAddWorkUpdate.url() : endpoints::kAddWorkCreate.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;
  WorkAddtimeEntity saved = item;
  saved.employeeId = employeeId;
  saved.employeeName = employeeName;
  saved.startDate = startMs;
  saved.endDate = endMs;
  saved.remark = remark;
  auto tip = pageTip(this, updating ? QStringLiteral("修改成功") : QStringLiteral("创建成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
