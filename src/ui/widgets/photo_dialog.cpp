#include "ui/widgets/photo_dialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/widgets/activity_indicator.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/image_utils.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

constexpr int kDragTurn = 40;  // a sideways drag this long turns the page

// The resource of an asset text: inside the bundle only, no climbing out of the folder.
QString assetResource(const QString& image) {
  if (image.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return {};
  const QString path = QStringLiteral(":/") + image;
  return QFile::exists(path) ? path : QString();
}

}  // namespace

// ---- ZoomImage ----

ZoomImage::Source ZoomImage::sourceOf(const QString& image) {
  // The scheme test is case-sensitive: "HTTP://…" is no web address here.
  if (image.startsWith(QLatin1String("http://")) || image.startsWith(QLatin1String("https://")))
    return Source::web;
  if (image.startsWith(QLatin1String("assets/"))) return Source::asset;
  if (PickedFiles::isGranted(image)) return Source::file;
  return Source::refused;
}

ZoomImage::ZoomImage(const QString& image, QWidget* parent)
    : QWidget(parent), image_(image), source_(sourceOf(image)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Spoken::hide(this);
  ring_ = new ActivityIndicator(10, true, this);
  ring_->hide();
  switch (source_) {
    case Source::web: {
      loading_ = true;
      ring_->show();
      // The shared loader brings the image cache; it is only the fetcher here.
      auto* loader = new LoadImage(image_, -1, -1, false, this);
      loader->hide();
      connect(loader, &LoadImage::loaded, this, [this, loader](bool ok) {
        loading_ = false;
        ring_->hide();
        if (ok) setPicture(loader->box()->picture(), false);
        else setPicture(ImageUtils::getAssetImage(QStringLiteral("none")), true);
        loader->deleteLater();
        Q_EMIT loaded(ok);
      });
      break;
    }
    case Source::asset: {
      QPixmap pm;
      const QString res = assetResource(image_);
      if (!res.isEmpty() && pm.load(res)) setPicture(pm, false);
      else setPicture(ImageUtils::getAssetImage(QStringLiteral("none")), true);
      break;
    }
    case Source::file: {
      QPixmap pm;
      if (pm.load(image_)) setPicture(pm, false);
      else setPicture(ImageUtils::getAssetImage(QStringLiteral("none")), true);
      break;
    }
    case Source::refused:
      setPicture(ImageUtils::getAssetImage(QStringLiteral("none")), true);
      break;
  }
}

void ZoomImage::setPicture(const QPixmap& pm, bool placeholder) {
  picture_ = pm;
  placeholder_ = placeholder;
  update();
}

void ZoomImage::setScale(qreal s) {
  scale_ = qBound(1.0, s, 2.0);
  update();
}

void ZoomImage::resizeEvent(QResizeEvent*) {
  ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

void ZoomImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  if (placeholder_) fitted = QSizeF(picture_.size()).boundedTo(QSizeF(size()));
  const QSizeF shown = fitted * scale_;
  const QRectF target((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
                      shown.height());
  p.drawPixmap(target, picture_, QRectF(picture_.rect()));
}

// ---- ShowImageWidget ----

ShowImageWidget::ShowImageWidget(const QStringList& images, std::function<void(const QString&)> onTap,
                                 QWidget* parent)
    : QWidget(parent), images_(images), onTap_(std::move(onTap)) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(56);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(4, 0, 4, 0);
  auto* arrow = new LoadAssetImage(QStringLiteral("icons/arrow_back"), 24, 24);
  arrow->setColor(Qt::white);
  back_ = new SemanticsIcon(arrow, [this] { back(); }, QStringLiteral("返回"), QMargins(8, 8, 8, 8), bar);
  bl->addWidget(back_);
  title_ = new QLabel(bar);
  Spoken::plain(title_);
  QFont f = title_->font();
  f.setPixelSize(18);
  title_->setFont(f);
  title_->setAlignment(Qt::AlignCenter);
  QPalette pal = title_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  title_->setPalette(pal);
  bl->addWidget(title_, 1);
  // Balances the back arrow so that the title sits in the middle.
  bl->addSpacing(back_->sizeHint().width());
  lay->addWidget(bar);

  gallery_ = new QWidget(this);
  if (!images_.isEmpty()) {
    gallery_->setFocusPolicy(Qt::StrongFocus);
    gallery_->installEventFilter(this);
    auto* gl = new QVBoxLayout(gallery_);
    gl->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(gallery_);
    pages_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const QString& image : images_) pages_->addWidget(new ZoomImage(image));
    gl->addWidget(pages_);
  }
  lay->addWidget(gallery_, 1);
  refreshTitle();
  // The gallery takes the keys (turning, zooming, Enter); without pictures the back arrow.
  Toast::focus(images_.isEmpty() ? static_cast<QWidget*>(back_) : gallery_, true, 0);
}

