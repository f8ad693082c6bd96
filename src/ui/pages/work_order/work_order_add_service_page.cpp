/*
 * Turns a route into an editable order row and hands the result back when the page closes. Opening
 * runs in a fixed order: options are read, the service and employee lists are built, the gaps in
 * the working copy are filled, and then the form is made and shown. After that, the tap handlers
 * change the chosen values, the two eligibility lookups keep service and employee compatible, and
 * refresh() writes the state into the rows. A store option decides whether the employee or the
 * service is chosen first, which turns the direction of the filtering around. Saving checks the
 * values, then builds either one row from the copy or a list with one row per chosen service.
 */
#include "ui/pages/work_order/work_order_add_service_page.h"

#include <QVBoxLayout>
#include <cmath>

#include "core/enums/others.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

bool option(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

// The result points into GlobalInfo::employees, so use it at once and don't keep it across a
// change of that list. An empty id matches just a record that has no id either.
const EmployeeItemEntity* cachedEmployee(const std::optional<qint64>& id) {
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id) return &e;
  return nullptr;
}

// The result points into the list passed in, so that list has to outlive it; null means the id is
// not there.
const ServiceItemEntity* findService(const QList<ServiceItemEntity>& list, const std::optional<qint64>& id) {
  for (const ServiceItemEntity& s : list)
    if (s.id == id) return &s;
  return nullptr;
}

QString serviceTitle(const ServiceItemEntity& s) {
  if (s.name) return *s.name;
  return s.item.value_or(QString());
}

// The employee after the one of the order's last row; the first after the last one, or
// when that one is not offered.
std::optional<EmployeeItemEntity> nextEmployee(const QList<ObjectItemEntity>& entries, qint64 employeeId) {
  if (entries.isEmpty()) return std::nullopt;
  int pick = 0;
  if (employeeId > 0) {
    for (int i = 0; i < entries.size(); ++i)
      if (entries.at(i).id == employeeId) {
        // With entries 4, 7 and 9, an employeeId of 7 picks index 2 (id 9), and 9 wraps round to
        // index 0 (id 4). An id that is not offered leaves pick at 0.
        pick = i + 1 < entries.size() ? i + 1 : 0;
        break;
      }
  }
  return payloadAs<EmployeeItemEntity>(entries.at(pick).entity);
}

// An employee with no bound services may do anything; otherwise every requested id has to be
// bound. With 3 and 5 bound, {3} passes and {3, 8} does not. An empty request passes for everyone.
bool takes(const EmployeeItemEntity& e, const QList<qint64>& serviceIds) {
  const QList<qint64> bound = e.findBindServiceIds();
  if (bound.isEmpty()) return true;
  return std::all_of(serviceIds.begin(), serviceIds.end(), [&](qint64 id) { return bound.contains(id); });
}

QString decimalText(double v) { return doubleEx::toStr(v); }

}  // namespace

// The members are set up in the order of their declaration, so copy_ and list_ read route.row and
// route.list before the rest of the route is moved into p_. Declaring p_ ahead of them would make
// them read a route already moved from.
WorkOrderAddServicePage::WorkOrderAddServicePage(WorkOrderAddServiceRoute route, QWidget* parent)
    : LinePage(parent), copy_(work_order::copyOf(route.row)), list_(std::move(route.list)), p_(std::move(route)) {}

WorkOrderAddServicePage::~WorkOrderAddServicePage() = default;

ClickItem* WorkOrderAddServicePage::row(const QString& key) const {
  // Both employee rows exist at all times, so the title alone is ambiguous; this returns the one
  // that belongs to the current choosing order.
  if (key == QStringLiteral("服务人员")) return staffFirst_ ? employeeFirst_ : employeeAfter_;
  return LinePage::row(key);
}

