#pragma once

// The naming rule of the client's own image assets, and two standard icons.

#include <QColor>
#include <QPixmap>
#include <QString>

#include "core/enums/enum_traits.h"

class QWidget;

namespace tallora {

enum class ImageFormat { png, jpg, gif, webp };

template <>
struct EnumTraits<ImageFormat> {
  static constexpr const char* typeName = "ImageFormat";
  static constexpr EnumEntry entries[] = {
      {"png", nullptr}, {"jpg", nullptr}, {"gif", nullptr}, {"webp", nullptr}};
};

struct ImageFormatExtension {
  // The file extension: the format's own name.
  static QString value(ImageFormat f) { return enumNameQ(f); }
};

class LoadAssetImage;

class ImageUtils {
 public:
  // "assets/images/" + name + "." + extension.
  static QString getImgPath(const QString& name, ImageFormat format = ImageFormat::png);
  // Where the bundled asset of that path is read from.
  static QString resourcePath(const QString& name, ImageFormat format = ImageFormat::png);
  // The asset's picture; a null pixmap when the client has no such asset.
  static QPixmap getAssetImage(const QString& name, ImageFormat format = ImageFormat::png);
  // The picture painted in `c`, its alpha kept.
  static QPixmap tinted(const QPixmap& src, const QColor& c);

  // "order/icon_search", size × size, tinted with `defaultColor` or the text colour on the
  // theme colour.
  static LoadAssetImage* getSearchIcon(int size, const QColor& defaultColor = QColor(),
                                       QWidget* parent = nullptr);
  // "goods/切换分店", 30 × 30, tinted the same way.
  static LoadAssetImage* getChangeShopIcon(const QColor& defaultColor = QColor(),
                                           QWidget* parent = nullptr);
};

}  // namespace tallora
