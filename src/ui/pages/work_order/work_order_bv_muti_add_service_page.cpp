/*
 * Turns a choice of services and employees into booked service rows; either side can be typed as
 * codes joined by "+" or ticked in a dialog. The ticks live in the rows of services_ and
 * employees_, and the form's texts are written from them. A change of services or sex refills
 * employees_ and then clears the employee side, whose ticks went with the old rows. Fields the
 * page fills in are written with quiet_ raised, so that the change handlers do not take the text
 * for typing. save() reads the ticks, not the typed codes.
 */
#include "ui/pages/work_order/work_order_bv_muti_add_service_page.h"

#include <QSet>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The tick is the bool in the row's entity. Rows are built without one, so each is set to false
// before it joins a list.
void bvMultiTick(ObjectItemEntity& e, bool on) { e.entity = on; }

}  // namespace

WorkOrderBvMutiAddServicePage::WorkOrderBvMutiAddServicePage(WorkOrderAddBvMultiServiceRoute route, QWidget* parent)
    : LinePage(parent), action_(route.action) {}

WorkOrderBvMutiAddServicePage::~WorkOrderBvMutiAddServicePage() = default;

void WorkOrderBvMutiAddServicePage::initState() {
  LinePage::initState();
  for (const ServiceItemEntity& s : GlobalInfo::store_services) {
    // The initials become the row's description, which is what onCharacters() compares the typed
    // parts with.
    ObjectItemEntity e(s.id, s.item.value_or(QString()), s.py.value_or(QString()));
    bvMultiTick(e, false);
    services_.append(e);
  }
  character_ = field(QStringLiteral("character"), QStringLiteral("项目拼音首字母"));
  serial_ = field(QStringLiteral("serial"), QStringLiteral("技师工号"));
  count_ = serviceCountField(QStringLiteral("1"));
  QVBoxLayout* fl = beginForm();
  characterField_ = new TextFieldItem(character_, {.autoNumberZero = false, .onChanged = [this](const QString& t) {
                                                     onCharacters(t);
                                                   }});
  fl->addWidget(characterField_);
  serviceRow_ = addClick(QStringLiteral("服务项目"), [this] { onTapSelectService(); });
  sexRow_ = addClick(QStringLiteral("员工性别"), [this] { getSexual(); });
  serialField_ = new TextFieldItem(serial_, {.autoNumberZero = false, .onChanged = [this](const QString& t) {
                                               onSerials(t);
                                             }});
  fl->addWidget(serialField_);
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] {
    onTapSelectServiceCount();
  });
  fl->addWidget(countField_);
  employeeRow_ = addClick(QStringLiteral("服务人员"), [this] { onMultiTapSelectServiceEmployee(); });
  assignRow_ = addClick(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  // The action decides the form's title and nothing else; save() builds its rows the same way for
  // both.
  endForm(action_ == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"));
  refresh();
}

void WorkOrderBvMutiAddServicePage::refresh() {
  // The form rows are made one after another in initState(), so a call before they exist has
  // nothing to fill.
  if (!serviceRow_) return;
  serviceRow_->setContent(line_picks::tickedTexts(services_, false).join(QStringLiteral("，")));
  sexRow_->setContent(sexText_);
  employeeRow_->setContent(employeeText_);
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
}

QList<ObjectItemEntity> WorkOrderBvMutiAddServicePage::tickedServices() const { return line_picks::tickedRows(services_); }

// ---- the employees on offer ----

void WorkOrderBvMutiAddServicePage::add(const EmployeeItemEntity& e) {
  // Sex 0 lets everyone through. With a sex chosen, an employee whose gender is unknown is left
  // out as well.
  if (sexId_ != 0 && (!e.gender || enumIndex(*e.gender) != sexId_)) return;
  // The work number becomes the description, the text onSerials() matches.
  ObjectItemEntity entry(e.id, e.item.value_or(QString()), e.sn.value_or(QString()));
  bvMultiTick(entry, false);
  employees_.append(entry);
}

void WorkOrderBvMutiAddServicePage::getMultiEmps1() {
  employees_.clear();
  const QList<qint64> chosen = line_picks::tickedIds(services_);
  for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees) {
    // An employee with no bound services at all can do any service; with nothing chosen, the whole
    // queue is offered, subject to the sex.
    bool offered = !q.bindServices || chosen.isEmpty();
    if (!offered) {
      const QList<qint64> bound = q.findBindServiceIds();
      // Every chosen service must be bound: for 3 and 7 chosen, an employee bound to 3, 7 and 9 is
      // offered, one bound to 3 and 9 is not. The size test merely spares the search when there
      // are too few.
      offered = bound.size() >= chosen.size() &&
                std::all_of(chosen.begin(), chosen.end(), [&](qint64 id) { return bound.contains(id); });
    }
    if (offered) add(q);
  }
}

// The list for typed initials that match no service: one bound service of the store is enough
// here, where getMultiEmps1() asks for all the chosen ones.
void WorkOrderBvMutiAddServicePage::getMultiEmps() {
  employees_.clear();
  // The queue records carry no bound services or gender: the employee cache's are kept on them.
  for (EmployeeItemEntity& q : GlobalInfo::queueEmployees)
    for (const EmployeeItemEntity& e : GlobalInfo::employees)
      if (e.id == q.id) {
        // This writes into the shared queue itself, so the bindings and genders are still there
        // for later getMultiEmps1() calls. A queue record without a match in the cache keeps what
        // it has.
        q.bindServices = e.bindServices;
        q.gender = e.gender;
        break;
      }
  for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees) {
    bool offered = !q.bindServices;
    if (!offered) {
      const QList<qint64> bound = q.findBindServiceIds();
      offered = std::any_of(GlobalInfo::store_services.begin(), GlobalInfo::store_services.end(),
                            [&](const ServiceItemEntity& s) { return s.id && bound.contains(*s.id); });
    }
    if (offered) add(q);
  }
}

