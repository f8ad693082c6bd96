#include "ui/pages/work_order/work_order_bv_muti_add_service_page.h"

#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

void bvMutiTick(ObjectItemEntity& e, bool on) { e.entity = on; }

QStringList bvMutiNames(const QList<ObjectItemEntity>& list, bool descriptions) {
  QStringList out;
  for (const ObjectItemEntity& e : list)
    if (e.selected()) out << (descriptions ? e.description : e.item).value_or(QString());
  return out;
}

}  // namespace

WorkOrderBvMutiAddServicePage::WorkOrderBvMutiAddServicePage(WorkOrderAddBvMutiServiceRoute route, QWidget* parent)
    : BasePage(parent), action_(route.action) {}

WorkOrderBvMutiAddServicePage::~WorkOrderBvMutiAddServicePage() = default;

ClickItem* WorkOrderBvMutiAddServicePage::row(const QString& title) const {
  if (title == QStringLiteral("服务项目")) return serviceRow_;
  if (title == QStringLiteral("员工性别")) return sexRow_;
  if (title == QStringLiteral("服务人员")) return employeeRow_;
  if (title == QStringLiteral("排钟方式")) return assignRow_;
  return nullptr;
}

void WorkOrderBvMutiAddServicePage::initState() {
  BasePage::initState();
  for (const ServiceItemEntity& s : GlobalInfo::store_services) {
    ObjectItemEntity e(s.id, s.item.value_or(QString()), s.py.value_or(QString()));
    bvMutiTick(e, false);
    services_.append(e);
  }
  character_ = new TextEditController(QStringLiteral("character"), QStringLiteral("项目拼音首字母"), {}, this);
  serial_ = new TextEditController(QStringLiteral("serial"), QStringLiteral("技师工号"), {}, this);
  count_ = new TextEditController(QStringLiteral("count"), QStringLiteral("服务次数"),
                                  {.endSuffix = QStringLiteral("次"), .keyboardType = KeyboardType::decimal,
                                   .maxLength = 5, .text = QStringLiteral("1")},
                                  this);
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(2);
  auto click = [&](const QString& title, std::function<void()> tap) {
    auto* r = new ClickItem(title, QString(), std::move(tap));
    fl->addWidget(r);
    return r;
  };
  characterField_ = new TextFieldItem(character_, {.autoNumberZero = false, .onChanged = [this](const QString& t) {
                                                     onCharacters(t);
                                                   }});
  fl->addWidget(characterField_);
  serviceRow_ = click(QStringLiteral("服务项目"), [this] { onTapSelectService(); });
  sexRow_ = click(QStringLiteral("员工性别"), [this] { getSexual(); });
  serialField_ = new TextFieldItem(serial_, {.autoNumberZero = false, .onChanged = [this](const QString& t) {
                                               onSerials(t);
                                             }});
  fl->addWidget(serialField_);
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] {
    onTapSelectServiceCount();
  });
  fl->addWidget(countField_);
  employeeRow_ = click(QStringLiteral("服务人员"), [this] { onMutiTapSelectServiceEmployee(); });
  assignRow_ = click(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  line_page::addSave(fl, [this] {
    save();
  });
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  line_page::frame(this, scroll, action_ == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"), {});
  refresh();
}

void WorkOrderBvMutiAddServicePage::dispose() {
  BasePage::dispose();
  if (character_) character_->dispose();
  if (serial_) serial_->dispose();
  if (count_) count_->dispose();
}

void WorkOrderBvMutiAddServicePage::refresh() {
  if (!serviceRow_) return;
  serviceRow_->setContent(bvMutiNames(services_, false).join(QStringLiteral("，")));
  sexRow_->setContent(sexText_);
  employeeRow_->setContent(employeeText_);
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
}

QList<ObjectItemEntity> WorkOrderBvMutiAddServicePage::tickedServices() const {
  QList<ObjectItemEntity> out;
  for (const ObjectItemEntity& s : services_)
    if (s.selected()) out.append(s);
  return out;
}

// ---- the employees on offer ----

void WorkOrderBvMutiAddServicePage::add(const EmployeeItemEntity& e) {
  if (sexId_ != 0 && (!e.gender || enumIndex(*e.gender) != sexId_)) return;
  ObjectItemEntity entry(e.id, e.item.value_or(QString()), e.sn.value_or(QString()));
  bvMutiTick(entry, false);
  employees_.append(entry);
}

void WorkOrderBvMutiAddServicePage::getMutiEmps1() {
  employees_.clear();
  QList<qint64> chosen;
  for (const ObjectItemEntity& s : tickedServices()) chosen.append(s.id.value_or(0));
  for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees) {
    bool offered = !q.bindServices || chosen.isEmpty();
    if (!offered) {
      const QList<qint64> bound = q.findBindServiceIds();
      offered = bound.size() >= chosen.size() &&
                std::all_of(chosen.begin(), chosen.end(), [&](qint64 id) { return bound.contains(id); });
    }
    if (offered) add(q);
  }
}