void WorkOrderAddServicePage::initState() {
  LinePage::initState();
  remark_ = copy_.remark.value_or(QString());
  staffFirst_ = option(ZELKIOption::ORDER_ASSIGN_STAFF_FIRST);
  promote_ = option(ZELKIOption::ENABLE_PROMOTE_SERVICE);
  // Needed before prefill(), which takes its default service and employee from the lists built
  // here.
  initBaseServicesAndEmployees();

  count_ = serviceCountField();
  duration_ = field(QStringLiteral("duration"), QStringLiteral("服务时长"),
                    {.endSuffix = QStringLiteral("分钟"), .keyboardType = KeyboardType::number, .maxLength = 5});
  // Writes into count_ and duration_, so both must exist by now; the rows made below then start
  // from finished values.
  prefill();

  QVBoxLayout* fl = beginForm();
  employeeFirst_ = addClick(QStringLiteral("服务人员"), [this] { onTapSelectServiceEmployee(); });
  token_ = addClick(QStringLiteral("手牌"), [this] { onTapSelectToken(); });
  serviceRow_ = addClick(QStringLiteral("服务项目"), [this] { onTapSelectService(); }, !p_.changeAdd);
  countField_ = line_page::countField(
      count_, 0.5, QStringLiteral("次数下拉列表"), [this] { onTapSelectServiceCount(); },
      [this](const QString&) {
        // While the form is being built, a recalculation would overwrite the row's own minutes. It
        // would also end in refresh(), which touches rows that are not created yet.
        if (!prefilling_) updateDuration();
      });
  fl->addWidget(countField_);
  employeeAfter_ = addClick(QStringLiteral("服务人员"), [this] { onTapSelectServiceEmployee(); });
  assignRow_ = addClick(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  roomRow_ = addClick(QStringLiteral("房间号"), [this] { onTapSelectRoom(); }, p_.roomId == 0);
  bedRow_ = addClick(QStringLiteral("床位"), [this] { onTapSelectBed(); });
  salerRow_ = addClick(QStringLiteral("推荐员工"), [this] { onTapSelectReferEmployee(); }, !addedTimeMode());
  durationField_ = new TextFieldItem(duration_, {});
  fl->addWidget(durationField_);
  std::function<void()> onDelete;
  // A row being added has nothing to delete, so the handler stays empty in that mode.
  if (p_.action != PageMode::kAdd) onDelete = [this] { this->onDelete(); };
  endForm(p_.action == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"), std::move(onDelete));
  // The form is complete: from here on a change of the count recalculates the minutes.
  prefilling_ = false;
  refresh();
}

void WorkOrderAddServicePage::initBaseServicesAndEmployees() {
  // The queue's turn counts go into the cached employees (0 outside the queue).
  for (EmployeeItemEntity& e : GlobalInfo::employees) {
    // This writes to the shared employee cache, not to a copy. The count is set even when the
    // queue has no match, so a number left from an earlier visit goes back to 0.
    qint64 turns = 0;
    for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees)
      if (q.id == e.id) {
        turns = q.turnCount.value_or(0);
        break;
      }
    e.turnCount = turns;
  }
  const bool withStatus = option(ZELKIOption::ENABLE_EMPLOYEE_IN_QUEUE) || p_.fromReserve;
  std::optional<qint64> keep;
  if (p_.action == PageMode::kEditing && copy_.employee) keep = copy_.employee->id;
  employees_ = DialogSelectUtils::findQueueEmployees(withStatus, keep);
  for (ObjectItemEntity& entry : employees_) {
    auto e = payloadAs<EmployeeItemEntity>(entry.entity);
    if (!e) continue;
    const EmployeeItemEntity* record = cachedEmployee(e->id);
    // The offered entries carry their own employee copies, and the eligibility check reads the
    // bindings from those copies, so they are brought in line with the cached record here.
    e->bindServices = record ? record->bindServices : std::nullopt;
    entry.entity = *e;
  }
  services_.clear();
  for (const ServiceItemEntity& s : GlobalInfo::findStoreServiceBySort()) {
    ObjectItemEntity r(s.id, s.item.value_or(QString()));
    // The whole service travels as the payload, so a pick can be turned back into a service
    // without another lookup.
    r.entity = s;
    services_.append(r);
  }
}

// An unknown service, or one without a duration, counts as 0 minutes. Fractions are cut off, not
// rounded: 45 minutes times 1.5 is 67.5 and gives 67.
qint64 WorkOrderAddServicePage::durationOf(const std::optional<qint64>& serviceId, double count) const {
  const ServiceItemEntity* s = findService(GlobalInfo::services, serviceId);
  const double minutes = double(s ? s->duration.value_or(0) : 0) * count;
  return static_cast<qint64>(std::trunc(minutes));
}

// Works in two stages: first the gaps in copy_ are filled with defaults, then copy_ is spread over
// the fields and members that the form edits. A default added after the second stage would not
// show up in the form.
void WorkOrderAddServicePage::prefill() {
  auto storeDuration = [](const ServiceItemEntity& s, double count) {
    return static_cast<qint64>(std::trunc(double(s.duration.value_or(0)) * count));
  };
  if (p_.action == PageMode::kAdd) {
    if (p_.isAdd) {
      // Added time has a fixed assign type, and its row is hidden in that mode; the passed count
      // is left alone here.
      copy_.assignType = AssignType::ADD;
    } else {
      // A new row starts at one time whatever count was passed in, while an assign type that came
      // with the row is kept.
      copy_.serviceCount = 1.0;
      if (!copy_.assignType) {
        const QList<AssignType> types = assignTypeFindNowAll();
        if (!types.isEmpty()) copy_.assignType = types.first();
      }
      // Only a stopgap: if a default service is picked below, its own minutes replace the 60.
      if (!copy_.duration) copy_.duration = 60;
      // The passed referrer is swapped for the full cached record, and dropped when the cache
      // doesn't know the id.
      const EmployeeItemEntity* saler = copy_.saler ? cachedEmployee(copy_.saler->id) : nullptr;
      if (saler)
        copy_.saler = *saler;
      else
        copy_.saler.reset();
    }
  }
  // A count of zero or less would make every duration 0, so it is taken as one time.
  const double times = copy_.serviceCount > 0 ? copy_.serviceCount : 1.0;
  const std::optional<qint64> employeeId = copy_.employee ? copy_.employee->id : std::nullopt;
  // Employee first: the next one in turn is settled before the service, because the service
  // default is the first one this employee may do.
  if (staffFirst_) {
    if (!copy_.employee) {
      if (auto e = nextEmployee(employees_, p_.employeeId)) copy_.employee = *e;
    }
    const auto allowed = findServicesWithEmployeeId(copy_.employee ? copy_.employee->id : employeeId);
    // With several services to choose from, none is preselected; the user ticks them.
    if (!copy_.service && !allowed.isEmpty() && !p_.multiChoose) {
      if (auto s = payloadAs<ServiceItemEntity>(allowed.first().entity)) {
        copy_.service = *s;
        copy_.duration = storeDuration(*s, times);
      }
    }
  } else {
    if (!p_.multiChoose && !copy_.service && !services_.isEmpty()) {
      if (auto s = payloadAs<ServiceItemEntity>(services_.first().entity)) {
        copy_.service = *s;
        copy_.duration = storeDuration(*s, times);
      }
    }
    if (!copy_.employee) {
      // Service first: the turn moves on only among the employees who can do the chosen service.
      // If the last one was 7 and the suitable ones are 4 and 9, then 7 is not found and 4 is
      // taken.
      if (auto e = nextEmployee(findEmployeesWithServiceId(copy_.service ? copy_.service->id : std::nullopt),
                                p_.employeeId))
        copy_.employee = *e;
    }
  }
  // When there is a default room, it replaces the one that came with the row.
  if (p_.addService && option(ZELKIOption::ENABLE_ROOM))
    if (auto room = work_order::defaultRoom(p_.roomId)) copy_.room = *room;
  // Last resort for a row without usable minutes: the service's standard time multiplied by the
  // count, so 45 minutes taken twice gives 90.
  if (copy_.duration.value_or(0) < 1)
    copy_.duration = durationOf(copy_.service ? copy_.service->id : std::nullopt, times);

  duration_->setText(QString::number(copy_.duration.value_or(0)));
  // Changing added time starts the field at 1, but copy_.serviceCount keeps the row's own count.
  count_->setText(p_.changeAdd ? QStringLiteral("1") : decimalText(copy_.serviceCount > 0 ? copy_.serviceCount : 1.0));
  if (copy_.service) {
    service_ = *copy_.service;
    serviceText_ = serviceTitle(*copy_.service);
  }
  if (copy_.employee) {
    employee_ = *copy_.employee;
    employeeText_ = copy_.employee->item.value_or(QString());
  }
  assignType_ = copy_.assignType;
  if (copy_.room) place_.room = *copy_.room;
  if (copy_.bed) place_.bed = *copy_.bed;
  if (copy_.saler) saler_ = *copy_.saler;
  if (p_.multiChoose) {
    if (copy_.service && copy_.service->id) serviceIds_ = {*copy_.service->id};
    // A 0 stands for no employee yet; the service filter skips ids that are not positive.
    employeeIds_ = {copy_.employee ? copy_.employee->id.value_or(0) : 0};
  }
}

void WorkOrderAddServicePage::refresh() {
  // Only serviceRow_ is tested although several rows are created after it, so refresh() must not
  // be called while initState() is still between those rows.
  if (!serviceRow_) return;
  const QString pick = QStringLiteral("点击选择");
  const QString none = QStringLiteral("不选择");
  const bool rooms = option(ZELKIOption::ENABLE_ROOM);
  // Beds depend on rooms: with rooms switched off the bed row stays hidden even if the bed option
  // is on.
  const bool beds = rooms && option(ZELKIOption::ENABLE_BED);
  const QString employee = employee_ && !employeeText_.isEmpty() ? employeeText_ : pick;
  employeeFirst_->setContent(employee);
  employeeAfter_->setContent(employee);
  // The two conditions exclude each other, so at most one employee row is visible; added time
  // hides both, as the employee is not changed there.
  employeeFirst_->setVisible(staffFirst_ && !addedTimeMode());
  employeeAfter_->setVisible(!staffFirst_ && !addedTimeMode());
  token_->setContent(tokenText_);
  token_->setVisible(p_.roomAdd);
  serviceRow_->setContent(p_.multiChoose ? getMultipleServices()
                                        : (service_ && !serviceText_.isEmpty() ? serviceText_ : pick));
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : pick);
  assignRow_->setVisible(!addedTimeMode());
  roomRow_->setContent(place_.room && !place_.room->getItem().isEmpty() ? place_.room->getItem() : none);
  roomRow_->setVisible(!addedTimeMode() && rooms);
  bedRow_->setContent(place_.bed && place_.bed->name ? *place_.bed->name : none);
  bedRow_->setVisible(!addedTimeMode() && beds);
  salerRow_->setContent(saler_ ? saler_->item.value_or(saler_->getReferItem()) : none);
  salerRow_->setVisible(promote_);
  duration_->setEnabled(!p_.multiChoose || serviceIds_.size() == 1);
}

