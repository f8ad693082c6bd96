#pragma once

// What a cell view does besides showing its content: its grid-line borders and the mapping of
// pointer taps onto the grid's tap callbacks and the row selection.

#include <QTimer>
#include <functional>

namespace tallora {

class DataCellBase;
struct DataGridConfiguration;

// A data cell waits this long for a second tap before it reports a single one.
inline constexpr int kDoubleTapWaitMs = 190;

// The pending tap of one cell.
struct GridCellTapState {
  GridCellTapState();
  QTimer timer;
  // The second press of a double tap arrived while the first tap was still pending.
  bool secondTap = false;
  void cancel() {
    timer.stop();
    secondTap = false;
  }
};

// The edges of a cell on which it draws grid lines.
struct CellBorders {
  bool top = false;
  bool start = false;
  bool bottom = false;
  bool end = false;
  bool operator==(const CellBorders&) const = default;
};
CellBorders _getCellBorder(const DataGridConfiguration& c, const DataCellBase& cell);

namespace cell_gestures {

// Data cells: the press starts the 190 ms wait, or turns a pending tap into the first half of
// a double tap; the release of that second press reports the double tap. A press held past
// the wait is one tap.
void dataCellTapDown(DataCellBase& cell);
void dataCellTapCompleted(DataCellBase& cell);
void dataCellTapCancel(DataCellBase& cell);
void dataCellSecondaryTapUp(DataCellBase& cell);

// Header cells: a click reports a tap once the toolkit's double-click time has passed without
// a second click; a double click reports only the double tap. Neither sorts nor selects.
void headerCellTapDown(DataCellBase& cell);
void headerCellTapUp(DataCellBase& cell, int doubleClickIntervalMs);
void headerCellSecondaryTapUp(DataCellBase& cell);

}  // namespace cell_gestures
}  // namespace tallora
