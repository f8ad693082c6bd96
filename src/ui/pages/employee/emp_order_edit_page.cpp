/*
 * Builds a form for one service line of a work order and posts the whole order back. initState()
 * fills choice_ and the count controller from the tapped line or from defaults, and rebuild()
 * draws the rows from them. A service or assignment picked in a dialog changes choice_ and draws
 * the form again. save() hands both to employee::savedOrder(), posts the order that comes out and
 * goes back with it as the result.
 */
#include "ui/pages/employee/emp_order_edit_page.h"

#include <QVBoxLayout>

#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

EmpOrderEditPage::EmpOrderEditPage(EmpOrderEditRoute route, QWidget* parent)
    : BaseUpdateChangeState<WorkOrderEntity>(parent), action_(route.action), lineId_(route.id), start_(std::move(route.order)) {}

ClickItem* EmpOrderEditPage::serviceRow() const { return serviceRow_; }
ClickItem* EmpOrderEditPage::assignRow() const { return assignRow_; }
TextFieldItem* EmpOrderEditPage::countRow() const { return countRow_; }
MyButton* EmpOrderEditPage::saveButton() const { return save_; }

// Goes through JSON to make an order of its own, so changes to item leave start_, which save()
// builds on, as it was handed over.
WorkOrderEntity EmpOrderEditPage::getItem() { return WorkOrderEntity::fromJson(start_.toJson()); }

BasePresenter* EmpOrderEditPage::createPresenter() { return new BasePagePresenter(); }

void EmpOrderEditPage::initState() {
  BaseUpdateChangeState<WorkOrderEntity>::initState();
  std::optional<WorkOrderDetailEntity> line;
  // The loop doesn't stop at a match, so the last line with the id wins. Without a match line
  // stays empty, and outside adding choice_ then keeps its defaults.
  for (const WorkOrderDetailEntity& d : item.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    if (d.id == lineId_) line = d;
  // When adding, the tapped line gives only the starting count. The service is the store's first;
  // with no services the toast shows and the page still opens, with none chosen.
  if (action_ == kAdd) {
    if (GlobalInfo::store_services.isEmpty()) {
      Toast::show(QStringLiteral("没有可用的服务项目"));
    } else {
      choice_.serviceId = GlobalInfo::store_services.first().id;
      choice_.serviceName = GlobalInfo::store_services.first().name.value_or(QString());
    }
    choice_.assignType = AssignType::QUEUE;
  } else if (line) {
    choice_.serviceId = line->service ? line->service->id : std::nullopt;
    choice_.serviceName = line->service ? line->service->name.value_or(QString()) : QString();
    choice_.assignType = line->assignType;
  }
  // A count of 2.5 is kept; a missing line, or a count of 0 or less, starts at 1.
  const double start = line && line->serviceCount > 0 ? line->serviceCount : 1.0;
  count_ = new TextEditController(QStringLiteral("svc_count"), QStringLiteral("服务次数"),
                                  {.endSuffix = QStringLiteral("次"), .keyboardType = KeyboardType::decimal}, this);
  count_->setText(doubleEx::toStrWithSuffix(start));
  initControllerMap({count_});
  rebuild();
}

QString EmpOrderEditPage::title() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("增加服务");
    case kEditing: return QStringLiteral("编辑服务");
    default: return QStringLiteral("服务详情");
  }
}

QString EmpOrderEditPage::getActionName() const {
  return pageMode == kViewing ? QStringLiteral("编辑") : QString();
}

void EmpOrderEditPage::onTapMenu() {
  if (pageMode != kViewing) return;
  // The right is checked at the tap, so a user without it is told why nothing opens.
  if (!menuHasUpdateAuth()) {
    Toast::show(QStringLiteral("无此权限"));
    return;
  }
  _onTapEdit();
}