// ---- the eligibility rules ----

QList<ObjectItemEntity> WorkOrderAddServicePage::findServicesWithEmployeeId(std::optional<qint64> employeeId) const {
  // No id, or one that is not positive, means no restriction. In multi-choice mode a positive id
  // merely switches the filter on: the employees tested are those in employeeIds_, which is why
  // callers pass a plain 1.
  if (!employeeId || *employeeId <= 0) return services_;
  QList<ObjectItemEntity> out;
  if (!p_.multiChoose) {
    const EmployeeItemEntity* e = cachedEmployee(employeeId);
    const QList<qint64> bound = e ? e->findBindServiceIds() : QList<qint64>();
    // An employee who is not cached or has no bindings limits nothing, so the full list is
    // offered.
    if (bound.isEmpty()) return services_;
    // Entries without a payload pass the filter, since there is no service in them to test.
    for (const ObjectItemEntity& s : services_)
      if (!s.entity.has_value() || (s.id && bound.contains(*s.id))) out.append(s);
    return out;
  }
  QList<const EmployeeItemEntity*> chosen;
  for (qint64 id : employeeIds_) {
    if (id <= 0) continue;
    const EmployeeItemEntity* e = cachedEmployee(id);
    // One chosen employee missing from the cache empties the result, because their bindings can't
    // be checked.
    if (!e) return {};
    chosen.append(e);
  }
  for (const ObjectItemEntity& s : services_) {
    // A service must suit all chosen employees. If one is bound to 3 and 5 and another to 5 only,
    // just service 5 remains.
    const bool ok = !s.entity.has_value() || std::all_of(chosen.begin(), chosen.end(), [&](const EmployeeItemEntity* e) {
      return takes(*e, {s.id.value_or(0)});
    });
    if (ok) out.append(s);
  }
  return out;
}

