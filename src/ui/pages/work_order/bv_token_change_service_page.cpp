/*
 * Edits one booked service in a form where service and technician are typed as codes. The form is
 * filled from the route's row, and the pickers only change the shown count and the assign type
 * held by the page. Saving resolves both codes against the GlobalInfo lists, stops with a toast at
 * the first input that fails, and otherwise closes the page with a changed copy of the row. The
 * original row stays untouched until then, so leaving without saving changes nothing.
 */
#include "ui/pages/work_order/bv_token_change_service_page.h"

#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

// The assign type is read from row_, not from the route, whose row has already been moved from.
// This relies on row_ being declared before assignType_.
BvTokenChangeServicePage::BvTokenChangeServicePage(BvUpdateServiceRoute route, QWidget* parent)
    : LinePage(parent), row_(std::move(route.row)), assignType_(row_.assignType) {}

BvTokenChangeServicePage::~BvTokenChangeServicePage() = default;

void BvTokenChangeServicePage::initState() {
  LinePage::initState();
  // The row knows the service by id only, so its short code is looked up in the store's services.
  // If the service is not among them the field starts empty, and save refuses it until a code is
  // typed.
  QString code;
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (s.id == row_.projectId) {
      code = s.py.value_or(QString());
      break;
    }
  service_ = field(QStringLiteral("projectName"), QStringLiteral("服务项目"), {.text = code});
  employee_ = field(QStringLiteral("emlpoyee"), QStringLiteral("技师"),
                    {.keyboardType = KeyboardType::number, .text = row_.employeeNo});
  // A row without a count starts at 1.
  count_ = serviceCountField(doubleEx::toStr(row_.projectCount.value_or(1.0)));
  QVBoxLayout* fl = beginForm();
  fl->addWidget(new TextFieldItem(service_, {.autoNumberZero = false}));
  fl->addWidget(new TextFieldItem(employee_, {.autoNumberZero = false}));
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] {
    onTapSelectServiceCount();
  });
  fl->addWidget(countField_);
  assignRow_ = addClick(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
  endForm(QStringLiteral("项目调整"));
}

void BvTokenChangeServicePage::onTapSelectServiceCount() { pickServiceCount(countField_); }

void BvTokenChangeServicePage::onTapSelectAssignType() {
  pickAssignType([this](AssignType t) {
    assignType_ = t;
    assignRow_->setContent(enumTitle(t));
  });
}

void BvTokenChangeServicePage::save() {
  const QString code = service_->getText();
  const ServiceItemEntity* service = nullptr;
  // Services without a code compare as empty text, so an empty input must skip the search or it
  // would match the first of them. The technician search below has the same guard.
  if (!code.isEmpty())
    for (const ServiceItemEntity& s : GlobalInfo::store_services)
      if (s.py.value_or(QString()) == code) {
        service = &s;
        break;
      }
  if (!service) {
    Toast::show(QStringLiteral("没有找到输入的服务项目！"));
    return;
  }
  // The number is compared as text: "08" does not find the employee "8".
  const QString number = employee_->getText();
  const EmployeeItemEntity* employee = nullptr;
  if (!number.isEmpty())
    for (const EmployeeItemEntity& e : GlobalInfo::employees)
      if (e.sn.value_or(QString()) == number) {
        employee = &e;
        break;
      }
  if (!employee) {
    Toast::show(QStringLiteral("没有找到输入的技师！"));
    return;
  }
  const double count = count_->doubleValue();
  // The helper returns the text of the refusal, or nothing when count and assign type are
  // acceptable.
  if (const auto refused = line_picks::countAndAssignRefusal(count, assignType_)) {
    Toast::show(*refused);
    return;
  }
  // Starting from the whole row keeps the fields this form does not edit. Name, id and number are
  // then taken from the records found, so they belong together even if the typed code now points
  // to another service or employee.
  AppointProEntity out = row_;
  out.projectCount = count;
  out.projectName = service->item.value_or(QString());
  out.projectId = service->id.value_or(0);
  out.assignType = assignType_;
  out.employeeName = employee->item.value_or(QString());
  out.employeeNo = employee->sn.value_or(QString());
  out.employeeId = employee->id.value_or(0);
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

}  // namespace tallora