// Replaces the whole body with new rows. A count already typed survives, because it lives in
// count_, which the page keeps across rebuilds.
void EmpOrderEditPage::rebuild() {
  // The count row can't be made without its controller, so a call that comes before initState()
  // has made it does nothing.
  if (!count_) return;
  const bool editable = pageMode != kViewing;
  serviceRow_ = new ClickItem(QStringLiteral("服务项目"), choice_.serviceName,
                              [this] {
                                DateSearchDialog::showStoreServices(this, [this](const ObjectItemEntity& row) {
                                  const ServiceItemEntity* s = row.entityAs<ServiceItemEntity>();
                                  // A row that carries a service entity gives that entity's id;
                                  // any other row falls back on its own id and text.
                                  choice_.serviceId = s ? s->id : row.id;
                                  choice_.serviceName = s && s->name ? *s->name : row.item.value_or(QString());
                                  rebuild();
                                });
                              },
                              {.enabled = editable});
  TextFieldItem::Options co;
  co.enabled = editable;
  co.focusSelectAll = true;
  // Steps go by halves, such as 1, 1.5, 2, between 0.5 and 10.
  co.stepNumber = 0.5;
  co.stepMinNumber = 0.5;
  co.stepMaxNumber = 10;
  co.onMoreTapLabel = QStringLiteral("次数下拉列表");
  co.onMoreTap = [this] {
    DialogSelectUtils::showServiceCountSelectDialog(this, [this](std::optional<double> c) {
      // One decimal keeps half counts: 1.5 stays 1.5, and 2 is written 2.0. countRow_ is read when
      // the choice arrives, so after a rebuild the text goes to the current row.
      if (c && countRow_) countRow_->updateText(QString::number(*c, 'f', 1));
    });
  };
  countRow_ = new TextFieldItem(count_, std::move(co));
  assignRow_ =
      new ClickItem(QStringLiteral("排钟方式"), choice_.assignType ? enumTitle(*choice_.assignType) : QString(),
                    [this] {
                      DialogSelectUtils::showAssignTypeSelectDialog(
                          this,
                          [this](std::optional<AssignType> t) {
                            // No type means nothing was picked, and the earlier choice stays.
                            if (!t) return;
                            choice_.assignType = t;
                            rebuild();
                          },
                          true);
                    },
                    {.enabled = editable});
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { onSaveOrUpdate(); });
  save_->setVisible(editable);
  auto* scroll = new MyScrollView({serviceRow_, countRow_, assignRow_}, QMargins(), Qt::AlignLeft, save_);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(title());
  auto* next = new BaseScaffold(scroll, so);
  auto* lay = qobject_cast<QVBoxLayout*>(layout());
  // The layout is made on the first call and used again afterwards, since a widget can have only
  // one.
  if (!lay) {
    lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
  }
  // The old body is hidden at once so it doesn't show beside the new one. Its deletion waits for
  // the event loop, because this call may have come from a widget inside it.
  if (body_) {
    lay->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  lay->addWidget(next);
  body_ = next;
}

void EmpOrderEditPage::onSaveOrUpdate() {
  // Ignores a second press while a post is under way. save() sets the flag only when the form is
  // ready to go, so a refused save leaves the button working.
  if (saving_) return;
  whileOpen(this, save());
}

QCoro::Task<> EmpOrderEditPage::save() {
  // The result holds either the reason for a refusal, shown to the user as it is, or the complete
  // order to post.
  const auto result = employee::savedOrder(start_, lineId_, pageMode == kAdd, count_->doubleValue(), choice_,
                                           employee::signedInEmployeeId());
  if (const QString* refused = std::get_if<QString>(&result)) {
    Toast::show(*refused);
    co_return;
  }
  const WorkOrderEntity saved = std::get<WorkOrderEntity>(result);
  auto* p = presenterAs<BasePagePresenter>();
  if (!p) co_return;
  Json form = Json::object();
  form["id"] = saved.id.value_or(0);
  form["workorder"] = dumpJson(saved.toJson());
  saving_ = true;
  auto posting = p->pageRequest<Json>(endpoints::kOrderUpdate.url(), std::move(form));
  const auto r = co_await posting;
  // Must come before saving_ or any other member is touched, since the page may no longer exist
  // here.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared before the failure check, so the user can press save again after an error.
  saving_ = false;
  if (!r.ok()) co_return;
  item = saved;
  auto tip = pageTip(this, pageMode == kAdd ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