QList<ObjectItemEntity> WorkOrderAddServicePage::findEmployeesWithServiceId(std::optional<qint64> serviceId) const {
  // The mirror of findServicesWithEmployeeId: an id of 0 or none offers everyone, and in
  // multi-choice mode a positive id only turns on the check against serviceIds_.
  if (!serviceId || *serviceId <= 0) return employees_;
  QList<qint64> ids;
  if (p_.multiChoose) {
    ids = serviceIds_;
  } else {
    // A service the store list doesn't contain can't narrow the choice, so all employees stay on
    // offer.
    if (!findService(GlobalInfo::store_services, serviceId)) return employees_;
    ids = {*serviceId};
  }
  QList<ObjectItemEntity> out;
  for (const ObjectItemEntity& entry : employees_) {
    const auto e = payloadAs<EmployeeItemEntity>(entry.entity);
    if (!e || takes(*e, ids)) out.append(entry);
  }
  return out;
}

// ---- the choices ----

void WorkOrderAddServicePage::setService(const std::optional<ServiceItemEntity>& s, const QString& text) {
  service_ = s;
  // Value and text change together: without a service the old title must not stay behind.
  serviceText_ = s ? text : QString();
}

void WorkOrderAddServicePage::setEmployee(const std::optional<EmployeeItemEntity>& e, const QString& text) {
  employee_ = e;
  employeeText_ = e ? text : QString();
}

