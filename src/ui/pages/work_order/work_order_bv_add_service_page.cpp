/*
 * Builds order rows in bulk, one for each pairing of a chosen service with a chosen employee, and
 * closes with that list. Employees pass through three stages: candidates_ holds the queued ones
 * with their reservation text, offered_ holds those that fit the gender and service filters, and
 * employeeIds_ holds the ticked ones that save() uses. The candidates are built only after the
 * reservation query has finished. A tick is a bool in the entry's payload, so after any change of
 * ticks updateEmployeeShow() has to run to bring the ids and the shown names up to date.
 */
#include "ui/pages/work_order/work_order_bv_add_service_page.h"

#include <QDateTime>
#include <algorithm>
#include <QVBoxLayout>
#include <cmath>

#include "core/endpoints/reservation_endpoints.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Points into the shared employee cache, so the result is for immediate use; null means the id is
// not cached.
const EmployeeItemEntity* bvBatchEmployee(const std::optional<qint64>& id) {
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id) return &e;
  return nullptr;
}

// The gender as the employee's description starts: 男, 女 or 保密.
QString bvBatchGender(const std::optional<Gender>& g) {
  if (g == Gender::MALE) return QStringLiteral("男");
  if (g == Gender::FEMALE) return QStringLiteral("女");
  return QStringLiteral("保密");
}

// The start of the day as text, used as a bound in the query: May 3, 2024 becomes "2024-05-03
// 00:00:00".
QString bvBatchDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

}  // namespace

WorkOrderBvAddServicePage::WorkOrderBvAddServicePage(QWidget* parent) : LinePage(parent) {}

WorkOrderBvAddServicePage::~WorkOrderBvAddServicePage() = default;

// getReservation() asks for exactly this presenter type and gives up without it, so the two have
// to change together.
BasePresenter* WorkOrderBvAddServicePage::createPresenter() { return new BasePagePresenter(); }

void WorkOrderBvAddServicePage::initState() {
  LinePage::initState();
  rooms_ = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_ROOM).toBool();
  beds_ = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_BED).toBool();
  const QList<ServiceItemEntity> services = GlobalInfo::findStoreServiceBySort();
  if (!services.isEmpty()) {
    serviceText_ = services.first().name.value_or(QString());
    if (services.first().id) serviceIds_ = {*services.first().id};
  } else {
    serviceText_ = QStringLiteral("点击选择");
  }
  const QList<AssignType> types = assignTypeFindNowAll();
  if (!types.isEmpty()) assignType_ = types.first();
  if (rooms_) {
    // Assigns and tests in one step: place_.room receives the default room, or stays empty and the
    // prompt is shown.
    if ((place_.room = work_order::defaultRoom(0))) {
      roomText_ = place_.room->getItem();
    } else {
      roomText_ = QStringLiteral("请选择");
    }
  }
  people_ = field(QStringLiteral("people"), QStringLiteral("人数"), {.keyboardType = KeyboardType::number, .maxLength = 2});
  count_ = serviceCountField(QStringLiteral("1"));
  QVBoxLayout* fl = beginForm();
  sexRow_ = addClick(QStringLiteral("员工性别"), [this] { getSexual(); });
  // Typing a number of people ticks that many employees from the top of the offered list.
  fl->addWidget(new TextFieldItem(people_, {.autoNumberZero = false, .onChanged = [this](const QString&) {
                                              getPeopleItems();
                                            }}));
  serviceRow_ = addClick(QStringLiteral("服务项目"), [this] { onTapSelectService(); });
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] {
    onTapSelectServiceCount();
  });
  fl->addWidget(countField_);
  employeeRow_ = addClick(QStringLiteral("服务人员"), [this] { onMultiTapSelectServiceEmployee(); });
  assignRow_ = addClick(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  roomRow_ = addClick(QStringLiteral("房间号"), [this] { onTapSelectRoom(); });
  bedRow_ = addClick(QStringLiteral("床位"), [this] { onTapSelectBed(); });
  // Visibility is set once here, as refresh() only changes the contents. Beds show only when rooms
  // are on as well.
  roomRow_->setVisible(rooms_);
  bedRow_->setVisible(rooms_ && beds_);
  endForm(QStringLiteral("批量开单"));
  refresh();
  // Started last, so the form is complete and usable before the reply arrives.
  whileOpen(this, getReservation());
}

void WorkOrderBvAddServicePage::refresh() {
  if (!sexRow_) return;
  sexRow_->setContent(sexText_);
  serviceRow_->setContent(serviceText_);
  employeeRow_->setContent(employeeText_);
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
  roomRow_->setContent(roomText_);
  bedRow_->setContent(place_.bed ? place_.bed->name.value_or(QString()) : QStringLiteral("不选择"));
}

