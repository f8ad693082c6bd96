#include "ui/pages/common_view/input_text_page.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/framework/base_presenter.h"
#include "core/enums/others.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The page: app bar with its action over the body, with the spacing of the input pages.
// Gives the action's button.
MyButton* buildScaffold(QWidget* page, const QString& title, const QString& action, std::function<void()> onAction,
                        QWidget* content) {
  MyAppBar::Options bar;
  bar.title = title;
  bar.actionName = action;
  bar.onPressed = std::move(onAction);
  auto* body = new QWidget();
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(16, 21, 16, 16);
  bl->addWidget(content);
  bl->addStretch(1);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  return so.appBar->actionButton();
}

SemanticsTextField* textField(const InputTextPageArgumentsData& a, const QString& text,
                              std::function<void(const QString&)> onChange) {
  SemanticsTextField::Options o;
  o.content = text;
  o.maxLines = 5;
  o.onChange = std::move(onChange);
  return new SemanticsTextField(a.hintText.value_or(QString()), std::nullopt, static_cast<int>(a.maxLength), true,
                                true, a.title, o);
}

}  // namespace

// ---- InputTextPage ----

InputTextPage::InputTextPage(const InputTextRoute& route, QWidget* parent)
    : BasePage(parent), text_(route.args.content.value_or(QString())) {
  const InputTextPageArgumentsData& args = route.args;
  field_ = textField(args, text_, [this](const QString& t) { text_ = t; });
  action_ = buildScaffold(this, args.title, StringEx::withCtrlS(QStringLiteral("完成")), [this] { done(); }, field_);
}

void InputTextPage::done() {
  text_ = field_->controller()->text();
  NavigatorUtils::goBackWithParams(this, text_);
}

// ---- InputTextActionPage ----

InputTextActionPage::InputTextActionPage(InputTextActionRoute route, QWidget* parent)
    : BasePage(parent),
      args_(route.args),
      action_(static_cast<int>(route.args.action)),
      text_(route.args.content.value_or(QString())) {
  const InputTextPageArgumentsData& args = args_;
  body_ = new QStackedWidget();
  if (viewing()) {
    viewer_ = new FocusText(text_);
    viewer_->setStyle(14);
    viewer_->setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    viewer_->setPadding(10);
    viewer_->setMinimumHeight(140);
    viewer_->setFocusPolicy(Qt::StrongFocus);
    viewer_->setStyleSheet(QStringLiteral("border: 1px solid #B2C1B4;"));
    viewer_->setAccessibleDescription(args.title);
    body_->addWidget(viewer_);
  } else {
    field_ = makeField();
    body_->addWidget(field_);
  }
  button_ = buildScaffold(this, args.title, viewing() ? QStringLiteral("菜单") : QStringLiteral("完成"),
                          [this] { onAction(); }, body_);
}

SemanticsTextField* InputTextActionPage::makeField() {
  return textField(args_, text_, [this](const QString& t) { text_ = t; });
}

void InputTextActionPage::onAction() {
  if (!viewing()) {
    complete();
    return;
  }
  ListSelectOptions o;
  o.search = false;
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("操作菜单"),
      {[] {
         ObjectItemEntity r(std::nullopt, QStringLiteral("编辑"));
         r.entity = qint64(0);
         return r;
       }(),
       [] {
         ObjectItemEntity r(std::nullopt, QStringLiteral("删除"));
         r.entity = qint64(1);
         return r;
       }()},
      [this](std::optional<qint64> v) {
        if (!v) return;
        if (*v == 0)
          startEditing();
        else if (*v == 1)
          whileOpen(this, askDelete());
      },
      std::move(o));
}

void InputTextActionPage::startEditing() {
  if (!viewing()) return;
  if (field_) text_ = field_->controller()->text();
  action_ = 1;
  field_ = makeField();
  body_->addWidget(field_);
  body_->setCurrentWidget(field_);
  button_->setText(QStringLiteral("完成"));
  field_->field()->setFocus();
}

QCoro::Task<> InputTextActionPage::askDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion(args_.title));
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

void InputTextActionPage::complete() {
  if (field_) text_ = field_->controller()->text();
  // Spaces are content; a text of nothing but line breaks is not.
  const bool hasContent = std::any_of(text_.cbegin(), text_.cend(), [](QChar c) { return c != QLatin1Char('\n') && c != QLatin1Char('\r'); });
  if (!hasContent) {
    Toast::show(QStringLiteral("内容不能为空！"));
    return;
  }
  NavigatorUtils::goBackWithParams(this, text_);
}

}  // namespace tallora