void WorkOrderBvMutiAddServicePage::getMutiEmps() {
  employees_.clear();
  // The queue records carry no bound services or gender: the employee cache's are kept on them.
  for (EmployeeItemEntity& q : GlobalInfo::queueEmployees)
    for (const EmployeeItemEntity& e : GlobalInfo::employees)
      if (e.id == q.id) {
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
  for (ObjectItemEntity& s : services_) bvMutiTick(s, false);
  for (const QString& p : parts)
    for (ObjectItemEntity& s : services_)
      if (s.description.value_or(QString()) == p) {
        bvMutiTick(s, true);
        break;
      }
  if (!tickedServices().isEmpty())
    getMutiEmps1();
  else
    getMutiEmps();
  clearEmployees();
  refresh();
}

void WorkOrderBvMutiAddServicePage::onSerials(const QString& text) {
  if (quiet_) return;
  const QStringList parts = text.split(QLatin1Char('+'));
  for (ObjectItemEntity& e : employees_) bvMutiTick(e, parts.contains(e.description.value_or(QString())));
  employeeText_ = bvMutiNames(employees_, false).join(QStringLiteral("，"));
  refresh();
}

// ---- the pickers ----

void WorkOrderBvMutiAddServicePage::onTapSelectService() {
  DialogSelectUtils::showStoreServiceSingleSelectBoxDialog(
      this, services_, QStringLiteral("选择服务"), [this](const QList<ObjectItemEntity>& ticked) {
        // From now on the page offers only the services chosen here.
        services_ = ticked;
        for (ObjectItemEntity& s : services_) bvMutiTick(s, true);
        getMutiEmps1();
        clearEmployees();
        quiet_ = true;
        characterField_->updateText(bvMutiNames(services_, true).join(QLatin1Char('+')));
        quiet_ = false;
        refresh();
      });
}

void WorkOrderBvMutiAddServicePage::getSexual() {
  DateSearchDialog::chooseSexual(this, [this](const ObjectItemEntity& row) {
    sexText_ = row.item.value_or(QString());
    sexId_ = row.id.value_or(0);
    getMutiEmps1();
    clearEmployees();
    refresh();
  });
}

void WorkOrderBvMutiAddServicePage::onMutiTapSelectServiceEmployee() {
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("选择技师"), employees_, [this](const QList<ObjectItemEntity>& ticked) {
        employees_ = ticked;
        for (ObjectItemEntity& e : employees_) bvMutiTick(e, true);
        quiet_ = true;
        serialField_->updateText(bvMutiNames(employees_, true).join(QLatin1Char('+')));
        quiet_ = false;
        employeeText_ = bvMutiNames(employees_, false).join(QStringLiteral("，"));
        refresh();
      });
}

void WorkOrderBvMutiAddServicePage::onTapSelectServiceCount() {
  DialogSelectUtils::showServiceCountSelectDialog(this, [this](std::optional<double> c) {
    if (c) countField_->updateText(doubleEx::toStr(*c));
  });
}

void WorkOrderBvMutiAddServicePage::onTapSelectAssignType() {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [this](std::optional<AssignType> t) {
        if (!t) return;
        assignType_ = t;
        refresh();
      },
      true);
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
  if (!(count > 0)) {
    Toast::show(QStringLiteral("请选择服务次数"));
    return;
  }
  QList<ObjectItemEntity> employees;
  for (const ObjectItemEntity& e : employees_)
    if (e.selected()) employees.append(e);
  if (employees.isEmpty()) {
    Toast::show(QStringLiteral("请选择员工"));
    return;
  }
  QList<AppointProEntity> rows;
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