QCoro::Task<> WorkOrderBvAddServicePage::getReservation() {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  const QDate today = Clock::now().date();
  QString criteria = CriterionUtils::ge(QStringLiteral("vdate"), bvBatchDay(today));
  // A stored range of 0 adds an upper bound, which leaves today only: from today's midnight up to
  // but not including tomorrow's. Any other value keeps all later days too.
  if (SpUtil::get(Prefs::subscribeShowRange) == 0)
    criteria = CriterionUtils::and_({criteria, CriterionUtils::lt(QStringLiteral("vdate"), bvBatchDay(today.addDays(1)))});
  PageRequestOptions o;
  // A failed query shows no error, since the reservations only add information to the employee
  // list.
  o.showError = false;
  auto loading = presenter->pageRequest<ReservationEntity>(endpoints::kReservationQuerylist.url(),
                                                           Json{{"criteria", toStd(criteria)}}, o);
  const NetResult<BaseEntity<ReservationEntity>> r = co_await loading;
  // Must come before any member is touched. Other failures go on with an empty reservation list,
  // so the employees are still offered.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  reservations_.clear();
  if (r.ok())
    for (const ReservationEntity& rv : r.value().items.value_or(QList<ReservationEntity>()))
      if (rv.state == ReservState::NEW || rv.state == ReservState::HANDLED) reservations_.append(rv);
  // The order matters: the first call fills candidates_, and the second filters them into
  // offered_.
  formatMultipleEmployees();
  formatChooseEmployee();
  loaded_ = true;
}

void WorkOrderBvAddServicePage::formatMultipleEmployees() {
  candidates_.clear();
  // Walking the queue, not the cache, keeps the turn order, and tickFirst() relies on that to pick
  // those whose turn is next.
  for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees) {
    const EmployeeItemEntity* e = bvBatchEmployee(q.id);
    // The queue entry supplies only the id; gender and name come from the cached record, so an
    // employee without one is left out.
    if (!e) continue;
    QString description = bvBatchGender(e->gender);
    std::optional<qint64> start;
    for (const ReservationEntity& rv : reservations_) {
      for (const ReservationDataEntity& d : rv.data)
        if (d.employeeId == e->id) {
          start = d.startDate.value_or(0);
          break;
        }
      // The inner break leaves only one reservation's entries; this one stops the search, so the
      // first match in the order of the reply is the one described.
      if (start) break;
    }
    if (start)
      description += QStringLiteral("，预约状态：") +
                     QDateTime::fromMSecsSinceEpoch(*start).toString(QStringLiteral("MM月dd日 HH时mm分"));
    else
      description += QStringLiteral("，暂无预约信息");
    ObjectItemEntity entry(e->id, e->item.value_or(QString()), description);
    // From here on the payload is the tick, not an employee; the employee is looked up again by id
    // when needed.
    entry.entity = false;
    candidates_.append(entry);
  }
}

void WorkOrderBvAddServicePage::formatChooseEmployee() {
  offered_.clear();
  for (const ObjectItemEntity& c : candidates_) {
    const EmployeeItemEntity* e = bvBatchEmployee(c.id);
    // A sexId_ of 0 lets everyone through. With any other value, an employee whose gender is not
    // known is left out.
    if (sexId_ != 0 && (!e || !e->gender || enumIndex(*e->gender) != sexId_)) continue;
    // An employee without binding data takes any service; one with it must cover all chosen
    // services. With 3 and 5 chosen, someone bound only to 3 is skipped.
    if (!serviceIds_.isEmpty() && e && e->bindServices) {
      const QList<qint64> bound = e->findBindServiceIds();
      if (!std::all_of(serviceIds_.begin(), serviceIds_.end(), [&](qint64 id) { return bound.contains(id); }))
        continue;
    }
    // A new entry is made so that ticks set in offered_ never reach candidates_, which stays
    // reusable for the next filter.
    ObjectItemEntity entry(c.id, c.item, c.description);
    entry.entity = false;
    offered_.append(entry);
  }
  // Filtering discards the earlier ticks and starts again with the first ones of the new list.
  tickFirst();
}

void WorkOrderBvAddServicePage::tickFirst() {
  const qint64 n = people_ ? people_->intValue() : 0;
  // With 2 people and five entries, indexes 0 and 1 are ticked and the rest unticked. A number
  // above the list size ticks everyone, and 0 ticks no one.
  for (int i = 0; i < offered_.size(); ++i) offered_[i].entity = n > 0 && i < n;
}

void WorkOrderBvAddServicePage::updateEmployeeShow() {
  // save() reads employeeIds_, not the ticks, so this step makes a change of ticks count.
  employeeIds_ = line_picks::tickedIds(offered_);
  employeeText_ = line_picks::tickedTexts(offered_).join(QStringLiteral("，"));
  refresh();
}

