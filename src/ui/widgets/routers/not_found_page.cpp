#include "ui/widgets/routers/not_found_page.h"

#include <QVBoxLayout>

#include "core/enums/functions.h"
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

// The catalogue's title of the function behind a route, else the route's path.
QString titleOf(const QString& route) {
  const QString path = Router::pathOf(route);
  for (const QString& candidate : QStringList{route, QStringLiteral("/") + path, path}) {
    if (const auto f = functionsFindByRoute(candidate)) return functionTitle(*f);
  }
  return path;
}

}  // namespace

NotFoundPage::NotFoundPage(QWidget* parent) : QWidget(parent) {
  fill(this, QStringLiteral("页面不存在"), new StateLayout(StateType::data, QStringLiteral("页面不存在")));
}

PendingRoutePage::PendingRoutePage(const QString& routeName, bool showBack, QWidget* parent)
    : QWidget(parent), route_(routeName), title_(titleOf(routeName)) {
  fill(this, title_,
       new StateLayout(StateType::data, QStringLiteral("页面建设中：%1").arg(title_)),
       showBack);
}

RouteErrorPage::RouteErrorPage(const QString& routeName, QWidget* parent) : QWidget(parent) {
  fill(this, titleOf(routeName), new StateLayout(StateType::message, QStringLiteral("页面加载失败")));
}

}  // namespace tallora
