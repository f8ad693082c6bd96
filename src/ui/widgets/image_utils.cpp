/*
 * Turns asset names into resource paths, loads the pictures through Qt's pixmap cache and colours
 * them. `resourcePath` also registers the bundled resources, so a path made with `getImgPath`
 * alone does not ensure that they can be read.
 */
#include "ui/widgets/image_utils.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>

#include "ui/widgets/load_image.h"
#include "ui/widgets/theme.h"

// The assets are compiled into the widget library; a static library must register them.
static void initImageResources() { Q_INIT_RESOURCE(images); }

namespace tallora {
namespace {
void ensureResources() {
  // The static initialiser runs once. The registration sits in a function outside the namespace
  // because `Q_INIT_RESOURCE` cannot be used inside one.
  static const bool once = [] {
    initImageResources();
    return true;
  }();
  (void)once;
}
}  // namespace

QString ImageUtils::getImgPath(const QString& name, ImageFormat format) {
  return QStringLiteral("assets/images/") + name + QLatin1Char('.') + ImageFormatExtension::value(format);
}

QString ImageUtils::resourcePath(const QString& name, ImageFormat format) {
  ensureResources();
  return QStringLiteral(":/") + getImgPath(name, format);
}

QPixmap ImageUtils::getAssetImage(const QString& name, ImageFormat format) {
  const QString path = resourcePath(name, format);
  QPixmap pm;
  if (QPixmapCache::find(path, &pm)) return pm;
  // Just a successful load is cached; a missing asset is tried again at each call and returned as
  // a null pixmap.
  if (pm.load(path)) QPixmapCache::insert(path, pm);
  return pm;
}

LoadAssetImage* ImageUtils::getSearchIcon(int size, const QColor& defaultColor, QWidget* parent) {
  auto* img = new LoadAssetImage(QStringLiteral("order/icon_search"), size, size, parent);
  img->setColor(defaultColor.isValid() ? defaultColor : ThemeUtils::getTextColorInThemeColor());
  return img;
}

LoadAssetImage* ImageUtils::getChangeShopIcon(const QColor& defaultColor, QWidget* parent) {
  auto* img = new LoadAssetImage(QStringLiteral("goods/切换分店"), 30, 30, parent);
  img->setColor(defaultColor.isValid() ? defaultColor : ThemeUtils::getTextColorInThemeColor());
  return img;
}

QPixmap ImageUtils::tinted(const QPixmap& src, const QColor& c) {
  QPixmap out(src.size());
  // Set before painting, so that source and target share one scale. A 60 × 60 picture with ratio 2
  // is drawn 30 × 30 and would otherwise fill a quarter of the target.
  out.setDevicePixelRatio(src.devicePixelRatio());
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.drawPixmap(0, 0, src);
  // SourceIn keeps the colour just where the picture has alpha: an opaque colour over a
  // half-transparent pixel stays half transparent.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(out.rect(), c);
  return out;
}

}  // namespace tallora
