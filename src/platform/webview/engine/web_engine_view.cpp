#include "platform/webview/engine/web_engine_view.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace tallora {
namespace {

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

void prepareWebEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

std::unique_ptr<WebView> makeWebEngineView() { return std::make_unique<WebEngineView>(); }

}  // namespace tallora