// Call this after refilling employees_, whose new rows are unticked: it brings the shown names and
// the typed numbers back in line with them.
void WorkOrderBvMutiAddServicePage::clearEmployees() {
  employeeText_.clear();
  quiet_ = true;
  if (serialField_)
    serialField_->updateText(QString());
  else
    serial_->setText(QString());
  quiet_ = false;
}

// ---- typing ----

void WorkOrderBvMutiAddServicePage::onCharacters(const QString& text) {
  if (quiet_) return;
  QStringList parts;
  for (const QString& p : text.split(QLatin1Char('+')))
    if (!parts.contains(p)) parts << p;
  // Typing replaces the earlier choice: each change starts from no ticks and applies the whole
  // text again.
  for (ObjectItemEntity& s : services_) bvMultiTick(s, false);
  for (const QString& p : parts)
    for (ObjectItemEntity& s : services_)
      if (s.description.value_or(QString()) == p) {
        // Only the first service with these initials is ticked. If two share them, the second can
        // be reached through the picker alone.
        bvMultiTick(s, true);
        break;
      }
  if (!tickedServices().isEmpty())
    getMultiEmps1();
  else
    getMultiEmps();
  clearEmployees();
  refresh();
}

void WorkOrderBvMutiAddServicePage::onSerials(const QString& text) {
  if (quiet_) return;
  const QStringList parts = text.split(QLatin1Char('+'));
  // Unlike the initials, a number ticks every row that carries it, and rows not named in the text
  // lose their tick.
  for (ObjectItemEntity& e : employees_) bvMultiTick(e, parts.contains(e.description.value_or(QString())));
  employeeText_ = line_picks::tickedTexts(employees_, false).join(QStringLiteral("，"));
  refresh();
}

// ---- the pickers ----

void WorkOrderBvMutiAddServicePage::onTapSelectService() {
  DialogSelectUtils::showStoreServiceSingleSelectBoxDialog(
      this, services_, QStringLiteral("选择服务"), [this](const QList<ObjectItemEntity>& ticked) {
        // From now on the page offers only the services chosen here.
        services_ = ticked;
        line_picks::tickAll(services_);
        getMultiEmps1();
        clearEmployees();
        // Read back as typing, the text would tick again by first match, and two picked services
        // with the same initials would shrink to one.
        quiet_ = true;
        characterField_->updateText(line_picks::tickedTexts(services_, true).join(QLatin1Char('+')));
        quiet_ = false;
        refresh();
      });
}

void WorkOrderBvMutiAddServicePage::getSexual() {
  DateSearchDialog::chooseSexual(this, [this](const ObjectItemEntity& row) {
    sexText_ = row.item.value_or(QString());
    sexId_ = row.id.value_or(0);
    // The refill drops all employee ticks, including those of people who also fit the new sex.
    getMultiEmps1();
    clearEmployees();
    refresh();
  });
}

void WorkOrderBvMutiAddServicePage::onMultiTapSelectServiceEmployee() {
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("选择技师"), employees_, [this](const QList<ObjectItemEntity>& ticked) {
        // The list is narrowed to the picked rows, so numbers typed later can match only these
        // until a change of service or sex refills it.
        employees_ = ticked;
        line_picks::tickAll(employees_);
        quiet_ = true;
        serialField_->updateText(line_picks::tickedTexts(employees_, true).join(QLatin1Char('+')));
        quiet_ = false;
        employeeText_ = line_picks::tickedTexts(employees_, false).join(QStringLiteral("，"));
        refresh();
      });
}

void WorkOrderBvMutiAddServicePage::onTapSelectServiceCount() { pickServiceCount(countField_); }

void WorkOrderBvMutiAddServicePage::onTapSelectAssignType() {
  pickAssignType([this](AssignType t) {
    assignType_ = t;
    refresh();
  });
}

void WorkOrderBvMutiAddServicePage::save() {
  const QList<ObjectItemEntity> services = tickedServices();
  if (services.isEmpty()) {
    Toast::show(QStringLiteral("请选择服务项目"));
    return;
  }
  if (!assignType_) {
    Toast::show(QStringLiteral("请选择排钟方式"));
    return;
  }
  const double count = count_->doubleValue();
  // Written as a negation so that a NaN count is refused too, along with zero and negative ones.
  if (!(count > 0)) {
    Toast::show(QStringLiteral("请选择服务次数"));
    return;
  }
  const QList<ObjectItemEntity> employees = line_picks::tickedRows(employees_);
  if (employees.isEmpty()) {
    Toast::show(QStringLiteral("请选择员工"));
    return;
  }
  QList<AppointProEntity> rows;
  // The index runs on across services: with 2 services and 3 employees the rows get 0 to 5, and
  // the second service's first employee has 3. Each row carries the full count; it is not shared
  // out among the employees.
  qint64 index = 0;
  for (const ObjectItemEntity& s : services)
    for (const ObjectItemEntity& e : employees) {
      AppointProEntity p;
      p.assignType = assignType_;
      p.employeeId = e.id.value_or(0);
      p.employeeName = e.item.value_or(QString());
      p.employeeNo = e.description.value_or(QString());
      p.indexId = index++;
      p.projectCount = count;
      p.projectId = s.id.value_or(0);
      p.projectType = 0;
      p.projectName = s.item.value_or(QString());
      rows.append(p);
    }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows));
}

}  // namespace tallora
