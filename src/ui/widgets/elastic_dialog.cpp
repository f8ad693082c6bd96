#include "ui/widgets/elastic_dialog.h"

#include <QCloseEvent>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <qcoro/qcorosignal.h>

#include "ui/widgets/navigator.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcDialog, "tallora.ui.dialog")
constexpr int kTransitionMs = 100;
constexpr qreal kSlideFrom = 0.3;
const char* const kBackdrop = "elasticBackdrop";

std::optional<bool>& ownerPictureChoice() {
  static std::optional<bool> choice;
  return choice;
}

// X11 draws translucent windows black without a compositing manager; there the dialog
// draws its owner itself, darkened by the barrier, and takes the picture again whenever
// the owner repaints, so that a list filling in under the dialog shows its rows.
bool translucentWindows() {
  if (const auto& c = ownerPictureChoice()) return !*c;
  return QGuiApplication::platformName() != QLatin1String("xcb");
}
constexpr int kRetakeMs = 50;
}  // namespace

ElasticDialogRoute::ElasticDialogRoute(QWidget* hostWindow, QWidget* content,
                                       bool barrierDismissible, QColor barrierColor)
    : QDialog(hostWindow, Qt::Dialog | Qt::FramelessWindowHint),
      host_(hostWindow),
      content_(content),
      barrierDismissible_(barrierDismissible),
      barrier_(barrierColor) {
  if (translucentWindows()) setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  setWindowModality(Qt::WindowModal);
  setSizeGripEnabled(false);
  if (content_) content_->setParent(this);
  if (host_) host_->installEventFilter(this);
  followHost();
}

ElasticDialogRoute::~ElasticDialogRoute() {
  if (!closed_) {
    // Taken down with its window: awaiting code still gets its answer.
    closed_ = true;
    if (Navigator* nav = Navigator::of(host_)) nav->close(this);
    Q_EMIT closedWith(QVariant());
  }
}

void ElasticDialogRoute::setOwnerPicture(std::optional<bool> drawn) { ownerPictureChoice() = drawn; }

void ElasticDialogRoute::markBackdrop(QWidget* w) {
  if (w) w->setProperty(kBackdrop, true);
}

ElasticDialogRoute* ElasticDialogRoute::of(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* r = qobject_cast<const ElasticDialogRoute*>(p)) return const_cast<ElasticDialogRoute*>(r);
  }
  return nullptr;
}

void ElasticDialogRoute::followHost() {
  if (!host_) return;
  const QWidget* w = host_->window();
  setGeometry(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void ElasticDialogRoute::adoptBy(QWidget* host) {
  const bool wasVisible = isVisible();
  if (host_) host_->removeEventFilter(this);
  host_ = host;
  setParent(host, windowFlags());
  setWindowModality(Qt::WindowModal);
  if (host_) host_->installEventFilter(this);
  if (pictured_ && host_) {
    pictured_->removeEventFilter(this);
    pictured_ = host_->window();
    pictured_->installEventFilter(this);
    retakeOwnerPicture();
  }
  followHost();
  if (wasVisible) show();
}

void ElasticDialogRoute::placeContent() {
  if (!content_) return;
  content_->setGeometry(rect().translated(0, qRound(slide_ * height())));
}

void ElasticDialogRoute::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  placeContent();
}

bool ElasticDialogRoute::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == host_ && (ev->type() == QEvent::Move || ev->type() == QEvent::Resize)) followHost();
  if (obj == pictured_.data() && ev->type() == QEvent::UpdateRequest && !retakePending_ && !closed_) {
    retakePending_ = true;
    QPointer<ElasticDialogRoute> self(this);
    QTimer::singleShot(kRetakeMs, this, [self] {
      if (self) self->retakeOwnerPicture();
    });
  }
  return QDialog::eventFilter(obj, ev);
}

void ElasticDialogRoute::retakeOwnerPicture() {
  retakePending_ = false;
  if (closed_ || !pictured_) return;
  backdrop_ = pictured_->grab();
  update();
}

void ElasticDialogRoute::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (anim_) return;
  // The owner drawn by itself, not the screen: a menu closing as this opens is not in it.
  if (!translucentWindows() && host_) {
    pictured_ = host_->window();
    backdrop_ = pictured_->grab();
    pictured_->installEventFilter(this);
  }
  anim_ = new QVariantAnimation(this);
  anim_->setDuration(kTransitionMs);
  anim_->setStartValue(0.0);
  anim_->setEndValue(1.0);
  QEasingCurve elastic(QEasingCurve::OutElastic);
  elastic.setAmplitude(1.0);
  elastic.setPeriod(0.85);
  const QEasingCurve fade(QEasingCurve::OutCubic);
  // Platforms without window opacity (offscreen) only slide.
  static const bool canFade = !QGuiApplication::platformName().startsWith(QLatin1String("offscreen")) &&
                              QGuiApplication::platformName() != QLatin1String("minimal");
  auto apply = [this, elastic, fade](const QVariant& v) {
    const qreal t = v.toReal();
    slide_ = kSlideFrom * (1.0 - elastic.valueForProgress(t));
    if (canFade) setWindowOpacity(fade.valueForProgress(t));
    placeContent();
  };
  apply(0.0);
  connect(anim_, &QVariantAnimation::valueChanged, this, apply);
  anim_->start();
}