void WorkOrderBvAddServicePage::getPeopleItems() {
  // The offered list as it stands: after the employee picker, only those ticked there.
  tickFirst();
  updateEmployeeShow();
}

void WorkOrderBvAddServicePage::getSexual() {
  DateSearchDialog::chooseSexual(this, [this](const ObjectItemEntity& row) {
    sexText_ = row.item.value_or(QString());
    sexId_ = row.id.value_or(0);
    // Filter first, then collect: the other way round the ids would still describe the old list.
    formatChooseEmployee();
    updateEmployeeShow();
  });
}

void WorkOrderBvAddServicePage::onTapSelectService() {
  QList<ObjectItemEntity> items;
  for (const ServiceItemEntity& s : GlobalInfo::findStoreServiceBySort()) {
    ObjectItemEntity e(s.id, s.item.value_or(QString()));
    // The tick marks the current choice, so the dialog opens with it selected.
    e.entity = s.id && serviceIds_.contains(*s.id);
    items.append(e);
  }
  DialogSelectUtils::showStoreServiceSingleSelectBoxDialog(
      this, items, QStringLiteral("选择服务"), [this](const QList<ObjectItemEntity>& ticked) {
        serviceIds_ = line_picks::tickedIds(ticked);
        serviceText_ = line_picks::tickedTexts(ticked).join(QStringLiteral("，"));
        // A different service can rule out employees, so the list is rebuilt and a selection made
        // by hand gives way to the first ones by number.
        formatChooseEmployee();
        updateEmployeeShow();
      });
}

void WorkOrderBvAddServicePage::onMultiTapSelectServiceEmployee() {
  // offered_ may have shrunk to an earlier selection, so the full filtered list is restored to let
  // others be picked again.
  formatChooseEmployee();
  // The rebuild has just ticked the first ones by number; this puts the user's actual selection
  // back.
  for (ObjectItemEntity& e : offered_) e.entity = e.id && employeeIds_.contains(*e.id);
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("选择技师"), offered_, [this](const QList<ObjectItemEntity>& ticked) {
        // Only the selected employees remain on offer, so a number typed afterwards ticks among
        // them. All are ticked here, so each one is collected.
        offered_ = ticked;
        line_picks::tickAll(offered_);
        updateEmployeeShow();
      });
}

// No callback is needed: this form shows no minutes, and save() works them out from the count.
void WorkOrderBvAddServicePage::onTapSelectServiceCount() { pickServiceCount(countField_); }

void WorkOrderBvAddServicePage::onTapSelectAssignType() {
  pickAssignType([this](AssignType t) {
    assignType_ = t;
    refresh();
  });
}

void WorkOrderBvAddServicePage::onTapSelectRoom() {
  pickRoom(place_, true, [this](bool) {
    roomText_ = place_.room ? place_.room->name.value_or(QString()) : QStringLiteral("不选择");
    refresh();
  });
}

void WorkOrderBvAddServicePage::onTapSelectBed() {
  pickBed(place_, [this] { refresh(); });
}

void WorkOrderBvAddServicePage::save() {
  // The checks run one at a time and stop at the first failure, so the user sees a single message
  // and the page stays open with its values.
  if (serviceIds_.isEmpty()) {
    Toast::show(QStringLiteral("请选择服务项目"));
    return;
  }
  if (employeeIds_.isEmpty()) {
    Toast::show(QStringLiteral("请选择员工"));
    return;
  }
  const double count = count_->doubleValue();
  if (const auto refused = line_picks::countAndAssignRefusal(count, assignType_)) {
    Toast::show(*refused);
    return;
  }
  QList<WorkOrderDetailEntity> rows;
  // Every service is combined with every employee, grouped by service: two services and three
  // employees give six rows, each with the full count.
  for (qint64 sid : serviceIds_) {
    const auto found = std::find_if(GlobalInfo::services.begin(), GlobalInfo::services.end(),
                                    [&](const ServiceItemEntity& s) { return s.id == sid; });
    // Without a service record there is no duration to work with, so this id produces no rows.
    if (found == GlobalInfo::services.end()) continue;
    for (qint64 eid : employeeIds_) {
      WorkOrderDetailEntity row;
      row.id = 0;
      row.service = *found;
      if (const EmployeeItemEntity* e = bvBatchEmployee(eid)) row.employee = *e;
      row.serviceCount = count;
      row.assignType = assignType_;
      if (rooms_ && place_.room) row.room = *place_.room;
      if (place_.bed) row.bed = *place_.bed;
      // The service's minutes times the count, with fractions cut off: 45 minutes at 1.5 times is
      // 67.5 and is stored as 67.
      row.duration = static_cast<qint64>(std::trunc(double(found->duration.value_or(0)) * count));
      rows.append(row);
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows));
}

}  // namespace tallora
