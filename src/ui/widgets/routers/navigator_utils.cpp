#include "core/endpoints/account/auth_endpoints.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/large_window.h"

#include <QLoggingCategory>
#include <QUrl>
#include <memory>
#include <qcoro/qcorosignal.h>

#include "core/entity/page_arguments.h"
#include "core/net/dio_utils.h"
#include "core/utils/device_utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/router.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcNavUtils, "tallora.ui.navigation")

constexpr double kDefaultWidthSize = 1.5;

Navigator* navigatorFor(QWidget* context) {
  Navigator* nav = Navigator::of(context);
  if (!nav) qCWarning(lcNavUtils) << "no navigator to open a route on";
  return nav;
}

bool largeWindow(Navigator* nav) {
  return nav->window() && Device::isTablet(nav->window()->size());
}

// Runs `fn` once, when `entry` has left the navigator's stack.
void whenClosed(Navigator* nav, QWidget* entry, std::function<void()> fn) {
  if (!fn || !entry) return;
  auto conn = std::make_shared<QMetaObject::Connection>();
  *conn = QObject::connect(nav, &Navigator::entryRemoved, nav,
                           [entry, conn, fn = std::move(fn)](QWidget* removed, QWidget*) {
                             if (removed != entry) return;
                             QObject::disconnect(*conn);
                             fn();
                           });
}

QWidget* pushPage(Navigator* nav, QWidget* context, const QString& name, const QVariant& arguments,
                  Navigator::ResultCallback onResult) {
  QWidget* page = Router::shared().buildPage(name, context, arguments);
  if (!page) return nullptr;  // the route refused itself
  nav->pushPage(page, std::move(onResult));
  nav->setRouteName(page, name);
  return page;
}

// The result action's failures go to the debug console only.
Navigator::ResultCallback guarded(NavigatorUtils::ResultAction action) {
  if (!action) return {};
  return [action = std::move(action)](const QVariant& v) {
    if (!v.isValid()) return;
    try {
      action(v);
    } catch (const std::exception& e) {
      qCDebug(lcNavUtils) << "result action failed:" << e.what();
    } catch (...) {
      qCDebug(lcNavUtils) << "result action failed";
    }
  };
}

}  // namespace

DialogPageBox::DialogPageBox(QWidget* page, QSizeF box, const QString& routeName, QWidget* parent)
    : QWidget(parent), page_(page), size_(box) {
  setAttribute(Qt::WA_TranslucentBackground);
  BaseScaffold::Options o;
  o.backgroundColor = Qt::transparent;
  o.routeName = routeName;
  box_ = new BaseScaffold(page, std::move(o), this);
  box_->setObjectName(QStringLiteral("dialogPageBox"));
}

void DialogPageBox::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Never larger than the window it opened over.
  const int w = qMin(qRound(size_.width()), width());
  const int h = qMin(qRound(size_.height()), height());
  box_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

QSizeF NavigatorUtils::dialogBoxSize(QSize window, std::optional<double> widthSize) {
  const double factor = widthSize.value_or(kDefaultWidthSize);
  // 0 (or a factor that makes no sense) leaves the width unbounded: the whole window.
  const double w = factor > 0 ? window.width() / factor : window.width();
  return QSizeF(w, qMax(0, window.height() - 100));
}

namespace {

// Opens the route; `onClosed` runs when the entry has closed, whoever is left.
QWidget* pushEntry(QWidget* context, const QString& name, const PushOptions& options,
                   std::function<void()> onClosed) {
  Navigator* nav = navigatorFor(context);
  if (!nav) return nullptr;
  QWidget* entry = nullptr;
  if (!options.whole && largeWindow(nav))
    entry = NavigatorUtils::pushDialog(context, name, options.arguments, options.widthSize);
  else
    entry = pushPage(nav, context, name, options.arguments, {});
  whenClosed(nav, entry, std::move(onClosed));
  return entry;
}

}  // namespace

QWidget* NavigatorUtils::push(QWidget* context, const QString& name, const PushOptions& options,
                              std::function<void()> onClosed) {
  // A page gone meanwhile is told nothing, so the caller's callback captures `this` unguarded.
  return pushEntry(context, name, options, answerWhileAlive(context, std::move(onClosed)));
}

QCoro::Task<> NavigatorUtils::pushAndWait(QWidget* context, QString name, PushOptions options) {
  // The relay lives until the waiter resumes, whatever happens to the entry or the asker.
  auto relay = std::make_unique<DialogResultRelay>();
  DialogResultRelay* r = relay.get();
  QWidget* entry = pushEntry(context, name, options, [r] { Q_EMIT r->done(QVariant()); });
  if (!entry) co_return;
  auto closing = qCoro(r, &DialogResultRelay::done);
  co_await closing;
}

