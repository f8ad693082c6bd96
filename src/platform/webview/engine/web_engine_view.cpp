// The web engine module: the view over QtWebEngine, loaded by the program when the first web
// page opens (platform/webview/web_engine.cpp) and by the one test that starts the engine's
// processes (tests/webengine/).

#include <QObject>
#include <QPointer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/webview/web_engine_module.h"

namespace tallora {
namespace {

// A page that stays on the addresses the program allows and opens no windows of its own.
class GuardedPage : public QWebEnginePage {
 public:
  // The parent owns the page. An empty `allows` is accepted here and refuses every address later.
  GuardedPage(std::function<bool(const QUrl&)> allows, QObject* parent)
      : QWebEnginePage(parent), allows_(std::move(allows)) {}

 protected:
  // The type of navigation and the main-frame flag are ignored, so embedded frames pass the same
  // test as the document itself.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return allows_ && allows_(url); }
  // With no page returned, the engine has nowhere to put a new window, whatever the
  // JavascriptCanOpenWindows setting says.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  std::function<bool(const QUrl&)> allows_;
};

// Turns the engine's enum into the text permissionAsked carries. A combined kind is one string
// with its parts joined by a comma: MediaAudioVideoCapture gives "camera, microphone".
QString featureName(QWebEnginePage::Feature f) {
  switch (f) {
    case QWebEnginePage::Geolocation: return QStringLiteral("geolocation");
    case QWebEnginePage::MediaAudioCapture: return QStringLiteral("microphone");
    case QWebEnginePage::MediaVideoCapture: return QStringLiteral("camera");
    case QWebEnginePage::MediaAudioVideoCapture: return QStringLiteral("camera, microphone");
    case QWebEnginePage::MouseLock: return QStringLiteral("pointerLock");
    case QWebEnginePage::DesktopVideoCapture: return QStringLiteral("screen");
    case QWebEnginePage::DesktopAudioVideoCapture: return QStringLiteral("screen, audio");
    case QWebEnginePage::Notifications: return QStringLiteral("notifications");
  }
  // Reached by a value without a case above. As the switch has no default, a compiler can still
  // warn about a missing enumerator.
  return QStringLiteral("unknown");
}

class EngineFrame : public WebEngineFrame {
 public:
  // The order matters: the callbacks move into events_ first, the page then copies
  // allowsNavigation from there (the parameter is already emptied), and the view must exist to be
  // the page's parent.
  explicit EngineFrame(WebEngineEvents events) : events_(std::move(events)) {
    view_ = new QWebEngineView();
    page_ = new GuardedPage(events_.allowsNavigation, view_);
    view_->setPage(page_);
    view_->setAccessibleName(QStringLiteral("网页"));
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The lambdas capture the bare frame, so view_ is the context object: deleting it disconnects
    // them. Each callback may be empty and is tested before the call.
    QObject::connect(page_, &QWebEnginePage::titleChanged, view_, [this](const QString& t) {
      if (events_.titleChanged) events_.titleChanged(t);
    });
    QObject::connect(page_, &QWebEnginePage::loadStarted, view_, [this] {
      if (events_.loadingChanged) events_.loadingChanged(true);
    });
    // The success flag is dropped: a failed load ends the loading state just as a good one does.
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool) {
      if (events_.loadingChanged) events_.loadingChanged(false);
    });
    QObject::connect(page_, &QWebEnginePage::fullScreenRequested, view_, [this](QWebEngineFullScreenRequest request) {
      // Leaving full screen is a request too, so both directions are accepted and toggleOn() tells
      // them apart.
      request.accept();
      if (events_.fullScreenChanged) events_.fullScreenChanged(request.toggleOn());
    });
    QObject::connect(page_, &QWebEnginePage::featurePermissionRequested, view_,
                     [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                       // The answer may come long after this handler returns, so it holds a
                       // guarded pointer and copies, not the frame; once the page is deleted,
                       // answering does nothing.
                       QPointer<GuardedPage> page(page_);
                       // `none` is passed on as PermissionUnknown, which is not recorded as a
                       // refusal by the user.
                       auto answer = [page, origin, feature](WebView::Permission p) {
                         if (!page) return;
                         page->setFeaturePermission(origin, feature,
                                                    p == WebView::Permission::allow ? QWebEnginePage::PermissionGrantedByUser
                                                    : p == WebView::Permission::deny
                                                        ? QWebEnginePage::PermissionDeniedByUser
                                                        : QWebEnginePage::PermissionUnknown);
                       };
                       // With nobody to ask, the request is answered at once rather than left
                       // pending.
                       if (events_.permissionAsked)
                         events_.permissionAsked(featureName(feature), std::move(answer));
                       else
                         answer(WebView::Permission::none);
                     });
  }
  // The view's connections end with it: no event reaches a frame that is gone.
  ~EngineFrame() override {
    // A parent widget may have deleted the view already; the QPointer is then null, which prevents
    // a second delete. The page goes with the view as its child.
    if (view_) delete view_.data();
  }

  QWidget* widget() override { return view_; }
  void setBackgroundColor(const QColor& color) override { page_->setBackgroundColor(color); }
  void forbidPopups() override {
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  }
  void load(const QUrl& url) override { view_->load(url); }
  void runScript(const QString& script) override { page_->runJavaScript(script); }

 private:
  WebEngineEvents events_;
  QPointer<QWebEngineView> view_;
  QPointer<GuardedPage> page_;
};

class EngineModule : public QObject, public WebEngineModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_WEB_ENGINE_MODULE_IID)
  Q_INTERFACES(tallora::WebEngineModule)

 public:
  // Each call builds a separate frame that the caller owns; the callbacks must stay usable for as
  // long as it lives.
  std::unique_ptr<WebEngineFrame> makeFrame(WebEngineEvents events) override {
    return std::make_unique<EngineFrame>(std::move(events));
  }
};

}  // namespace
}  // namespace tallora

#include "web_engine_view.moc"