// The current employee stays when the entries offer it; else the first of them, or none.
void WorkOrderAddServicePage::keepOrFirstEmployee(const QList<ObjectItemEntity>& entries) {
  // No employee counts as id 0, so unless an entry has that id the first one is taken.
  const qint64 current = employee_ ? employee_->id.value_or(0) : 0;
  if (entries.isEmpty()) {
    setEmployee(std::nullopt, {});
  } else if (std::none_of(entries.begin(), entries.end(), [&](const ObjectItemEntity& e) { return e.id == current; })) {
    const auto first = payloadAs<EmployeeItemEntity>(entries.first().entity);
    setEmployee(first, first ? first->getReferItem() : QString());
  }
}

void WorkOrderAddServicePage::onTapSelectService() {
  if (p_.multiChoose) {
    QList<ObjectItemEntity> entries;
    if (staffFirst_) {
      // The 1 is not a real employee id; it only makes the lookup filter by employeeIds_.
      entries = findServicesWithEmployeeId(1);
    } else {
      employeeIds_.clear();
      entries = services_;
    }
    // The check box dialog uses the payload as the tick, so the service in it is replaced by a
    // bool. entries is a copy, which keeps the payloads in services_ intact.
    for (ObjectItemEntity& e : entries) e.entity = e.id && serviceIds_.contains(*e.id);
    DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
        this, QStringLiteral("选择服务"), entries, [this](const QList<ObjectItemEntity>& checked) {
          serviceIds_.clear();
          for (const ObjectItemEntity& e : checked)
            if (e.id) serviceIds_.append(*e.id);
          if (!staffFirst_) {
            keepOrFirstEmployee(findEmployeesWithServiceId(1));
          }
          updateDuration();
          refresh();
        });
    return;
  }
  // When the employee is already settled, only services that employee may do are offered.
  // Otherwise all are offered, and the employee is adjusted to the choice afterwards.
  const bool limited = staffFirst_ || addedTimeMode();
  const QList<ObjectItemEntity> entries =
      limited ? findServicesWithEmployeeId(employee_ ? employee_->id.value_or(0) : 0) : services_;
  DialogSelectUtils::showListSelectDialog<ServiceItemEntity>(
      this, QStringLiteral("选择服务项目"), entries, [this, limited](std::optional<ServiceItemEntity> s) {
        // Closing without a choice leaves service, employee and minutes as they were.
        if (!s) return;
        const QString text = s->name ? *s->name : s->item.value_or(QStringLiteral("点击选择"));
        setService(s, text);
        updateDuration();
        if (!limited) {
          keepOrFirstEmployee(findEmployeesWithServiceId(s->id));
        }
        refresh();
      });
}

