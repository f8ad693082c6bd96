#pragma once

// The top bar of the PC main frames: 55 high in the app-bar colour, with the quick items in a
// horizontally scrolling row (a thin, draggable scroll bar), one button per item opening its
// route. The frame adds what follows the row (the blind frame's search button).

#include <QList>
#include <QScrollArea>
#include <QStringList>

#include "core/entity/home_item_entity.h"

class QHBoxLayout;

namespace tallora {

class NavigationTextButton;

class QuickItemRow : public QScrollArea {
  Q_OBJECT
 public:
  // `context` is the page the items open from.
  explicit QuickItemRow(QWidget* context, QWidget* parent = nullptr);

  // The top bar holding a new row (`row`); its layout takes further controls.
  static QWidget* topBar(QWidget* context, QuickItemRow** row, QHBoxLayout** layout);

  // New buttons when the titles changed; the same ones otherwise.
  void setItems(const QList<HomeItem>& items);
  const QList<NavigationTextButton*>& buttons() const { return buttons_; }

 private:
  QWidget* context_;
  QHBoxLayout* layout_ = nullptr;
  QList<NavigationTextButton*> buttons_;
  QStringList titles_;
};

}  // namespace tallora
