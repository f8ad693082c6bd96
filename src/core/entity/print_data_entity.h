#pragma once

#include <QString>

namespace tallora {

// The style of one receipt text line.
struct ReceiptTextStyle {
  enum class Align { Left, Center, Right };
  enum class Size { Normal, DoubleHeight, DoubleWidth, Double };
  Align align = Align::Left;
  Size size = Size::Normal;
  bool operator==(const ReceiptTextStyle&) const = default;
};

// One entry of a record printed on the receipt printer: the printer cuts the paper when
// `cut` is set, else prints the store's footer when `footer` is set, else prints `text`.
struct PrintDataEntity {
  QString text;
  ReceiptTextStyle styles;
  bool cut = false;
  bool footer = false;
};

}  // namespace tallora