void WorkOrderAddServicePage::onTapSelectServiceEmployee() {
  if (p_.multiChoose) {
    QList<ObjectItemEntity> entries;
    if (staffFirst_) {
      serviceIds_.clear();  // also when the picker is closed without a choice
      entries = employees_;
      refresh();
    } else {
      entries = findEmployeesWithServiceId(1);
    }
    DialogSelectUtils::showQueueEmployeeWithMultiSelectDialog(entries, this, [this](const EmployeeItemEntity& e) {
      setEmployee(e, e.item.value_or(QString()));
      // The pick replaces the whole list, so the service filter then looks at this one employee.
      employeeIds_ = {e.id.value_or(0)};
      refresh();
    });
    return;
  }
  // Staff first passes 0 to offer everyone, because the service follows the employee; otherwise
  // only those who can do the current service are listed.
  const QList<ObjectItemEntity> entries =
      findEmployeesWithServiceId(staffFirst_ ? 0 : (service_ ? service_->id.value_or(0) : 0));
  DialogSelectUtils::showListSelectDialog<EmployeeItemEntity>(
      this, QStringLiteral("选择服务人员"), entries, [this](std::optional<EmployeeItemEntity> e) {
        if (!e) return;
        setEmployee(e, e->getReferItem());
        // The new employee may not do the service chosen before. It is kept if still allowed,
        // replaced by the first allowed one if not, and cleared when nothing is allowed. Bound to
        // 5 and 8 with 3 selected, the service becomes 5.
        if (staffFirst_) {
          const auto services = findServicesWithEmployeeId(e->id);
          const qint64 current = service_ ? service_->id.value_or(0) : 0;
          const bool stays =
              std::any_of(services.begin(), services.end(), [&](const ObjectItemEntity& s) { return s.id == current; });
          if (services.isEmpty()) {
            setService(std::nullopt, {});
          } else if (!stays) {
            const QString text = services.first().item.value_or(QString());
            setService(payloadAs<ServiceItemEntity>(services.first().entity),
                             text.isEmpty() ? QStringLiteral("点击选择") : text);
            updateDuration();
          }
        }
        refresh();
      });
}

void WorkOrderAddServicePage::onTapSelectAssignType() {
  pickAssignType([this](AssignType t) {
    assignType_ = t;
    refresh();
  });
}

void WorkOrderAddServicePage::onTapSelectServiceCount() {
  pickServiceCount(countField_, [this] { updateDuration(); });
}

void WorkOrderAddServicePage::onTapSelectRoom() {
  pickRoom(place_, p_.create, [this](bool) { refresh(); });
}

void WorkOrderAddServicePage::onTapSelectBed() {
  pickBed(place_, [this] { refresh(); });
}

void WorkOrderAddServicePage::onTapSelectReferEmployee() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(true, QStringLiteral("选择推荐人"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       saler_ = e;
                                                       refresh();
                                                     });
}

void WorkOrderAddServicePage::onTapSelectToken() {
  DialogSelectUtils::showTokenSelectDialog(this, [this](std::optional<WorkTokenEntity> t) {
    // No token is stored as id 0, which save() passes on as it is.
    tokenId_ = t ? t->id.value_or(0) : 0;
    tokenText_ = t ? t->item.value_or(QString()) : QStringLiteral("请选择");
    refresh();
  });
}

void WorkOrderAddServicePage::updateDuration() {
  if (!count_ || !duration_) return;
  const double times = count_->doubleValue();
  qint64 minutes = 0;
  if (p_.multiChoose) {
    // Each service is cut to whole minutes before adding, as in the saved rows: 45 and 35 minutes
    // at 1.5 times give 67 + 52 = 119, not 120.
    for (qint64 id : serviceIds_) minutes += durationOf(id, times);
  } else {
    minutes = durationOf(service_ ? service_->id : std::nullopt, times);
  }
  // The field widget is made late in initState(); before that only the controller can take the
  // text.
  if (durationField_)
    durationField_->updateText(QString::number(minutes));
  else
    duration_->setText(QString::number(minutes));
  refresh();
}

