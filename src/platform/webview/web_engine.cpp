#include "platform/webview/web_engine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QTimer>

#include "platform/modules/program_module.h"
#include "platform/webview/web_engine_module.h"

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

// The web view over one frame of the module; without the module it fails on initialize().
class EngineWebView : public WebView {
 public:
  explicit EngineWebView(WebEngineModule* module) : module_(module) {}

  QWidget* widget() override {
    make();
    return frame_ ? frame_->widget() : nullptr;
  }

  void initialize() override {
    make();
    QTimer::singleShot(0, this, [this] {
      if (!frame_) {
        Q_EMIT failed(QStringLiteral("网页组件缺失，无法打开网页（需要程序目录中的 %1）")
                          .arg(QStringLiteral(TALLORA_MODULE_WEBENGINE)));
        return;
      }
      initialized_ = true;
      Q_EMIT initialized();
    });
  }
  bool isInitialized() const override { return initialized_; }

  void setBackgroundColor(const QColor& color) override {
    make();
    if (frame_) frame_->setBackgroundColor(color);
  }

  // This client opens no pop-ups, whatever is asked.
  void setPopupsAllowed(bool) override {
    make();
    if (frame_) frame_->forbidPopups();
  }

  void loadUrl(const QString& url) override {
    make();
    if (frame_ && isWebAddress(url)) frame_->load(QUrl(url));
  }

  void executeScript(const QString& script) override {
    if (frame_) frame_->runScript(script);
  }

 private:
  void make() {
    if (frame_ || !module_) return;
    makeSharedContext();
    WebEngineEvents events;
    events.allowsNavigation = [](const QUrl& url) { return isWebAddress(url.toString()); };
    events.titleChanged = [this](const QString& t) { Q_EMIT titleChanged(t); };
    events.loadingChanged = [this](bool loading) { Q_EMIT loadingChanged(loading); };
    events.fullScreenChanged = [this](bool on) { Q_EMIT fullScreenChanged(on); };
    events.permissionAsked = [this](const QString& kind, std::function<void(Permission)> answer) {
      askPermission(kind, std::move(answer));
    };
    frame_ = module_->makeFrame(std::move(events));
  }

  WebEngineModule* module_;
  std::unique_ptr<WebEngineFrame> frame_;
  bool initialized_ = false;
};

}  // namespace

// Linked in, the engine made its shared GL context as the application object starts, as Qt
// does for Qt::AA_ShareOpenGLContexts: tens of milliseconds and of megabytes before the
// login window, for web pages most sessions never open. Both make it only when no shared
// context is installed yet, so one installed here, but made when the first web page opens,
// stands in for theirs; the attribute is still set before the application object, as the
// engine asks of a program that loads it later.
void prepareWebEngine() {
  if (g_sharedContext) return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  g_sharedContext = new QOpenGLContext;
  qt_gl_set_global_share_context(g_sharedContext);
  qAddPostRoutine(dropSharedContext);
}

std::unique_ptr<WebView> makeWebEngineView() { return makeWebEngineViewFrom(ProgramModule::folder()); }

std::unique_ptr<WebView> makeWebEngineViewFrom(const QString& dir) {
  return std::make_unique<EngineWebView>(
      ProgramModule::load<WebEngineModule>(QStringLiteral(TALLORA_MODULE_WEBENGINE), dir));
}

}  // namespace tallora
