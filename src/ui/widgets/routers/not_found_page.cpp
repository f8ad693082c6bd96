#include "ui/widgets/routers/not_found_page.h"

#include <QVBoxLayout>

#include "core/enums/functions.h"
#include "core/enums/key_code_function.h"
#include "core/enums/setting.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/state_layout.h"

namespace tallora {
namespace {

void fill(QWidget* page, const QString& title, QWidget* body, bool showBack = true) {
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  MyAppBar::Options bar;
  bar.title = title;
  bar.showBack = showBack;
  BaseScaffold::Options o;
  o.appBar = new MyAppBar(bar);
  lay->addWidget(new BaseScaffold(body, std::move(o)));
}

// The Chinese title of the function behind a route: the function catalogue's, else the
// function keys' or the phone tiles' (they name some routes the catalogue does not); empty
// when none names it. Route and class names are never shown to the user.
QString titleOf(const QString& route) {
  const QString path = Router::pathOf(route);
  const QStringList candidates{route, QStringLiteral("/") + path, path};
  const auto samePath = [&](const QString& other) { return Router::pathOf(other) == path; };
  for (const QString& candidate : candidates)
    if (const auto f = functionsFindByRoute(candidate)) return functionTitle(*f);
  for (KeyCodeFunction f : enumValues<KeyCodeFunction>())
    if (samePath(keyCodeFunctionRoute(f))) return enumTitle(f);
  for (PhoneMainDisplayEnum t : enumValues<PhoneMainDisplayEnum>())
    if (samePath(phoneMainDisplayRoute(t))) return enumTitle(t);
  return QString();
}

}  // namespace

NotFoundPage::NotFoundPage(QWidget* parent) : QWidget(parent) {
  fill(this, QStringLiteral("页面不存在"), new StateLayout(StateType::data, QStringLiteral("页面不存在")));
}

PendingRoutePage::PendingRoutePage(const QString& routeName, bool showBack, QWidget* parent)
    : QWidget(parent), route_(routeName), title_(titleOf(routeName)) {
  const QString building = QStringLiteral("页面建设中");
  fill(this, title_.isEmpty() ? building : title_,
       new StateLayout(StateType::data, title_.isEmpty() ? building : building + QStringLiteral("：") + title_),
       showBack);
}

RouteErrorPage::RouteErrorPage(const QString& routeName, QWidget* parent) : QWidget(parent) {
  fill(this, titleOf(routeName).isEmpty() ? QStringLiteral("页面加载失败") : titleOf(routeName),
       new StateLayout(StateType::message, QStringLiteral("页面加载失败")));
}

}  // namespace tallora