QString WorkOrderAddServicePage::getMultipleServices() const {
  if (serviceIds_.isEmpty()) return QStringLiteral("请选择");
  QStringList names;
  for (qint64 id : serviceIds_) {
    const ServiceItemEntity* s = findService(GlobalInfo::store_services, id);
    names << (s ? (s->name ? *s->name : s->item.value_or(QString())) : QString());
  }
  return names.join(QStringLiteral("，"));
}

std::optional<QString> WorkOrderAddServicePage::refusal(double times) const {
  // Written as a negation so that a NaN is refused too, which a test for times <= 0 would let
  // through.
  if (!(times > 0)) return QStringLiteral("请选择服务次数");
  if (p_.onceCardReservation) {
    std::optional<qint64> sid, copySid;
    if (service_) sid = service_->id;
    if (copy_.service) copySid = copy_.service->id;
    // Both ids may be empty and then count as equal. The counts are doubles, so a difference up to
    // 0.01 is tolerated: 2 against 2.0 passes, 2.5 against 2 does not.
    if (sid != copySid || std::abs(times - copy_.serviceCount) > 0.01)
      return QStringLiteral(
          "当前预约为次卡用户的已支付预约，请保证工单中的服务项目以及次数和预约中的一致，否则无法进行后续核销操作!"
          "如需额外添加服务或者商品，请另行开单结账。");
  }
  if (!employee_) return QStringLiteral("请选择服务人员");
  if (!assignType_) return QStringLiteral("请选择排钟方式");
  if (duration_->intValue() <= 0) return QStringLiteral("服务时长必须大于等于1分钟");
  if (p_.multiChoose && serviceIds_.isEmpty()) return QStringLiteral("请选择服务");
  return std::nullopt;
}

void WorkOrderAddServicePage::save() {
  const double times = count_->doubleValue();
  if (const auto refused = refusal(times)) {
    Toast::show(*refused);
    return;
  }
  if (p_.multiChoose) {
    // The list from the route is replaced, not extended: the caller gets only the rows made here.
    list_.clear();
    for (qint64 id : serviceIds_) {
      const ServiceItemEntity* s = findService(GlobalInfo::store_services, id);
      WorkOrderDetailEntity row;
      row.id = 0;
      if (s) row.service = *s;
      row.serviceCount = times;
      row.employee = *employee_;
      row.assignType = assignType_;
      if (place_.room) row.room = *place_.room;
      if (place_.bed) row.bed = *place_.bed;
      if (saler_) row.saler = *saler_;
      row.remark = remark_;
      // Every row gets the minutes of its own service, not the total shown for all of them.
      row.duration = static_cast<qint64>(std::trunc(double(s ? s->duration.value_or(0) : 0) * times));
      list_.append(row);
    }
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(list_));
    return;
  }
  // Starting from the copy carries over the values this form doesn't edit.
  WorkOrderDetailEntity out = copy_;
  if (p_.isAdd) {
    std::optional<qint64> sid, copySid;
    if (service_) sid = service_->id;
    if (copy_.service) copySid = copy_.service->id;
    // Added time becomes a row of its own with id 0. detailId refers back to the original row only
    // while the service is unchanged; another service gets 0.
    out.detailId = sid == copySid ? copy_.id : std::optional<qint64>(0);
    out.id = 0;
  }
  if (p_.addService) out.id = 0;
  if (saler_) out.saler = *saler_;
  out.serviceCount = times;
  out.employee = *employee_;
  out.assignType = assignType_;
  if (place_.room)
    out.room = *place_.room;
  else
    out.room.reset();
  if (place_.bed)
    out.bed = *place_.bed;
  else
    out.bed.reset();
  out.duration = duration_->intValue();
  if (service_)
    out.service = *service_;
  else
    out.service.reset();
  out.tokenId = tokenId_;
  out.remark = remark_;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

void WorkOrderAddServicePage::onDelete() {
  const QString name = copy_.service ? copy_.service->item.value_or(QString()) : QString();
  Utils::showConfirmDialog(this, QStringLiteral("Tallora通用版"), QStringLiteral("是否删除此服务项目") + name, [this] {
    // Closes with the marker instead of a row; taking the row out is left to the caller.
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
  });
}

}  // namespace tallora
