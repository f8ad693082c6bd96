/*
 * Exposes a scroll bar's value, range and steps as a scroll position that still answers when no
 * bar is attached. Changes of the bar's value and of its range both come out as positionChanged.
 */
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tallora {

GridScrollController::GridScrollController(QObject* parent) : QObject(parent) {}

double GridScrollController::pixels() const { return bar_ ? bar_->value() : 0; }

double GridScrollController::maxScrollExtent() const { return bar_ ? bar_->maximum() : 0; }

int GridScrollController::rowsPerPage() const {
  if (!bar_ || bar_->singleStep() <= 0) return 1;
  // With a page of 400 and a step of 40 this is 10 rows.
  return std::max(1, bar_->pageStep() / bar_->singleStep());
}

void GridScrollController::jumpTo(double pixels) {
  if (!bar_) return;
  bar_->setValue(static_cast<int>(std::lround(pixels)));
}

void GridScrollController::attach(QScrollBar* bar) {
  if (bar_ == bar) return;
  // The old bar's connections must go first, or its signals would still be reported as this
  // position's.
  if (bar_) detach(bar_);
  bar_ = bar;
  if (!bar) return;
  valueConnection_ = connect(bar, &QScrollBar::valueChanged, this, &GridScrollController::positionChanged);
  rangeConnection_ = connect(bar, &QScrollBar::rangeChanged, this, &GridScrollController::positionChanged);
}

void GridScrollController::detach(QScrollBar* bar) {
  // A grid that lets go late must not cut off the bar attached since.
  if (bar_ != bar) return;
  disconnect(valueConnection_);
  disconnect(rangeConnection_);
  bar_ = nullptr;
}

}  // namespace tallora
