#pragma once

// The text scale and bold choice of the whole client ("textScale", "textBold"): codes 0 to
// 3 give the factors 0.8, 1.0, 1.3 and 1.6, code 4 follows the system (nothing is touched),
// any other value 1.0. Changes take effect at once.

#include <QFont>
#include <QObject>
#include <optional>

namespace tallora {

class TextSizeProvider : public QObject {
  Q_OBJECT
 public:
  static TextSizeProvider& instance();

  // The factor of a code; 0 for code 4 (the system's own scale).
  static double factorForCode(qint64 code);
  // From "textScale" (default 1).
  double textScaleFactor() const;
  bool textBold() const;              // "textBold", default false
  bool accessibleNavigation() const;  // "accessibleNavigation", default false

  void setTextScale(int code);
  void setTextBold(bool bold);

  // The text-scale step of the application's frame: the application font becomes the
  // system's scaled by the factor, bold as chosen; with code 4 the system's font stays.
  void apply();
  // A pixel size scaled like the application's text (unchanged with code 4).
  static qreal scaled(qreal pixelSize);

 Q_SIGNALS:
  void changed();

 private:
  TextSizeProvider() = default;
  std::optional<QFont> systemFont_;
};

}  // namespace tallora
