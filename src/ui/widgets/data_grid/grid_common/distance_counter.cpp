/*
 * Converts between line indexes and cumulated distances, keeping runs of equally sized lines as
 * entries of a counter tree. The tree may cover fewer lines than count_; the lines past its end
 * have defaultDistance. Edits split runs at the borders of a change and may merge equal neighbours
 * again, and an entry changed in place must have its counters invalidated up the tree.
 * DistancesUtil fills the distances from a line size collection, with hidden lines at 0.
 */
#include "ui/widgets/data_grid/grid_common/distance_counter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/widgets/data_grid/grid_common/line_size_host.h"

namespace tallora {

namespace {

// floor() that gives 0 for an infinite or undefined quotient (a default distance of 0).
int64_t safeFloor(double q) {
  // Converting an infinite or undefined value to an integer is undefined behaviour; 5 / 0.0 and 0
  // / 0.0 both end here.
  if (!std::isfinite(q)) return 0;
  return static_cast<int64_t>(std::floor(q));
}

}  // namespace

std::unique_ptr<DistanceRangeCounterCollection> DistanceRangeCounterCollection::fromPaddingDistance() {
  return std::make_unique<DistanceRangeCounterCollection>();
}

// The upper bound is inclusive. Callers pass count_ - 1 for an existing line, so in an empty
// collection any index throws.
void DistanceRangeCounterCollection::checkRange(const char* name, int64_t upper, int64_t index) const {
  if (index < 0 || index > upper)
    throw std::out_of_range(std::string(name) + " ," + std::to_string(index) + " out of range 0 to " +
                            std::to_string(upper));
}

// The lines the tree covers, which may be fewer than count_.
int64_t DistanceRangeCounterCollection::internalCount() { return _rbTree.getCounterTotal().lineCount; }

double DistanceRangeCounterCollection::internalTotalDistance() { return _rbTree.getCounterTotal().distance; }

// With 10 lines, a default of 20 and a tree covering 4 lines of 100 in total, this gives 100 + 6 *
// 20 = 220.
double DistanceRangeCounterCollection::totalDistance() {
  const DistanceLineCounter t = _rbTree.getCounterTotal();
  return t.distance + static_cast<double>(count_ - t.lineCount) * defaultDistance;
}

// Finds the run that holds a line. For a run of one line the searched index is already its start,
// so the position lookup is spared; entryPosition then has a valid line count but a distance of 0.
LineIndexEntryAt DistanceRangeCounterCollection::initDistanceLine(int64_t index, bool wantPosition) {
  LineIndexEntryAt e;
  e.searchPosition = DistanceLineCounter{0, index};
  e.entry = _rbTree.getEntryAtCounterPositionWithThreeArgs(e.searchPosition, kCounterLines);
  e.value = e.entry ? &e.entry->value : nullptr;
  if (wantPosition && e.entry)
    e.entryPosition = e.value->lineCount > 1 ? e.entry->getCounterPosition() : e.searchPosition;
  return e;
}

std::shared_ptr<DistanceLineCounterEntry> DistanceRangeCounterCollection::createTreeTableEntry(double distance,
                                                                                               int64_t lineCount) {
  return std::make_shared<DistanceLineCounterEntry>(&_rbTree, DistanceLineCounterSource{lineCount, distance});
}

DistanceLineCounterEntry* DistanceRangeCounterCollection::split(int64_t index) {
  if (index >= internalCount()) return nullptr;
  LineIndexEntryAt e = initDistanceLine(index, true);
  const int64_t first = e.entryPosition.lineCount;
  if (first == index) return e.entry;
  const int64_t oldCount = e.value->lineCount;
  e.value->lineCount = index - first;
  auto rest = createTreeTableEntry(e.value->singleLineDistance, oldCount - (index - first));
  DistanceLineCounterEntry* restRaw = rest.get();
  _rbTree.insertBase(_rbTree.indexOfBase(e.entry) + 1, std::move(rest));
  // The line count was changed in place, so the totals above this entry are out of date.
  e.entry->invalidateCounterBottomUp(true);
  return restRaw;
}

// Absorbs equal neighbours into the given entry, which stays in the tree, so the caller's pointer
// remains valid. Runs of 3, 2 and 4 lines of the same size become one of 9.
void DistanceRangeCounterCollection::merge(DistanceLineCounterEntry* entry, bool checkPrevious) {
  bool merged = false;
  if (checkPrevious) {
    if (DistanceLineCounterEntry* prev = _rbTree.getPreviousEntry(entry);
        prev && prev->value.singleLineDistance == entry->value.singleLineDistance) {
      entry->value.lineCount += prev->value.lineCount;
      _rbTree._remove(prev);
      merged = true;
    }
  }
  if (DistanceLineCounterEntry* next = _rbTree.getNextEntry(entry);
      next && next->value.singleLineDistance == entry->value.singleLineDistance) {
    entry->value.lineCount += next->value.lineCount;
    _rbTree._remove(next);
    merged = true;
  }
  if (merged) entry->invalidateCounterBottomUp(true);
}

// Extends the tree with a single default run, so that later steps find an entry for the lines
// before n.
void DistanceRangeCounterCollection::ensureTreeCount(int64_t n) {
  const int64_t internal = internalCount();
  if (n > internal) _rbTree.addBase(createTreeTableEntry(defaultDistance, n - internal));
}

double DistanceRangeCounterCollection::distanceAt(int64_t index) {
  checkRange("index", count_ - 1, index);
  if (index >= internalCount()) return defaultDistance;
  return initDistanceLine(index, false).value->singleLineDistance;
}

void DistanceRangeCounterCollection::set(int64_t index, double distance) {
  checkRange("index", count_ - 1, index);
  if (distance < 0) throw std::invalid_argument("value must not be negative.");
  // Returning before the tree grows keeps an unchanged line from adding entries.
  if (distanceAt(index) == distance) return;
  if (index >= internalCount()) ensureTreeCount(count_);
  DistanceLineCounterEntry* e = split(index);
  // The two splits isolate the line: set(3, ...) on a run of 10 gives runs of 3, 1 and 6. At the
  // tree's end the second split returns null, which is fine as its result is not used.
  split(index + 1);
  e->value.singleLineDistance = distance;
  e->invalidateCounterBottomUp(true);
}

void DistanceRangeCounterCollection::setRange(int64_t from, int64_t to, double distance) {
  checkRange("from", count_ - 1, from);
  checkRange("to", count_ - 1, to);
  if (from == to) {
    set(from, distance);
    return;
  }
  if (from >= internalCount() && distance == defaultDistance) return;
  ensureTreeCount(from);
  const int64_t n = removeHelper(from, to - from + 1);
  auto entry = createTreeTableEntry(distance, to - from + 1);
  DistanceLineCounterEntry* raw = entry.get();
  _rbTree.insertBase(n, std::move(entry));
  merge(raw, true);
}

// Takes k lines out of the tree and returns the tree position where they began, where setRange
// inserts their replacement. count_ is left to the caller. Lines past the tree's end need no
// removal, so the walk may stop early.
int64_t DistanceRangeCounterCollection::removeHelper(int64_t at, int64_t k) {
  if (at >= internalCount()) return _rbTree.getCount();
  DistanceLineCounterEntry* e = split(at);
  split(at + k);
  const int64_t n = _rbTree.indexOfBase(e);
  std::vector<std::shared_ptr<TreeTableNode>> doomed;
  int64_t lines = 0;
  for (DistanceLineCounterEntry* c = e; c && lines < k; c = _rbTree.getNextEntry(c)) {
    // Entries are gathered first, since removing one during the walk would disturb the search for
    // its successor; the shared pointers keep them alive until then.
    doomed.push_back(c->shared_from_this());
    lines += c->value.lineCount;
  }
  for (auto& d : doomed) _rbTree._remove(static_cast<DistanceLineCounterEntry*>(d.get()));
  return n;
}

void DistanceRangeCounterCollection::remove(int64_t removeAt, int64_t k) {
  count_ -= k;
  if (removeAt >= internalCount()) return;
  const int64_t n = removeHelper(removeAt, k);
  // The runs on both sides of the gap now touch and may be equal. At n = 0 nothing precedes the
  // gap.
  if (n > 0) merge(_rbTree._getEntryAt(n - 1), false);
}

void DistanceRangeCounterCollection::insertBase(int64_t insertAt, int64_t k, double distance) {
  count_ += k;
  // Default lines past the tree are covered by the larger count_ alone.
  if (insertAt >= internalCount() && distance == defaultDistance) return;
  ensureTreeCount(insertAt);
  // The tree can be empty here only for an insertion at 0, as a higher index has just been padded.
  if (_rbTree.getCount() == 0) {
    auto entry = createTreeTableEntry(distance, k);
    _rbTree.addBase(std::move(entry));
    return;
  }
  LineIndexEntryAt e = initDistanceLine(insertAt, false);
  if (e.value->singleLineDistance != distance) {
    DistanceLineCounterEntry* s = split(insertAt);
    auto entry = createTreeTableEntry(distance, k);
    DistanceLineCounterEntry* raw = entry.get();
    if (!s)
      _rbTree.addBase(std::move(entry));
    else
      _rbTree.insertBase(_rbTree.indexOfBase(s), std::move(entry));
    merge(raw, true);
  } else {
    // The same size as the surrounding run needs no new entry; the run just grows.
    e.value->lineCount += k;
    e.entry->invalidateCounterBottomUp(true);
  }
}

double DistanceRangeCounterCollection::getCumulatedDistanceAt(int64_t index) {
  checkRange("index", count_ + 1, index);
  if (index == count_ + 1) return totalDistance();
  if (index == 0) return 0;
  if (_rbTree.getCount() == 0) return static_cast<double>(index) * defaultDistance;
  const int64_t internal = internalCount();
  if (index >= internal) return internalTotalDistance() + static_cast<double>(index - internal) * defaultDistance;
  LineIndexEntryAt e = initDistanceLine(index, false);
  const DistanceLineCounter p = e.entry->getCounterPosition();
  return p.distance + static_cast<double>(index - p.lineCount) * e.value->singleLineDistance;
}

// The inverse lookup: in that run, distance 75 gives 3 + floor(15 / 20) = 3. Past the tree the
// default size is used and the result is not limited to count_, so callers must expect indexes
// beyond the last line.
int64_t DistanceRangeCounterCollection::indexOfCumulatedDistance(double d) {
  if (d < _rbTree.startPos().distance) return -1;
  if (_rbTree.getCount() == 0) return safeFloor(d / defaultDistance);
  const double internalTotal = internalTotalDistance();
  if (d >= internalTotal) return internalCount() + safeFloor((d - internalTotal) / defaultDistance);
  DistanceLineCounterEntry* entry =
      _rbTree.getEntryAtCounterPositionWithThreeArgs(DistanceLineCounter{d, 0}, kCounterDistance);
  const DistanceLineCounter p = entry->getCounterPosition();
  // A run of hidden lines has size 0 and cannot be divided by; its first line is returned.
  if (entry->value.singleLineDistance > 0)
    return p.lineCount + safeFloor((d - p.distance) / entry->value.singleLineDistance);
  return p.lineCount;
}

int64_t DistanceRangeCounterCollection::getNextVisibleIndex(int64_t index) {
  checkRange("index", count_ - 1, index);
  const int64_t internal = internalCount();
  if (index >= internal) return index + 1;
  LineIndexEntryAt e = initDistanceLine(index + 1, true);
  if (e.value->singleLineDistance > 0) return index + 1;
  if (DistanceLineCounterEntry* next = _rbTree.getNextVisibleEntry(e.entry))
    return next->getCounterPosition().lineCount;
  return internal < count_ ? internal : -1;
}

// ---- DistancesUtil ----

namespace {

// The last line of a run, cut off at the requested end: n = 5, k = 4 and to = 7 give 7, not 8. The
// open-ended marker is tested first because it is not a length to add.
int64_t rangeEnd(int64_t n, int64_t k, int64_t to) {
  return k == kRangeToEnd ? to : std::min(n + k - 1, to);
}

}  // namespace

void DistancesUtil::distancesLineHiddenChanged(DistanceRangeCounterCollection& distances, LineSizeCollection& lines,
                                               int64_t from, int64_t to) {
  for (int64_t n = from; n <= to;) {
    const auto [hidden, k] = lines.getHidden(static_cast<int>(n));
    const int64_t rangeTo = rangeEnd(n, k, to);
    // Visible runs take their sizes from the collection again, because hiding had overwritten
    // their distance with 0.
    if (hidden)
      distances.setRange(n, rangeTo, 0.0);
    else
      distancesLineSizeChanged(distances, lines, n, rangeTo);
    n = rangeTo + 1;
  }
}

// Ignores the hidden state, so callers must apply hiding separately or pass visible lines only.
void DistancesUtil::distancesLineSizeChanged(DistanceRangeCounterCollection& distances, LineSizeCollection& lines,
                                             int64_t from, int64_t to) {
  for (int64_t n = from; n <= to;) {
    const auto [size, k] = lines.getSize(static_cast<int>(n));
    const int64_t rangeTo = rangeEnd(n, k, to);
    distances.setRange(n, rangeTo, size);
    n = rangeTo + 1;
  }
}

void DistancesUtil::onInserted(DistanceRangeCounterCollection& distances, LineSizeCollection& lines,
                               int64_t insertAt, int64_t k) {
  // The lines must exist first, as setRange checks its indexes against the count.
  distances.insert(insertAt, k);
  const int64_t end = insertAt + k - 1;
  for (int64_t i = insertAt; i <= end;) {
    const auto [size, m] = lines.getSize(static_cast<int>(i));
    if (size != distances.defaultDistance) {
      const int64_t rangeTo = rangeEnd(i, m, end);
      distances.setRange(i, rangeTo, size);
      i = rangeTo + 1;
    } else {
      ++i;
    }
  }
  // Hiding comes after the sizes so that 0 wins for a hidden line with a size of its own.
  for (int64_t i = insertAt; i <= end;) {
    const auto [hidden, m] = lines.getHidden(static_cast<int>(i));
    if (hidden) {
      const int64_t rangeTo = rangeEnd(i, m, end);
      distances.setRange(i, rangeTo, 0.0);
      i = rangeTo + 1;
    } else {
      ++i;
    }
  }
}

}  // namespace tallora
