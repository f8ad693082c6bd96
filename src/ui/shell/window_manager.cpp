#include "ui/shell/window_manager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/shell/key_options.h"
#include "ui/widgets/navigator.h"

namespace tallora {
namespace {
QPointer<WindowManager> g_current;

// The built-in logo, drawn: the product's initial on the theme's blue. Each size is drawn
// when it is first asked for: a bold font at six sizes costs the start-up milliseconds, and a
// platform without window icons asks for none.
class DrawnLogoEngine : public QIconEngine {
 public:
  void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int size = qMin(rect.width(), rect.height());
    const QRect square(rect.x() + (rect.width() - size) / 2, rect.y() + (rect.height() - size) / 2, size, size);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(square), size * 0.2, size * 0.2);
    p->fillPath(path, QColor(0xFF3F51B5));
    QFont f = p->font();
    f.setBold(true);
    f.setPixelSize(qMax(1, qRound(size * 0.66)));
    p->setFont(f);
    p->setPen(Qt::white);
    p->drawText(square, Qt::AlignCenter, QStringLiteral("T"));
    p->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : {16, 32, 48, 64, 128, 256}) sizes << QSize(size, size);
    return sizes;
  }

  QIconEngine* clone() const override { return new DrawnLogoEngine; }
};

QIcon drawnLogo() { return QIcon(new DrawnLogoEngine); }
}  // namespace

AppWindow::AppWindow(QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  host_ = new QStackedWidget(this);
  lay->addWidget(host_);
  navigator_ = new Navigator(this, host_);
  Navigator::setRoot(navigator_);
}

void AppWindow::closeEvent(QCloseEvent* e) {
  if (!destroying && preventClose) {
    e->ignore();
    Q_EMIT closeRequested();
    return;
  }
  e->accept();
}

WindowManager::WindowManager() : window_(new AppWindow()) {
  g_current = this;
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  connect(window_, &AppWindow::closeRequested, this, &WindowManager::closeRequested);
  exitAction_ = [] { QCoreApplication::quit(); };
}

WindowManager::~WindowManager() {
  delete window_.data();
  if (g_current == this) g_current = nullptr;
}

WindowManager* WindowManager::current() { return g_current; }

void WindowManager::setTitle(const QString& title) {
  if (window_) window_->setWindowTitle(title);
}

QString WindowManager::title() const { return window_ ? window_->windowTitle() : QString(); }

void WindowManager::setIcon(const QIcon& icon) {
  // The application's icon too: the about page draws it as its logo.
  QGuiApplication::setWindowIcon(icon);
  if (window_) window_->setWindowIcon(icon);
}

void WindowManager::setSize(QSize size) {
  if (window_) window_->resize(size.expandedTo(window_->minimumSize()));
}

void WindowManager::setMinimumSize(QSize size) {
  if (window_) window_->setMinimumSize(size);
}

void WindowManager::setFlag(Qt::WindowType flag, bool on) {
  if (!window_ || window_->windowFlags().testFlag(flag) == on) return;
  // Changing the flags hides a shown window; it comes back as it was.
  const bool shown = window_->isVisible();
  window_->setWindowFlag(Qt::CustomizeWindowHint, true);
  window_->setWindowFlag(Qt::WindowTitleHint, true);
  window_->setWindowFlag(Qt::WindowSystemMenuHint, true);
  window_->setWindowFlag(Qt::WindowCloseButtonHint, true);
  window_->setWindowFlag(flag, on);
  if (shown) {
    window_->show();
    // The new native window takes the keyboard back, or no control of it has focus.
    window_->activateWindow();
  }
}

void WindowManager::setMaximizable(bool on) { setFlag(Qt::WindowMaximizeButtonHint, on); }
void WindowManager::setMinimizable(bool on) { setFlag(Qt::WindowMinimizeButtonHint, on); }

bool WindowManager::isMaximizable() const {
  return window_ && (!window_->windowFlags().testFlag(Qt::CustomizeWindowHint) ||
                     window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

bool WindowManager::isMinimizable() const {
  return window_ && (!window_->windowFlags().testFlag(Qt::CustomizeWindowHint) ||
                     window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

void WindowManager::center() {
  if (!window_) return;
  QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect frame = window_->frameGeometry();
  frame.moveCenter(area.center());
  window_->move(frame.topLeft());
}

void WindowManager::show() {
  if (!window_) return;
  if (window_->isMinimized()) window_->showNormal();
  window_->show();
}

void WindowManager::setSkipTaskbar(bool skip) { setFlag(Qt::Tool, skip); }

void WindowManager::minimize() {
  if (window_) window_->showMinimized();
}

void WindowManager::restore() {
  if (window_) window_->showNormal();
}

bool WindowManager::isMinimized() const { return window_ && window_->isMinimized(); }

void WindowManager::focus() {
  if (!window_) return;
  window_->raise();
  window_->activateWindow();
}

void WindowManager::setPreventClose(bool on) {
  if (window_) window_->preventClose = on;
}

bool WindowManager::isPreventClose() const { return window_ && window_->preventClose; }

void WindowManager::destroy() {
  if (destroyed_ || !window_) return;
  destroyed_ = true;
  window_->destroying = true;
  window_->close();
  if (exitAction_) exitAction_();
}

void WindowManager::waitUntilReadyToShow(std::function<void()> fn) {
  if (!fn) return;
  if (ready_) {
    QTimer::singleShot(0, this, std::move(fn));
    return;
  }
  readyCallbacks_.append(std::move(fn));
}

void WindowManager::setReadyToShow() {
  if (ready_) return;
  ready_ = true;
  const auto callbacks = std::exchange(readyCallbacks_, {});
  for (const auto& fn : callbacks) fn();
}

QIcon WindowManager::appIcon() {
  const QString file = QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("assets/images/logo.png"));
  if (QFileInfo::exists(file)) {
    QIcon icon(file);
    if (!icon.isNull()) return icon;
  }
  return drawnLogo();
}

MyWindowListener::MyWindowListener(WindowManager* manager) : QObject(manager) {
  connect(manager, &WindowManager::closeRequested, this, &MyWindowListener::onWindowClose);
}

void MyWindowListener::onWindowClose() { KeyOptions::quitApplicationWithConfirm(); }

}  // namespace tallora
