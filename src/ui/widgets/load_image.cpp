/*
 * Shows pictures from assets, local files and the web. A base box holds one pixmap and does all
 * scaling, tinting and painting; the asset variant adds a tint that follows the theme. The loading
 * widget picks one of these boxes in its constructor according to the address and passes later
 * settings on to it. A web picture starts as the placeholder and is replaced once the reply has
 * arrived and decoded; its requests go through one shared network manager with a disk cache.
 */
#include "ui/widgets/load_image.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "ui/widgets/image_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

// Created on first use and owned by the application object. The QPointer turns null when that
// object deletes it, so a later call builds a new manager instead of using a dangling pointer.
QNetworkAccessManager* imageNetwork() {
  static QPointer<QNetworkAccessManager> nam;
  if (!nam) {
    nam = new QNetworkAccessManager(QCoreApplication::instance());
    auto* cache = new QNetworkDiskCache(nam);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/images"));
    nam->setCache(cache);
  }
  return nam;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { Spoken::hide(this); }

// A negative side is left free and follows the picture through sizeHint(); zero is a real size and
// is fixed.
void PictureBox::setBoxSize(int width, int height) {
  w_ = width;
  h_ = height;
  if (w_ >= 0) setFixedWidth(w_);
  if (h_ >= 0) setFixedHeight(h_);
  updateGeometry();
}

void PictureBox::setFit(BoxFit fit) {
  fit_ = fit;
  update();
}

void PictureBox::setTint(const QColor& c) {
  tint_ = c;
  update();
}

void PictureBox::setPicture(const QPixmap& pm) {
  picture_ = pm;
  // With a free side the size hint depends on the picture, so the layout has to ask again.
  updateGeometry();
  update();
}

// Uses device-independent sizes: a pixmap 200 pixels wide with a ratio of 2 counts as 100. With
// width -1 and height 24, a 48 × 48 picture gives 48 × 24.
QSize PictureBox::sizeHint() const {
  const QSize own = picture_.isNull() ? QSize(0, 0) : picture_.deviceIndependentSize().toSize();
  return {w_ >= 0 ? w_ : own.width(), h_ >= 0 ? h_ : own.height()};
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF box = size();
  QSizeF src = picture_.deviceIndependentSize();
  QSizeF target;
  // For a 100 × 50 picture in a 50 × 50 box, contain and scaleDown give 50 × 25, cover keeps 100 ×
  // 50 and fill stretches to 50 × 50. Only scaleDown leaves a picture smaller than the box at its
  // own size.
  switch (fit_) {
    case BoxFit::fill: target = box; break;
    case BoxFit::contain: target = src.scaled(box, Qt::KeepAspectRatio); break;
    case BoxFit::cover: target = src.scaled(box, Qt::KeepAspectRatioByExpanding); break;
    case BoxFit::scaleDown:
      target = (src.width() > box.width() || src.height() > box.height())
                   ? src.scaled(box, Qt::KeepAspectRatio)
                   : src;
      break;
  }
  // Centred in the box. With cover the offset can be negative, -25 in the example above, and the
  // overhang is clipped.
  const QRectF r((box.width() - target.width()) / 2, (box.height() - target.height()) / 2,
                 target.width(), target.height());
  p.setClipRect(rect());
  // The source rectangle is in the pixmap's own pixels, while the target is in device-independent
  // units.
  p.drawPixmap(r, tint_.isValid() ? ImageUtils::tinted(picture_, tint_) : picture_, QRectF(picture_.rect()));
}

LoadAssetImage::LoadAssetImage(const QString& name, int width, int height, QWidget* parent)
    : PictureBox(parent), name_(name) {
  setBoxSize(width, height);
  setPicture(ImageUtils::getAssetImage(name));
  retint();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &LoadAssetImage::retint);
}

void LoadAssetImage::setColor(const QColor& c) {
  color_ = c;
  retint();
}

void LoadAssetImage::setNoTint(bool noTint) {
  noTint_ = noTint;
  retint();
}

// The first rule that applies wins: tinting switched off, a colour set by the caller, then the
// theme. An invalid colour means that the picture is painted in its own colours.
QColor LoadAssetImage::effectiveTint() const {
  if (noTint_) return {};
  if (color_.isValid()) return color_;
  if (ThemeUtils::isNormal()) return {};
  if (ThemeUtils::isDark()) return argb(0xFFF6F6F6);
  return ThemeUtils::getButtonThemeColor();
}

void LoadAssetImage::retint() { setTint(effectiveTint()); }

LoadImage::LoadImage(const QString& imageUrl, int width, int height, bool isFile, QWidget* parent)
    : QWidget(parent), url_(imageUrl), isFile_(isFile), w_(width), h_(height) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  Spoken::hide(this);
  // The prefix also covers https. For such an address isFile_ plays no part.
  const bool web = url_.startsWith(QLatin1String("http"));
  if (!url_.isEmpty() && !web) {
    if (isFile_) {
      box_ = new PictureBox(this);
      box_->setBoxSize(w_, h_);
      QPixmap pm;
      if (pm.load(url_)) {
        box_->setPicture(pm);
      } else {
        // A file that cannot be read shows the placeholder at once; loaded() is not sent, as it
        // belongs to web pictures.
        box_->setPicture(ImageUtils::getAssetImage(QStringLiteral("none")));
        placeholder_ = true;
      }
    } else {
      box_ = new LoadAssetImage(url_, w_, h_, this);
    }
    lay->addWidget(box_);
    return;
  }
  // Reached by web addresses and by an empty one, which keeps the placeholder for good. Every path
  // through the constructor sets box_, so the setters use it without a check.
  box_ = new PictureBox(this);
  box_->setBoxSize(w_, h_);
  lay->addWidget(box_);
  showPlaceholder();
  if (web) fetch();
}

LoadImage::~LoadImage() {
  // abort() makes the reply send finished(), so the handler from fetch() can still run here, while
  // the members exist.
  if (reply_) reply_->abort();
}

void LoadImage::setFit(BoxFit fit) { box_->setFit(fit); }

// Has an effect only on an asset picture; file and web pictures carry no theme tint.
void LoadImage::setNoTint(bool noTint) {
  if (auto* a = qobject_cast<LoadAssetImage*>(box_)) a->setNoTint(noTint);
}

void LoadImage::setSemanticLabel(const QString& label) {
  if (auto* a = qobject_cast<LoadAssetImage*>(box_)) a->setSemanticLabel(label);
}

void LoadImage::showPlaceholder() {
  box_->setPicture(ImageUtils::getAssetImage(QStringLiteral("none")));
  box_->setTint(QColor());
  placeholder_ = true;
}

void LoadImage::fetch() {
  QNetworkRequest req{QUrl(url_)};
  // A cached copy is used even if it is out of date, and the network is asked only when there is
  // none.
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  reply_ = imageNetwork()->get(req);
  connect(reply_, &QNetworkReply::finished, this, [this, r = reply_] {
    if (!r) return;
    // The reply is the sender of this signal, so it is deleted later from the event loop and not
    // inside its own handler.
    r->deleteLater();
    QPixmap pm;
    // A network error and data that is no readable picture count alike: the placeholder stays and
    // loaded(false) is sent.
    const bool ok = r->error() == QNetworkReply::NoError && pm.loadFromData(r->readAll());
    if (ok) {
      box_->setPicture(pm);
      placeholder_ = false;
    }
    Q_EMIT loaded(ok);
  });
}

}  // namespace tallora
