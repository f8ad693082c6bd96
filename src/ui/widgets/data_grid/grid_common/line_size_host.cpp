/*
 * Edits to the line sizes, hidden flags and counts of one axis are stored here and carried on to
 * the cumulative distances and the event handlers. Changes to the lines update the runs or counts
 * first, then the distances, then call the handler, so a handler reads finished state. While
 * updates are suspended such a change stops after the first step, and resumeUpdates rebuilds the
 * distances from the runs.
 */
#include "ui/widgets/data_grid/grid_common/line_size_host.h"

#include <cmath>
#include <limits>

namespace tallora {

LineSizeCollection::LineSizeCollection() = default;
LineSizeCollection::~LineSizeCollection() = default;

std::pair<double, int> LineSizeCollection::getRange(int line) const {
  const auto [hidden, hc] = hiddenRuns.getRange(line);
  if (hidden) return {0.0, hc};
  const auto [s, sc] = sizeRuns.getRange(line);
  // A negative stored size stands for the default, so such runs follow defaultLineSize_ when it
  // changes.
  return {s >= 0 ? s : defaultLineSize_, sc};
}

void LineSizeCollection::setRange(int from, int to, double size) {
  sizeRuns.setRange(from, to - from + 1, size);
  if (suspendCount_ > 0) return;
  if (distances_) DistancesUtil::distancesLineHiddenChanged(*distances_, *this, from, to);
  if (rangeChanged) rangeChanged(RangeChangedArgs{from, to});
}

void LineSizeCollection::setHidden(int from, int to, bool hide) {
  hiddenRuns.setRange(from, to - from + 1, hide, false);
  if (suspendCount_ > 0) return;
  if (distances_) DistancesUtil::distancesLineHiddenChanged(*distances_, *this, from, to);
  if (hiddenRangeChanged) hiddenRangeChanged(HiddenRangeChangedArgs{from, to});
}

void LineSizeCollection::setLineCount(int n) {
  if (n == lineCount_) return;
  lineCount_ = n;
  if (suspendCount_ > 0) return;
  if (distances_ && distances_->count() != n) distances_->setCount(n);
}

// Raises no event; the axis reads this count from the host when it recomputes its extents.
void LineSizeCollection::setHeaderLineCount(int n) { headerLineCount_ = n; }

void LineSizeCollection::setFooterLineCount(int n) {
  if (n == footerLineCount_) return;
  footerLineCount_ = n;
  if (footerLineCountChanged) footerLineCountChanged();
}

void LineSizeCollection::setDefaultLineSize(double size) {
  if (size == defaultLineSize_) return;
  defaultLineSize_ = size;
  if (suspendCount_ > 0) return;
  // Default sizes inside stored runs were written into the distances as plain numbers, so a new
  // default needs a full rebuild.
  if (distances_) initializeDistances();
  if (defaultLineSizeChanged) defaultLineSizeChanged(DefaultLineSizeChangedArgs{});
}

void LineSizeCollection::insertLines(int insertAt, int count) {
  sizeRuns.insertWithThreeArgs(insertAt, count);
  hiddenRuns.insertWithThreeArgs(insertAt, count);
  lineCount_ += count;
  if (suspendCount_ > 0) return;
  if (distances_) DistancesUtil::onInserted(*distances_, *this, insertAt, count);
  if (linesInserted) linesInserted(LinesInsertedArgs{insertAt, count});
}

void LineSizeCollection::removeLines(int removeAt, int count) {
  sizeRuns.removeWithThreeArgs(removeAt, count);
  hiddenRuns.removeWithThreeArgs(removeAt, count);
  lineCount_ -= count;
  if (suspendCount_ > 0) return;
  if (distances_) distances_->remove(removeAt, count);
  if (linesRemoved) linesRemoved(LinesRemovedArgs{removeAt, count});
}

// Suspensions nest, and only the call that brings the count to 0 acts. One hidden-range event over
// all lines stands in for the events skipped meanwhile.
void LineSizeCollection::resumeUpdates() {
  --suspendCount_;
  if (suspendCount_ != 0) return;
  if (distances_) initializeDistances();
  if (hiddenRangeChanged) hiddenRangeChanged(HiddenRangeChangedArgs{0, lineCount_ - 1});
}

DistanceRangeCounterCollection& LineSizeCollection::distances() {
  if (!distances_) {
    distances_ = DistanceRangeCounterCollection::fromPaddingDistance();
    initializeDistances();
  }
  return *distances_;
}

// Needs distances_ to be set already; distances() assigns it before calling.
void LineSizeCollection::initializeDistances() {
  DistanceRangeCounterCollection& d = *distances_;
  d.clear();
  d.setCount(lineCount_);
  if (d.defaultDistance != defaultLineSize_) d.defaultDistance = defaultLineSize_;
  for (const auto& r : sizeRuns.runs) d.setRange(r.start, r.end(), r.value < 0 ? defaultLineSize_ : r.value);
  // Hidden runs go last so that their 0 overrides the size: a hidden line of size 30 adds 0 here
  // but keeps 30 in sizeRuns for when it is shown again.
  for (const auto& r : hiddenRuns.runs)
    if (r.value) d.setRange(r.start, r.end(), 0.0);
}

double LineSizeCollection::totalExtent() {
  DistanceRangeCounterCollection& d = distances();
  if (d.defaultDistance == defaultLineSize_) return d.totalDistance();
  // The defaults differ when setDefaultLineSize ran during a suspension, since the distances then
  // still hold the old one.
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace tallora