QWidget* NavigatorUtils::pushDialog(QWidget* context, const QString& name, const QVariant& arguments,
                                    std::optional<double> widthSize, ResultAction onResult) {
  Navigator* nav = navigatorFor(context);
  if (!nav || !nav->window()) return nullptr;
  const QSizeF box = dialogBoxSize(nav->window()->size(), widthSize);
  QWidget* page = Router::shared().buildPage(name, context, arguments);
  if (!page) return nullptr;  // the route refused itself
  auto* content = new DialogPageBox(page, box, name);
  ElasticDialogRoute* route =
      showElasticDialog(content, context, false, arguments, guarded(std::move(onResult)));
  if (route) nav->setRouteName(route, name);
  return route;
}

void NavigatorUtils::pushResult(QWidget* context, const QString& name, ResultAction onResult,
                                const QVariant& arguments) {
  Navigator* nav = navigatorFor(context);
  if (!nav) return;
  if (largeWindow(nav)) {
    pushResultDialog(context, name, std::move(onResult), arguments);
    return;
  }
  pushPage(nav, context, name, arguments, answerWhileAlive(context, guarded(std::move(onResult))));
}

void NavigatorUtils::pushResultDialog(QWidget* context, const QString& name, ResultAction onResult,
                                      const QVariant& arguments) {
  pushDialog(context, name, arguments, std::nullopt, std::move(onResult));
}

void NavigatorUtils::pushAndClear(QWidget* context, const QString& name) {
  Navigator* nav = navigatorFor(context);
  if (!nav) return;
  if (QWidget* page = Router::shared().buildPage(name, context)) nav->setRootPage(page);
}

bool onLargeWindow(QWidget* context) {
  Navigator* nav = context ? Navigator::of(context) : nullptr;
  if (!nav) nav = Navigator::root();
  return nav && largeWindow(nav);
}

void NavigatorUtils::goBack(QWidget* context) { closeLayers(context, 1); }

void NavigatorUtils::goBackWithParams(QWidget* context, const QVariant& result) {
  Navigator* nav = Navigator::of(context);
  if (!nav) return;
  QWidget* entry = context ? nav->entryOf(context) : nav->top();
  if (entry) nav->close(entry, result);
}

void NavigatorUtils::goBackWithLayer(QWidget* context, int n) {
  if (n < 0) return;
  closeLayers(context, n == 0 ? 1 : n);
}

void NavigatorUtils::goBackWithMoreLayer(QWidget* context, int n) {
  if (n > 0) closeLayers(context, n);
}

void NavigatorUtils::closeLayers(QWidget* context, int count) {
  Navigator* nav = Navigator::of(context);
  if (!nav) return;
  // From the context's own entry downwards; the root page never closes.
  const QList<QWidget*> entries = nav->entries();
  QWidget* start = context ? nav->entryOf(context) : nav->top();
  int i = start ? static_cast<int>(entries.indexOf(start)) : -1;
  for (; count > 0 && i >= 0; --count, --i) {
    if (!nav->close(entries[i])) break;
  }
}

QString NavigatorUtils::webPageUrl() {
  const QByteArray env = qgetenv("TALLORA_WEB_PAGE_URL");
  if (!env.trimmed().isEmpty()) return QString::fromUtf8(env.trimmed());
  return QUrl(accountServerSetting(false)).resolved(QUrl(endpoints::account::kAdminLogin.url())).toString();
}

void NavigatorUtils::goInputTextPage(QWidget* context, const QString& title, const QString& hintText,
                                     const QString& content, ResultAction action,
                                     std::optional<int> max) {
  InputTextPageArgumentsData a;
  a.title = title;
  a.content = content;
  a.hintText = hintText;
  a.maxLength = max.value_or(0);
  a.action = 0;
  pushResult(context, QStringLiteral("/inputTextPage"), std::move(action), QVariant::fromValue(a));
}

void NavigatorUtils::goInputTextActionPage(QWidget* context, int code, const QString& title,
                                           const QString& hintText, const QString& content,
                                           ResultAction action, int maxLength) {
  InputTextPageArgumentsData a;
  a.title = title;
  a.content = content;
  a.hintText = hintText;
  a.maxLength = maxLength;
  a.action = code;
  pushResult(context, QStringLiteral("/InputTextAction"), std::move(action), QVariant::fromValue(a));
}

void NavigatorUtils::goContentPage(QWidget* context, const QString& title, const QString& content,
                                   double widthSize) {
  InputTextPageArgumentsData a;
  a.title = title;
  a.content = content;
  a.maxLength = 0;
  a.action = 0;
  PushOptions o;
  o.arguments = QVariant::fromValue(a);
  o.widthSize = widthSize;
  push(context, QStringLiteral("/contentPage"), o);
}

}  // namespace tallora
