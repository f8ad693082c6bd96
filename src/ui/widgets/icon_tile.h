#pragma once

// A tile of a function grid: its icon above its title, wrapped below it; Enter, Space or a
// tap runs it, and focus or hover fills it. The phone frame's tiles (PhoneTile) and the
// linked-mode operations (the remote page) are such tiles, each with its own look and words
// for the screen reader.

#include <optional>

#include "ui/widgets/tap_button.h"

namespace tallora {

struct IconTileLook {
  int iconSide = 30;
  int textPixels = 12;
  // The icon's top edge; none: the icon and a title line of `lineHeight` centred as one block.
  std::optional<qreal> iconTop;
  qreal lineHeight = 16;
  qreal gap = 4;  // between the icon and the title
  // The focus fill: a rounded box just inside the tile, else the whole tile.
  bool roundedFill = true;
};

class IconTile : public TapButton {
  Q_OBJECT
 public:
  explicit IconTile(IconTileLook look, QWidget* parent = nullptr);

 protected:
  virtual QString tileTitle() const = 0;
  // The asset of the icon; empty: the generic one.
  virtual QString tileIcon() const = 0;
  virtual QColor focusColor() const;
  void paintEvent(QPaintEvent*) override;

 private:
  IconTileLook look_;
};

}  // namespace tallora