void ElasticDialogRoute::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!backdrop_.isNull()) {
    p.drawPixmap(rect(), backdrop_);
    p.fillRect(rect(), barrier_);
    return;
  }
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(rect(), barrier_);
}

void ElasticDialogRoute::mousePressEvent(QMouseEvent* e) {
  // Only a press on the barrier itself, or on a transparent frame of the content, counts
  // as a click outside.
  bool outside = true;
  for (QWidget* w = childAt(e->position().toPoint()); w && w != this; w = w->parentWidget()) {
    if (!w->property(kBackdrop).toBool()) {
      outside = false;
      break;
    }
  }
  e->accept();
  if (outside && barrierDismissible_) closeWith();
}

void ElasticDialogRoute::keyPressEvent(QKeyEvent* e) {
  // Escape belongs to the application's ESC chain and Enter to the dialog's own keys;
  // the stock dialog handling of both is left out.
  switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      e->ignore();
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}

void ElasticDialogRoute::reject() { closeWith(); }

void ElasticDialogRoute::closeEvent(QCloseEvent* e) {
  if (!finishing_) closeWith();
  e->accept();
}

void ElasticDialogRoute::closeWith(const QVariant& result) {
  if (closed_) return;
  Navigator* nav = Navigator::of(host_);
  if (nav && nav->contains(this)) {
    nav->close(this, result);  // the navigator calls finish() through the closer
    if (!closed_) finish(result);
  } else {
    finish(result);
  }
}

void ElasticDialogRoute::finish(const QVariant& result) {
  if (closed_) return;
  closed_ = true;
  finishing_ = true;
  result_ = result;
  if (anim_) anim_->stop();
  if (host_) host_->removeEventFilter(this);
  if (pictured_) pictured_->removeEventFilter(this);
  // Dialogs still open over this one (a toast after a save) stay, on this dialog's owner.
  for (auto* above : findChildren<ElasticDialogRoute*>(QString(), Qt::FindDirectChildrenOnly))
    if (!above->isClosed()) above->adoptBy(host_);
  QDialog::done(0);
  finishing_ = false;
  Q_EMIT closedWith(result);
  deleteLater();
}

QCoro::Task<QVariant> ElasticDialogRoute::result() {
  if (closed_) co_return result_;
  // The relay outlives the dialog (which is deleted once closed) until the waiter resumes.
  auto relay = std::make_unique<DialogResultRelay>();
  connect(this, &ElasticDialogRoute::closedWith, relay.get(), &DialogResultRelay::done);
  // Awaitables are named before co_await (g++ 12 mishandles temporaries there).
  auto closing = qCoro(relay.get(), &DialogResultRelay::done);
  const auto v = co_await closing;
  co_return v;
}

ElasticDialogRoute* showElasticDialog(QWidget* content, QWidget* context, bool barrierDismissible,
                                      const QVariant& routeSettings,
                                      std::function<void(const QVariant&)> onResult,
                                      QColor barrierColor) {
  Navigator* nav = Navigator::root();
  QWidget* host = nav && nav->window() ? nav->window()->window()
                                       : (context ? context->window() : nullptr);
  // A dialog over another dialog is owned by it: when it closes, the window system hands
  // the keyboard back to its owner, which must be the dialog under it, not the main window.
  if (nav) {
    const QList<QWidget*> open = nav->entries();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
      auto* below = qobject_cast<ElasticDialogRoute*>(*it);
      if (below && !below->isClosed() && below->isVisible()) {
        host = below;
        break;
      }
    }
  }
  if (!host) {
    qCWarning(lcDialog) << "no window to open a dialog over";
    delete content;
    return nullptr;
  }
  auto* route = new ElasticDialogRoute(host, content, barrierDismissible, barrierColor);
  route->setRouteSettings(routeSettings);
  if (onResult && context) {
    onResult = answerWhileAlive(context, std::move(onResult));
    closeWithAsker(route, context);
  }
  if (nav) {
    nav->registerEntry(
        route, Navigator::EntryKind::dialog,
        [](QWidget* w, const QVariant& result) {
          if (auto* d = qobject_cast<ElasticDialogRoute*>(w)) d->finish(result);
        },
        std::move(onResult));
  } else if (onResult) {
    QObject::connect(route, &ElasticDialogRoute::closedWith, route,
                     [cb = std::move(onResult)](const QVariant& v) {
                       if (v.isValid()) cb(v);
                     });
  }
  route->open();
  return route;
}

QWidget* askerOf(QWidget* context) {
  if (!context) return nullptr;
  Navigator* nav = Navigator::of(context);
  QWidget* entry = nav ? nav->entryOf(context) : nullptr;
  return entry ? entry : context;
}

ElasticDialogRoute* closeWithAsker(ElasticDialogRoute* route, QWidget* context) {
  QWidget* asker = askerOf(context);
  if (!route || !asker) return route;
  // Later, as the page may be going with its whole window.
  QObject::connect(asker, &QObject::destroyed, route, [route] {
    QTimer::singleShot(0, route, [route] {
      if (!route->isClosed()) route->closeWith();
    });
  });
  return route;
}

bool closeDialogOf(const QWidget* inside, const QVariant& result) {
  ElasticDialogRoute* r = ElasticDialogRoute::of(inside);
  if (!r || r->isClosed()) return false;
  r->closeWith(result);
  return true;
}

}  // namespace tallora
