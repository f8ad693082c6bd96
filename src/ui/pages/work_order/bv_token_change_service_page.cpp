#include "ui/pages/work_order/bv_token_change_service_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

BvTokenChangeServicePage::BvTokenChangeServicePage(BvUpdateServiceRoute route, QWidget* parent)
    : BasePage(parent), row_(std::move(route.row)), assignType_(row_.assignType) {}

BvTokenChangeServicePage::~BvTokenChangeServicePage() = default;

void BvTokenChangeServicePage::initState() {
  BasePage::initState();
  QString code;
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (s.id == row_.projectId) {
      code = s.py.value_or(QString());
      break;
    }
  service_ = new TextEditController(QStringLiteral("projectName"), QStringLiteral("服务项目"),
                                    {.text = code}, this);
  employee_ = new TextEditController(QStringLiteral("emlpoyee"), QStringLiteral("技师"),
                                     {.keyboardType = KeyboardType::number, .text = row_.employeeNo}, this);
  count_ = new TextEditController(QStringLiteral("count"), QStringLiteral("服务次数"),
                                  {.endSuffix = QStringLiteral("次"), .keyboardType = KeyboardType::decimal,
                                   .maxLength = 5, .text = doubleEx::toStr(row_.projectCount.value_or(1.0))},
                                  this);
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(2);
  fl->addWidget(new TextFieldItem(service_, {.autoNumberZero = false}));
  fl->addWidget(new TextFieldItem(employee_, {.autoNumberZero = false}));
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] {
    onTapSelectServiceCount();
  });
  fl->addWidget(countField_);
  assignRow_ = new ClickItem(QStringLiteral("排钟方式"), assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"),
                             [this] {
                               onTapSelectAssignType();
                             });
  fl->addWidget(assignRow_);
  line_page::addSave(fl, [this] {
    save();
  });
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  line_page::frame(this, scroll, QStringLiteral("项目调整"), {});
}

void BvTokenChangeServicePage::dispose() {
  BasePage::dispose();
  if (service_) service_->dispose();
  if (employee_) employee_->dispose();
  if (count_) count_->dispose();
}

void BvTokenChangeServicePage::onTapSelectServiceCount() {
  DialogSelectUtils::showServiceCountSelectDialog(this, [this](std::optional<double> c) {
    if (c) countField_->updateText(doubleEx::toStr(*c));
  });
}

void BvTokenChangeServicePage::onTapSelectAssignType() {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [this](std::optional<AssignType> t) {
        if (!t) return;
        assignType_ = t;
        assignRow_->setContent(enumTitle(*t));
      },
      true);
}

void BvTokenChangeServicePage::save() {
  const QString code = service_->getText();
  const ServiceItemEntity* service = nullptr;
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
  if (!(count > 0)) {
    Toast::show(QStringLiteral("请选择服务次数"));
    return;
  }
  if (!assignType_) {
    Toast::show(QStringLiteral("请选择排钟方式"));
    return;
  }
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
