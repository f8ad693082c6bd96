#pragma once

// The tile grid of one title of the PC main window: one focusable tile per menu item, as
// many columns as 250-pixel widths fit into the window.

#include <QList>
#include <QWidget>

#include "core/entity/home_item_entity.h"
#include "ui/widgets/tap_button.h"

class QScrollArea;

namespace tallora {

class MainBodyTile : public TapButton {
  Q_OBJECT
 public:
  explicit MainBodyTile(const HomeItem& item, QWidget* parent = nullptr);
  const HomeItem& item() const { return item_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  HomeItem item_;
};

class MainBodyView : public QWidget {
  Q_OBJECT
 public:
  explicit MainBodyView(QList<HomeItem> items, QWidget* parent = nullptr);

  // The columns for a window of that width: its integer part divided by 250, at least one.
  static int columnsFor(int windowWidth);
  int columns() const { return columns_; }
  const QList<MainBodyTile*>& tiles() const { return tiles_; }
  // Gives the first tile the keyboard focus (the page was chosen, the window changed).
  void focusFirst();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void placeTiles();

  QList<HomeItem> items_;
  QList<MainBodyTile*> tiles_;
  QScrollArea* area_ = nullptr;
  QWidget* grid_ = nullptr;
  int columns_ = 1;
};

}  // namespace tallora