ZoomImage* ShowImageWidget::page(int index) const {
  return pages_ ? qobject_cast<ZoomImage*>(pages_->widget(index)) : nullptr;
}

QString ShowImageWidget::titleText() const {
  const int shown = index_ + 1 > images_.size() ? 1 : index_ + 1;
  return QString::number(shown) + QLatin1Char('/') + QString::number(images_.size());
}

void ShowImageWidget::refreshTitle() {
  title_->setText(titleText());
  // The gallery is read as the picture's place in the row.
  Spoken::setLabel(gallery_, QStringLiteral("图片") + titleText());
}

void ShowImageWidget::setCurrentIndex(int index) {
  if (!pages_ || index < 0 || index >= images_.size() || index == index_) return;
  if (ZoomImage* old = page(index_)) old->setScale(1.0);
  index_ = index;
  pages_->setCurrentIndex(index);
  refreshTitle();
}

void ShowImageWidget::turn(int step) { setCurrentIndex(index_ + step); }

void ShowImageWidget::back() {
  if (closed_) return;
  closed_ = true;
  closeDialogOf(this);
}

void ShowImageWidget::tapPicture() {
  if (closed_ || images_.isEmpty()) return;
  closed_ = true;
  const QString shown = images_.value(index_);
  const auto onTap = onTap_;
  closeDialogOf(this);
  if (onTap) onTap(shown);
}

void ShowImageWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
}

bool ShowImageWidget::eventFilter(QObject* obj, QEvent* ev) {
  if (obj != gallery_) return QWidget::eventFilter(obj, ev);
  ZoomImage* current = page(index_);
  switch (ev->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(ev);
      switch (k->key()) {
        case Qt::Key_Left: turn(-1); return true;
        case Qt::Key_Right: turn(1); return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
          if (current) current->setScale(current->scale() + 0.25);
          return true;
        case Qt::Key_Minus:
          if (current) current->setScale(current->scale() - 0.25);
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          if (!k->isAutoRepeat()) tapPicture();
          return true;
        default: break;
      }
      break;
    }
    case QEvent::Wheel: {
      auto* w = static_cast<QWheelEvent*>(ev);
      const QPoint d = w->angleDelta();
      if (qAbs(d.x()) > qAbs(d.y())) turn(d.x() < 0 ? 1 : -1);
      else if (current && d.y() != 0) current->setScale(current->scale() + (d.y() > 0 ? 0.1 : -0.1));
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(ev);
      if (m->button() != Qt::LeftButton) break;
      pressed_ = true;
      dragged_ = false;
      pressAt_ = m->position().toPoint();
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(ev);
      if (!pressed_ || dragged_) break;
      const int dx = m->position().toPoint().x() - pressAt_.x();
      if (qAbs(dx) >= kDragTurn) {
        dragged_ = true;
        turn(dx < 0 ? 1 : -1);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(ev);
      if (m->button() != Qt::LeftButton || !pressed_) break;
      pressed_ = false;
      if (!dragged_ && (m->position().toPoint() - pressAt_).manhattanLength() < kDragTurn) tapPicture();
      return true;
    }
    default: break;
  }
  return QWidget::eventFilter(obj, ev);
}

}  // namespace tallora
