#include "ui/shell/my_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTimer>
#include <QTranslator>

#include "core/audio/audio_player_utils.h"
#include "core/enums/functions.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/tts/tts_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/app_text.h"
#include "ui/framework/pending_hooks.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/reservation/reservation_main_page.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/routes.h"
#include "ui/shell/text_size_provider.h"
#include "ui/shell/ui_face.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/router_first_use.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

constexpr int kLogPiece = 512;
QtMessageHandler g_previousHandler = nullptr;

void pieceHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (type == QtDebugMsg || type == QtInfoMsg || msg.size() <= kLogPiece) {
    g_previousHandler(type, ctx, msg);
    return;
  }
  for (int i = 0; i < msg.size(); i += kLogPiece) g_previousHandler(type, ctx, msg.mid(i, kLogPiece));
}

// The forced tip dialog over the top page; completes when it has closed.
QCoro::Task<> forcedTipDialog(QString text) {
  auto shown = Utils::showTipDialogAwait(nullptr, text, true);
  co_await shown;
}

}  // namespace

LifecycleEventHandler::LifecycleEventHandler(std::function<void()> detachedCallback, QObject* parent)
    : QObject(parent), detached_(std::move(detachedCallback)) {
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this,
            [this] { didChangeAppLifecycleState(AppLifecycleState::detached); });
}

void LifecycleEventHandler::didChangeAppLifecycleState(AppLifecycleState state) {
  if (state != AppLifecycleState::detached || done_ || !detached_) return;
  done_ = true;
  try {
    detached_();
  } catch (...) {
    // The client is ending; nothing is left to tell.
  }
}

MyApp::MyApp() {
  configureLogging();
  initDio();
  // The login page already speaks in accessible mode, so the speech engine takes the saved
  // voice settings at start; not awaited, so the window shows first.
  QTimer::singleShot(0, [] { TTSUtils::instance().init(); });
  // The login page is made without the router: the routes are defined with the first navigation.
  defineRoutesOnFirstUse(&Routes::initRoutes);
}

Navigator* MyApp::navigatorKey() { return Navigator::root(); }
Navigator* MyApp::routeObserver() { return Navigator::root(); }

void MyApp::initDio() { tallora::initDio(); }

void MyApp::configureLogging() {
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  if (!g_previousHandler) g_previousHandler = qInstallMessageHandler(pieceHandler);
}

void MyApp::installShellHooks() {
  UiHooks& h = uiHooks();
  AppText::setTextScale() = [](int code) { TextSizeProvider::instance().setTextScale(code); };
  AppText::setTextBold() = [](bool bold) { TextSizeProvider::instance().setTextBold(bold); };
  h.pushAndClear = [](const QString& route) { NavigatorUtils::pushAndClear(nullptr, route); };
  h.hasOverlay = [] { return Navigator::root() != nullptr; };
  h.push = [](const QString& route, std::function<void()> onClosed) {
    return NavigatorUtils::push(nullptr, route, {}, std::move(onClosed)) != nullptr;
  };
  h.pushResult = [](const QString& route, std::any arguments,
                    std::function<void(const std::any&)> onResult) {
    NavigatorUtils::pushResult(
        nullptr, route,
        [done = std::move(onResult)](const QVariant& r) {
          if (done) done(r.canConvert<std::any>() ? r.value<std::any>() : std::any(r));
        },
        QVariant::fromValue(std::move(arguments)));
  };
  h.showForcedTipDialog = [](QString text) { return forcedTipDialog(std::move(text)); };
  h.showConfirmDialog = [](QString title, QString message) {
    return Utils::showConfirmDialogAwait(nullptr, std::move(title), std::move(message));
  };
  h.showReservationDialog = [](std::shared_ptr<ReservationPageKey> key, const ReservationEvent& event) {
    ReservationMainPage::showReminderDialog(std::move(key), event);
  };
  // Short messages that are only spoken go through the speech layer.
  Toast::setSpeaker([](const QString& text) { runDetached(TTSUtils::instance().speak(text), "toast speech"); });
  // The sign-in plays the silent clip before it speaks the store's name.
  pendingHooks().playEmpty = [] { runDetached(AudioPlayerUtils::getInstance().playEmpty(), "silent clip"); };
  ScaffoldHelp& help = BaseScaffold::help();
  if (!help.findFunction)
    help.findFunction = [](const QString& route) -> std::optional<QString> {
      if (const auto f = functionsFindByRoute(route)) return enumNameQ(*f);
      return std::nullopt;
    };
  // The help document start-up loaded: the first function item whose id is the name.
  if (!help.findHelpItem)
    help.findHelpItem = [](const QString& name) -> std::optional<ScaffoldHelp::Item> {
      const auto& document = GlobalInfo::useInstructions;
      if (!document || !document->functions || !document->functions->item) return std::nullopt;
      for (const UseInstructionsFunctionsItem& item : *document->functions->item)
        if (item.id.value_or(QString()) == name)
          return ScaffoldHelp::Item{item.title.value_or(QString()), item.text.value_or(QString())};
      return std::nullopt;
    };
  if (!help.openContentPage)
    help.openContentPage = [](QWidget* context, const QString& title, const QString& text, double widthSize) {
      NavigatorUtils::goContentPage(context, title, text, widthSize);
    };
}

void MyApp::build(WindowManager& windowManager) {
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  static QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTranslator);
  ThemeProvider::instance().rebuild();
  // Before the text scale, which scales the face's own font.
  applyChineseUiFace();
  TextSizeProvider::instance().apply();
  if (Navigator* nav = windowManager.window() ? windowManager.window()->navigator() : nullptr)
    nav->setRootPage(new LoginPage(LoginRoute{}));
  windowManager.setReadyToShow();
}

}  // namespace tallora
