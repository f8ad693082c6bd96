#include "ui/pages/account/application_store_edit_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/endpoints/staff_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/global/ui_hooks.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

ApplicationStoreEditPage::ApplicationStoreEditPage(ApplicationStoreEditRoute route, QWidget* parent)
    : bind_(std::move(route.bind)) {
  setParent(parent);
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
}

void ApplicationStoreEditPage::initState() {
  BaseUpdateChangeState::initState();
  const auto c = [this](const char* key, const char* title, int max, KeyboardType kb) {
    TextEditOptions o;
    o.maxLength = max;
    o.keyboardType = kb;
    return new TextEditController(QString::fromLatin1(key), QString::fromUtf8(title), o, this);
  };
  initControllerMap({
      c("name", "姓名", 10, KeyboardType::text),
      c("tel", "电话号码", 18, KeyboardType::number),
      c("identity", "身份证号", 25, KeyboardType::text),
      c("address", "家庭地址", 30, KeyboardType::text),
  });
  build();
}

void ApplicationStoreEditPage::build() {
  auto* column = new QWidget();
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 16);
  col->setSpacing(0);
  const auto textRow = [&](const char* key) {
    auto* row = new TextFieldItem(controller(QString::fromLatin1(key)), TextFieldItem::Options{});
    row->setObjectName(QString::fromLatin1(key));
    col->addWidget(row);
  };
  textRow("name");
  textRow("tel");
  textRow("identity");
  genderRow_ = new ClickItem(QStringLiteral("性别"), enumTitle(gender_), [this] { selectGender(); });
  col->addWidget(genderRow_);
  textRow("address");
  remarkRow_ = new ClickMultipleItem(QStringLiteral("验证信息"), QString(), [this] {
    NavigatorUtils::goInputTextPage(this, QStringLiteral("验证信息"), QStringLiteral("请填写验证信息"), remark_,
                                    [this](const QVariant& r) {
                                      if (r.isValid()) setRemark(r.toString());
                                    });
  });
  col->addWidget(remarkRow_);
  col->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(column);
  auto* lay = static_cast<QVBoxLayout*>(layout());
  lay->addWidget(makeAppBar(QStringLiteral("入店申请")));
  lay->addWidget(scroll, 1);
}

ClickItem* ApplicationStoreEditPage::genderRow() const { return genderRow_.data(); }
ClickMultipleItem* ApplicationStoreEditPage::remarkRow() const { return remarkRow_.data(); }

void ApplicationStoreEditPage::setGender(Gender g) {
  gender_ = g;
  if (genderRow_) genderRow_->setContent(enumTitle(g));
}

void ApplicationStoreEditPage::setRemark(const QString& text) {
  remark_ = text;
  if (remarkRow_) remarkRow_->setSubTitle(text);
}

void ApplicationStoreEditPage::selectGender() {
  DialogSelectUtils::showGenderSelectDialog(this, [this](std::optional<Gender> g) {
    if (g) setGender(*g);
  });
}

Json ApplicationStoreEditPage::applicationForm() const {
  ApplicationEntity a;
  a.storeId = bind_.storeId;
  a.name = controller(QStringLiteral("name"))->getText();
  a.tel = controller(QStringLiteral("tel"))->getText();
  a.identity = controller(QStringLiteral("identity"))->getText();
  a.gender = gender_;
  a.address = controller(QStringLiteral("address"))->getText();
  a.remark = remark_;
  Json form = Json::object();
  form["storeid"] = bind_.storeId.value_or(0);
  form["applicant"] = a.toJson().dump();
  return form;
}

void ApplicationStoreEditPage::onSaveOrUpdate() {
  if (controller(QStringLiteral("name"))->getText().isEmpty()) {
    hooks::toastShow(QStringLiteral("请输入姓名"));
    return;
  }
  if (controller(QStringLiteral("tel"))->getText().isEmpty()) {
    hooks::toastShow(QStringLiteral("请输入电话号码"));
    return;
  }
  whileOpen(this, send());
}

QCoro::Task<> ApplicationStoreEditPage::send() {
  QPointer<ApplicationStoreEditPage> self(this);
  const QString text =
      QStringLiteral("确定要申请加入") + bind_.storeName.value_or(QString()) + QStringLiteral("吗？");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), text);
  if (!co_await asking) co_return;
  auto sending = pageRequest<Json>(endpoints::kApplicantCreate.url(), applicationForm());
  const NetResult<BaseEntity<Json>> r = co_await sending;
  if (!r.ok()) co_return;
  auto tip = hooks::showTipDialog(QStringLiteral("申请成功"));
  co_await tip;
  if (self) NavigatorUtils::pushAndClear(self, routeText(LoginRoute{.firstAutoLogin = true}));
}

}  // namespace tallora
