/*
 * Lays out the header, body and footer lines of a scrolling axis and converts between scroll
 * values, line indexes and points. Changes in the line host mark the layout dirty; the next
 * getVisibleLines call refreshes the extents, then places lines again if the scroll value moved or
 * the cache was reset. The scroll bar works in cumulative distances: its minimum is the header
 * extent, so its value is the distance of the first body pixel shown. The hit tests and region
 * conversions all read the one cached line list.
 */
#include "ui/widgets/data_grid/grid_common/scroll_axis.h"

#include <cmath>

namespace tallora {

std::string DoubleSpan::toString() const {
  return "DoubleSpan Start = " + std::to_string(start) + ", End = " + std::to_string(end);
}

// ---- ScrollInfo ----

double ScrollInfo::value() const {
  if (_proposedLargeChange < 0) return minimum;
  // Clamping on read lets a smaller maximum take effect without rewriting value_: a stored 80 with
  // largeChange_ 20 reads as 41 once maximum falls to 60.
  return std::max(minimum, std::min(maximum - largeChange_ + 1, value_));
}

// Stores a value that keeps a full page in range: with minimum 0, maximum 100 and largeChange_ 20,
// setting 95 stores 80. A page as large as the range leaves only the minimum.
void ScrollInfo::setValue(double v) {
  if (v == value()) return;
  if (v < minimum)
    value_ = minimum;
  else if (largeChange_ >= maximum - minimum)
    value_ = minimum;
  else if (v + largeChange_ > maximum)
    value_ = std::max(minimum, maximum - largeChange_);
  else
    value_ = v;
}

// A negative page means the header and footer leave no room for the body. The raw value is kept
// because value() tests its sign, and the range replaces the page size, so minimum and maximum
// must be set before this call.
void ScrollInfo::setLargeChange(double v) {
  _proposedLargeChange = v;
  if (v < 0) v = maximum - minimum;
  if (v != largeChange_) largeChange_ = v;
}

std::string ScrollInfo::toString() const {
  return "ScrollInfo ( Value = " + std::to_string(value()) + ", Minimum = " + std::to_string(minimum) +
         ", Maximum = " + std::to_string(maximum) + ", LargeChange = " + std::to_string(largeChange_) +
         ", Enabled = " + (enabled ? "true" : "false") + " )";
}

// ---- ScrollAxisBase ----

ScrollAxisBase::ScrollAxisBase(ScrollInfo& bar, LineSizeCollection& host) : scrollBar(bar), _scrollLinesHost(host) {
  host.defaultLineSizeChanged = [this](const DefaultLineSizeChangedArgs&) { markDirtyAndUpdate(); };
  host.hiddenRangeChanged = [this](const HiddenRangeChangedArgs&) { markDirtyAndUpdate(); };
  host.rangeChanged = [this](const RangeChangedArgs&) { markDirtyAndUpdate(); };
  // The host has already changed its own distances, which are the axis's.
  host.linesInserted = [](const LinesInsertedArgs&) {};
  host.linesRemoved = [](const LinesRemovedArgs&) {};
  // Only the extent is refreshed at once; the dirty flag leaves the line list to the next
  // getVisibleLines call.
  host.footerLineCountChanged = [this] {
    setFooterLineCount(_scrollLinesHost.footerLineCount());
    linesDirty = true;
  };
}

ScrollAxisBase::~ScrollAxisBase() {
  // The handlers capture this axis, so they must not outlive it. The host is written to here and
  // must therefore still exist.
  _scrollLinesHost.defaultLineSizeChanged = nullptr;
  _scrollLinesHost.hiddenRangeChanged = nullptr;
  _scrollLinesHost.rangeChanged = nullptr;
  _scrollLinesHost.linesInserted = nullptr;
  _scrollLinesHost.linesRemoved = nullptr;
  _scrollLinesHost.footerLineCountChanged = nullptr;
}

bool ScrollAxisBase::areClose(double a, double b) {
  if (a == b) return true;
  // The tolerance grows with the operands, and the added 10 keeps it above zero near 0. For two
  // values near 1000 it is about 4.5e-13.
  const double eps = (std::fabs(a) + std::fabs(b) + 10.0) * 2.220446049250313e-16;
  return std::fabs(a - b) < eps;
}

void ScrollAxisBase::markDirtyAndUpdate() {
  linesDirty = true;
  updateScrollBar();
}

void ScrollAxisBase::setRenderSize(double v) {
  if (v == renderSize_) return;
  renderSize_ = v;
  markDirtyAndUpdate();
}

double ScrollAxisBase::headerExtent() {
  // Called for its effect: a pending dirty pass refreshes headerExtent_ before it is returned.
  getVisibleLines();
  return headerExtent_;
}

double ScrollAxisBase::footerExtent() {
  getVisibleLines();
  return footerExtent_;
}

int ScrollAxisBase::lineCount() {
  DistanceRangeCounterCollection* d = distances();
  return d ? static_cast<int>(d->count()) : 0;
}

double ScrollAxisBase::totalExtent() {
  DistanceRangeCounterCollection* d = distances();
  return d ? d->totalDistance() : 0;
}

bool ScrollAxisBase::isFooterVisible() {
  const VisibleLinesCollection& v = getVisibleLines();
  return v.firstFooterIndex < v.length();
}

void ScrollAxisBase::setHeaderLineCount(int n) {
  DistanceRangeCounterCollection* d = distances();
  // The distance at line n is the sum of the lines before it, so header lines of 20 and 30 give
  // 50.
  headerExtent_ = d ? d->getCumulatedDistanceAt(std::min(n, lineCount())) : 0;
}

void ScrollAxisBase::setFooterLineCount(int n) {
  const int count = lineCount();
  // Without distances the count is 0, so any n of 0 or more returns here and d below is not null.
  // Otherwise, ten lines of 20 with one footer line give 200 - 180 = 20.
  if (n == 0 || n >= count) {
    footerExtent_ = 0;
    return;
  }
  DistanceRangeCounterCollection* d = distances();
  footerExtent_ = d->totalDistance() - d->getCumulatedDistanceAt(count - n);
}

void ScrollAxisBase::updateScrollbar() {
  setHeaderLineCount(_scrollLinesHost.headerLineCount());
  setFooterLineCount(_scrollLinesHost.footerLineCount());
  const double delta = headerExtent_ - scrollBar.minimum;
  // Read before the limits change, because value() clamps to them. If the header grows from 20 to
  // 50, a value of 120 becomes 150 and the body stays where it was.
  const double old = scrollBar.value();
  scrollBar.minimum = headerExtent_;
  scrollBar.maximum = totalExtent() - footerExtent_;
  DistanceRangeCounterCollection* d = distances();
  scrollBar.smallChange = d ? d->defaultDistance : _scrollLinesHost.defaultLineSize();
  const double page = renderSize_ - headerExtent_ - footerExtent_;
  scrollBar.setLargeChange(page);
  // Keep the same body content in view when the header grows or shrinks.
  if (page >= 0 && delta != 0) scrollBar.setValue(old + delta);
}

std::pair<int, double> ScrollAxisBase::getScrollLineIndex() {
  DistanceRangeCounterCollection* d = distances();
  if (!d) return {0, 0};
  const double value = scrollBar.value();
  int index = static_cast<int>(d->indexOfCumulatedDistance(value));
  if (index < 0) index = 0;
  const double offset = index < lineCount() ? value - d->getCumulatedDistanceAt(index) : 0;
  return {index, offset};
}

// Gives the span of lines first to last, both inclusive, once per region in the order header,
// body, footer. Spans are not clipped to their region. The axis must have distances.
std::array<DoubleSpan, 3> ScrollAxisBase::rangeToRegionPoints(int first, int last) {
  DistanceRangeCounterCollection* d = distances();
  const double p1 = d->getCumulatedDistanceAt(first);
  const double p2 = last < lineCount() - 1 ? d->getCumulatedDistanceAt(last + 1) : d->totalDistance();
  return {rangeToPointsHelper(ScrollAxisRegion::header, p1, p2), rangeToPointsHelper(ScrollAxisRegion::body, p1, p2),
          rangeToPointsHelper(ScrollAxisRegion::footer, p1, p2)};
}

DoubleSpan ScrollAxisBase::rangeToPointsHelper(ScrollAxisRegion region, double p1, double p2) {
  const VisibleLinesCollection& lines = getVisibleLines();
  switch (region) {
    case ScrollAxisRegion::header:
      if (_scrollLinesHost.headerLineCount() <= 0) return DoubleSpan::empty();
      return DoubleSpan{p1, p2};
    case ScrollAxisRegion::body: {
      // A distance equal to the scroll value lands right below the header. With header 20 and
      // value 60, distances 60 to 80 become points 20 to 40.
      const double shift = headerExtent_ - scrollBar.value();
      return DoubleSpan{p1 + shift, p2 + shift};
    }
    case ScrollAxisRegion::footer: {
      if (lines.firstFooterIndex >= lines.length()) return DoubleSpan::empty();
      // Moves the first footer line from its distance to its laid-out origin: with total 200,
      // footer 20 and origin 80 the shift is -100.
      const double dd = lines[lines.firstFooterIndex].origin() - (totalExtent() - footerExtent_);
      return DoubleSpan{p1 + dd, p2 + dd};
    }
  }
  return DoubleSpan::empty();
}

void ScrollAxisBase::dirtyPass() {
  setHeaderLineCount(_scrollLinesHost.headerLineCount());
  setFooterLineCount(_scrollLinesHost.footerLineCount());
  // Forces a new layout, since no scroll value equals -1 while the bar's minimum is 0 or more.
  lastScrollValue = -1;
  linesDirty = false;
  updateScrollBar();
}

// The same collection is refilled in place, so pointers into it hold only until the next rebuild.
VisibleLinesCollection& ScrollAxisBase::getVisibleLines() {
  // A nested call made while the lines are being computed gets the list as it stands instead of
  // recursing; the guard clears the flag on every return.
  if (computingLines) return visibleLines;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{computingLines};
  computingLines = true;

  if (linesDirty) dirtyPass();
  if (!visibleLines.empty() && lastScrollValue == scrollBar.value()) return visibleLines;

  visibleLines.clear();
  DistanceRangeCounterCollection* d = distances();
  if (!d) return visibleLines;
  const int h = _scrollLinesHost.headerLineCount();
  const auto [first, offset] = getScrollLineIndex();
  const int count = lineCount();
  // Index of the first footer line; header and body both stop before it.
  const int F = count - _scrollLinesHost.footerLineCount();
  auto next = [&](int line) { return line >= count ? -1 : static_cast<int>(d->getNextVisibleIndex(line)); };

  // Goes up with each line added, so visibleIndex is also the position in the list.
  int v = 0;
  int line = 0;
  double p = 0;
  int last = -1;
  // The areClose test keeps a rounding error in p from letting in one more line.
  while (line != -1 && p < headerExtent_ && !areClose(p, headerExtent_) && line < F && line < h) {
    const double s = getLineSize(line);
    visibleLines.lines.emplace_back(v, line, s, p, 0, true, false);
    ++v;
    last = line;
    p += s;
    line = next(line);
  }
  visibleLines.firstBodyIndex = visibleLines.length();

  int pending = -1;
  // Starts after the last header line placed, so that no line appears in both regions.
  line = std::max(first, last + 1);
  p = headerExtent_;
  double o = offset;
  const double bodyEnd = renderSize_ - footerExtent_;
  while (line != -1 && p < bodyEnd && !areClose(p, bodyEnd) && line < F) {
    const double s = getLineSize(line);
    visibleLines.lines.emplace_back(v, line, s, p, o, false, false);
    pending = visibleLines.length() - 1;
    ++v;
    // Only the first body line is partly scrolled away: at p 20 with size 20 and offset 10 the
    // next line starts at 30.
    p += s - o;
    o = 0;
    line = next(line);
  }
  visibleLines.firstFooterIndex = visibleLines.length();

  // In a small view the footer starts at the end of the header rather than over it.
  const double footerStart = std::max(headerExtent_, viewSize() - footerExtent_);
  p = footerStart;
  for (line = F; line != -1 && line < count && p < renderSize_ && !areClose(p, renderSize_); line = next(line)) {
    const double s = getLineSize(line);
    if (pending >= 0) {
      // Records how far the last body line reaches under the footer: a corner at 95 with the
      // footer at 80 gives 15. Clearing pending limits this to the first footer line.
      visibleLines[pending].cornerOverhang = visibleLines[pending].corner() - p;
      pending = -1;
    }
    visibleLines.lines.emplace_back(v, line, s, p, 0, false, true);
    ++v;
    p += s;
  }
  // No footer line was placed, so the overhang is measured from where the footer would start.
  if (pending >= 0) visibleLines[pending].cornerOverhang = visibleLines[pending].corner() - footerStart;

  lastScrollValue = scrollBar.value();
  if (!visibleLines.empty()) visibleLines.lines.back().isLastVisible = true;
  visibleLines.buildLineIndexMap();
  return visibleLines;
}

const VisibleLineInfo* ScrollAxisBase::getVisibleLineAtPoint(double point, bool allowBeyondLines) {
  // With allowBeyondLines, points before 0 count as 0 and points past a line's corner still return
  // that line; without it, the latter give null.
  if (allowBeyondLines && point < 0) point = 0;
  const VisibleLineInfo* line = getVisibleLines().getVisibleLineAtPoint(point);
  if (!line) return nullptr;
  if (allowBeyondLines) return line;
  return point <= line->corner() ? line : nullptr;
}

// Finds the line whose far edge lies within precision of the point. An edge is the next line's
// origin, so with origins 0, 20 and 40 and precision 3, both 38 and 41 return the line at 20. The
// first line's origin has no line before it and gives null.
const VisibleLineInfo* ScrollAxisBase::getLineNearCornerWithFourArgs(double point, double precision) {
  const VisibleLinesCollection& lines = getVisibleLines();
  const VisibleLineInfo* l = lines.getVisibleLineAtPoint(point);
  if (!l) return nullptr;
  for (int i = std::max(l->visibleIndex, 0); i < lines.length(); ++i) {
    const double dd = lines[i].clippedOrigin - point;
    if (dd > precision) return nullptr;
    if (std::fabs(dd) <= precision) return i > 0 ? &lines[i - 1] : nullptr;
  }
  // The last line has no follower, so its own clipped corner is tested.
  const VisibleLineInfo& lastLine = lines[lines.length() - 1];
  return std::fabs(lastLine.clippedCorner() - point) <= precision ? &lastLine : nullptr;
}

// ---- PixelScrollAxis ----

std::unique_ptr<PixelScrollAxis> PixelScrollAxis::fromPixelScrollAxis(ScrollInfo& scrollBar,
                                                                      LineSizeCollection& scrollLinesHost,
                                                                      LineSizeCollection* distancesHost) {
  return std::make_unique<PixelScrollAxis>(scrollBar, scrollLinesHost, distancesHost);
}

PixelScrollAxis::PixelScrollAxis(ScrollInfo& bar, LineSizeCollection& host, LineSizeCollection* dh)
    : ScrollAxisBase(bar, host), distancesHost(dh) {
  // Builds the distances now rather than at the first layout. Without a distances host,
  // distances() returns null and the count and extent read as 0.
  if (distancesHost) distancesHost->distances();
}

DistanceRangeCounterCollection* PixelScrollAxis::distances() {
  return distancesHost ? &distancesHost->distances() : nullptr;
}

}  // namespace tallora
