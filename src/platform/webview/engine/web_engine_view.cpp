#include "platform/webview/engine/web_engine_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

QT_BEGIN_NAMESPACE
// Qt's hooks for the context every GL context of the program shares with: exported by QtGui
// and reached this way by the web engine itself.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace tallora {
namespace {

// The shared context installed before the application object exists; made when the first
// web page opens.
QOpenGLContext* g_sharedContext = nullptr;
bool g_sharedContextTried = false;

void dropSharedContext() {
  if (qt_gl_global_share_context() == g_sharedContext) qt_gl_set_global_share_context(nullptr);
  delete g_sharedContext;
  g_sharedContext = nullptr;
}

// The engine draws in contexts that share with this one, so it must exist before the
// engine's first view.
void makeSharedContext() {
  if (!g_sharedContext || g_sharedContextTried) return;
  g_sharedContextTried = true;
  g_sharedContext->setScreen(QGuiApplication::primaryScreen());
  g_sharedContext->setFormat(QSurfaceFormat::defaultFormat());
  // Without OpenGL (no display, or a headless platform) the engine draws in software.
  g_sharedContext->create();
}

// A page that stays on web addresses and opens no windows of its own.
class GuardedPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return WebView::isWebAddress(url.toString());
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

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
  return QStringLiteral("unknown");
}

class WebEngineView : public WebView {
 public:
  ~WebEngineView() override {
    if (view_) delete view_.data();
  }

  QWidget* widget() override {
    make();
    return view_;
  }

  void initialize() override {
    make();
    QTimer::singleShot(0, this, [this] {
      initialized_ = true;
      Q_EMIT initialized();
    });
  }
  bool isInitialized() const override { return initialized_; }

  void setBackgroundColor(const QColor& color) override {
    make();
    page_->setBackgroundColor(color);
  }

  // This client opens no pop-ups, whatever is asked: documents may not open windows and
  // the page makes none.
  void setPopupsAllowed(bool) override {
    make();
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  }

  void loadUrl(const QString& url) override {
    make();
    if (isWebAddress(url)) view_->load(QUrl(url));
  }

  void executeScript(const QString& script) override {
    if (page_) page_->runJavaScript(script);
  }

 private:
  void make() {
    if (view_) return;
    makeSharedContext();
    view_ = new QWebEngineView();
    page_ = new GuardedPage(view_);
    view_->setPage(page_);
    view_->setAccessibleName(QStringLiteral("网页"));
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(page_, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { Q_EMIT loadingChanged(true); });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) { Q_EMIT loadingChanged(false); });
    connect(page_, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
      request.accept();
      Q_EMIT fullScreenChanged(request.toggleOn());
    });
    connect(page_, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
              QPointer<GuardedPage> page(page_);
              askPermission(featureName(feature), [page, origin, feature](Permission p) {
                if (!page) return;
                page->setFeaturePermission(origin, feature,
                                           p == Permission::allow  ? QWebEnginePage::PermissionGrantedByUser
                                           : p == Permission::deny ? QWebEnginePage::PermissionDeniedByUser
                                                                   : QWebEnginePage::PermissionUnknown);
              });
            });
  }

  QPointer<QWebEngineView> view_;
  QPointer<GuardedPage> page_;
  bool initialized_ = false;
};

}  // namespace

// Linked in, the engine makes its shared GL context as the application object starts, as Qt
// does for Qt::AA_ShareOpenGLContexts: tens of milliseconds and of megabytes before the
// login window, for web pages most sessions never open. Both make it only when no shared
// context is installed yet, so one installed here, but made when the first web page opens,
// stands in for theirs; the attribute is still set before the application object, as Qt asks.
void prepareWebEngine() {
  if (g_sharedContext) return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  g_sharedContext = new QOpenGLContext;
  qt_gl_set_global_share_context(g_sharedContext);
  qAddPostRoutine(dropSharedContext);
}

std::unique_ptr<WebView> makeWebEngineView() { return std::make_unique<WebEngineView>(); }

}  // namespace tallora
