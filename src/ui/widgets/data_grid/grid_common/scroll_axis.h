/*
 * Ties a scroll bar model to the sizes of a grid's lines. ScrollInfo refines the plain bar by
 * overriding how the value and the large change are read and stored. ScrollAxisBase borrows one
 * bar and one line host by reference, so both must outlive it, and combines the render size with
 * the header, footer and total extents. The per-line distances come from the subclass through
 * distances(); PixelScrollAxis is the concrete axis.
 */
#pragma once

// One scroll direction of the grid: maps the lines of a line size collection to viewport
// pixels, drives the scroll bar model and caches the visible lines. Plain C++: no Qt.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "ui/widgets/data_grid/grid_common/line_size_host.h"
#include "ui/widgets/data_grid/grid_common/visible_line_info.h"

namespace tallora {

// The default span is the empty one and has length -1, so {5, 5} with length 0 is a different
// thing. {10, 35} has length 25.
struct DoubleSpan {
  double start = 0;
  double end = -1;
  double length() const { return end - start; }
  static DoubleSpan empty() { return DoubleSpan{0, -1}; }
  std::string toString() const;
};

// A plain scroll bar model: setters store, nobody is notified.
class ScrollBarBase {
 public:
  virtual ~ScrollBarBase() = default;
  bool enabled = true;
  double maximum = 100;
  double minimum = 0;
  double smallChange = 1;

  double largeChange() const { return largeChange_; }
  virtual void setLargeChange(double v) { largeChange_ = v; }
  virtual double value() const { return value_; }
  virtual void setValue(double v) { value_ = v; }
  // Not virtual: it gives the stored number even when a subclass overrides value().
  double rawValue() const { return value_; }

 protected:
  double largeChange_ = 10;
  double value_ = 0;
};

class ScrollInfo : public ScrollBarBase {
 public:
  // The large change last asked for, before the fallback for a negative page.
  double _proposedLargeChange = 0;

  double value() const override;
  void setValue(double v) override;
  void setLargeChange(double v) override;
  std::string toString() const;
};

class ScrollAxisBase {
 public:
  ScrollAxisBase(ScrollInfo& scrollBar, LineSizeCollection& scrollLinesHost);
  virtual ~ScrollAxisBase();
  // The reference members bind an axis to one bar and one host for its whole life, so copying is
  // ruled out.
  ScrollAxisBase(const ScrollAxisBase&) = delete;
  ScrollAxisBase& operator=(const ScrollAxisBase&) = delete;

  static bool areClose(double a, double b);

  double renderSize() const { return renderSize_; }
  void setRenderSize(double v);
  std::string name;

  double headerExtent();
  double footerExtent();
  int lineCount();
  double totalExtent();
  // Lines that total 250 in a render size of 400 give 250; lines that total 900 give 400.
  double viewSize() { return std::min(renderSize_, totalExtent()); }
  // Goes negative once header and footer outgrow the viewport: 100 - 80 - 40 = -20.
  double scrollPageSize() { return renderSize_ - headerExtent() - footerExtent(); }
  int footerLineCount() const { return _scrollLinesHost.footerLineCount(); }
  bool isFooterVisible();

  double getLineSize(int line) { return getLineSizeWithTwoArgs(line).first; }
  std::pair<double, int> getLineSizeWithTwoArgs(int line) { return _scrollLinesHost.getSize(line); }
  void setHeaderLineCount(int n);
  void setFooterLineCount(int n);
  // The flag is ignored; both values run the same update.
  void updateScrollBar(bool = false) { updateScrollbar(); }
  void updateScrollbar();
  std::pair<int, double> getScrollLineIndex();
  std::array<DoubleSpan, 3> rangeToRegionPoints(int first, int last);
  DoubleSpan rangeToPointsHelper(ScrollAxisRegion region, double p1, double p2);

  VisibleLinesCollection& getVisibleLines();
  // Null when the line is not in the collection. The pointer aims into the collection's own
  // storage, so don't keep it across a rebuild of the lines.
  const VisibleLineInfo* getVisibleLineAtLineIndex(int lineIndex) {
    return getVisibleLines().getVisibleLineAtLineIndex(lineIndex);
  }
  const VisibleLineInfo* getVisibleLineAtPoint(double point, bool allowBeyondLines);
  const VisibleLineInfo* getLineNearCornerWithFourArgs(double point, double precision);

  ScrollInfo& scrollBar;
  bool linesDirty = false;
  double lastScrollValue = -1;

 protected:
  // Pure virtual, so the base constructor and destructor must not call it: the subclass part does
  // not exist at that time.
  virtual DistanceRangeCounterCollection* distances() = 0;
  void markDirtyAndUpdate();
  void dirtyPass();

  LineSizeCollection& _scrollLinesHost;
  double renderSize_ = 0;
  VisibleLinesCollection visibleLines;
  bool computingLines = false;
  double footerExtent_ = 0;
  double headerExtent_ = 0;
};

class PixelScrollAxis : public ScrollAxisBase {
 public:
  // The distances host is the lines host in this grid: the axis reads the host's distances.
  static std::unique_ptr<PixelScrollAxis> fromPixelScrollAxis(ScrollInfo& scrollBar,
                                                              LineSizeCollection& scrollLinesHost,
                                                              LineSizeCollection* distancesHost);
  PixelScrollAxis(ScrollInfo& scrollBar, LineSizeCollection& scrollLinesHost, LineSizeCollection* distancesHost);

 protected:
  DistanceRangeCounterCollection* distances() override;

 private:
  // A plain pointer that the implicit destructor leaves alone; the host is not owned here.
  LineSizeCollection* distancesHost = nullptr;
};

}  // namespace tallora
