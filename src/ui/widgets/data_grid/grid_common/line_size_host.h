/*
 * Stores per-line values of an axis as sorted runs and offers them through one collection that
 * also owns the cumulative distances. Sizes and hidden flags sit in two separate run lists, so
 * hiding a line does not lose its size. Reads look in the hidden list first and then in the size
 * list; edits change the lists, bring the distances up to date if they exist, and call the event
 * slot. Between suspendUpdates and resumeUpdates the line edits change only the stored values.
 */
#pragma once

// Sizes and hidden flags of the lines of one grid axis, stored as runs of equal values, with
// the cumulative distances that turn line indexes into pixels and back. Plain C++: no Qt.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/widgets/data_grid/grid_common/distance_counter.h"
#include "ui/widgets/data_grid/grid_common/utility_helper.h"

namespace tallora {

// Count reported for lines past the last stored run: not a number of lines, but "this value
// holds to the end of whatever range is being walked".
inline constexpr int kRangeToEnd = 55;

template <class T>
struct RangeValuePair {
  int start = 0;
  int count = 0;
  T value{};
  // Inclusive: a run with start 5 and count 3 ends at 7.
  int end() const { return start + count - 1; }
  // Equal when either start lies inside the other run; otherwise ordered by start.
  int compareTo(const RangeValuePair& o) const {
    if ((start <= o.start && o.start < start + count) || (o.start <= start && start < o.start + o.count))
      return 0;
    return start < o.start ? -1 : 1;
  }
  std::string toString() const {
    return "RangeValuePair Start = " + std::to_string(start) + " Count = " + std::to_string(count) +
           " End = " + std::to_string(end()) + " Value = " + std::to_string(value);
  }
};

// The runs are sorted and follow each other from index 0 without gaps or overlap; find and count()
// depend on this. Lines from count() on have defaultValue and are not stored, so count() is the
// end of the stored runs and not the number of lines on the axis.
template <class T>
class SortedRangeValueList {
 public:
  explicit SortedRangeValueList(T defaultValue) : defaultValue(defaultValue) {}

  T defaultValue;
  std::vector<RangeValuePair<T>> runs;

  int count() const { return runs.empty() ? 0 : runs.back().start + runs.back().count; }

  // The count runs from index to the end of its run: in a run with start 5 and count 3, index 6
  // gives 2. The index must not be negative.
  std::pair<T, int> getRange(int index) const {
    if (index >= count()) return {defaultValue, kRangeToEnd};
    const RangeValuePair<T>& r = runs[find(index)];
    return {r.value, r.start + r.count - index};
  }

  // Unlike getRange this has no fallback, so index must lie from 0 to count() - 1.
  const RangeValuePair<T>& getRangeValue(int index) const { return runs[find(index)]; }
  T operator[](int index) const { return getRangeValue(index).value; }

  // Covers n lines from index on, replacing what was stored there. A default value past the stored
  // end changes nothing and returns at once. With mergeWithPrevious false, an equal run just
  // before stays separate, so a count from getRange can end before the equal values do.
  void setRange(int index, int n, T value, bool mergeWithPrevious = true) {
    if (index >= count() && value == defaultValue) return;
    ensureCount(index);
    const int p = removeHelper(index, n);
    runs.insert(runs.begin() + p, RangeValuePair<T>{index, n, value});
    // The join with the following run comes first because it leaves index p - 1 valid; joining
    // with the previous run first would move this run away from p.
    merge(p);
    if (mergeWithPrevious && p > 0) merge(p - 1);
  }

  void insertWithThreeArgs(int insertAt, int n) { insertWithFourArgs(insertAt, n, defaultValue); }

  // Later lines move up by n. With one run of 5 lines of value 20, inserting 3 lines of another
  // value at 2 gives starts 0, 2 and 5 with counts 2, 3 and 3. Past the stored end, only a value
  // other than the default needs storing.
  void insertWithFourArgs(int insertAt, int n, T value) {
    if (insertAt < count()) {
      const int pos = find(insertAt);
      if (runs[pos].value == value) {
        runs[pos].count += n;
        adjustStart(pos + 1, n);
      } else {
        const int p = split(insertAt);
        runs.insert(runs.begin() + p, RangeValuePair<T>{insertAt, n, value});
        adjustStart(p + 1, n);
        merge(p);
        if (p > 0) merge(p - 1);
      }
    } else if (value != defaultValue) {
      ensureCount(insertAt);
      runs.push_back(RangeValuePair<T>{insertAt, n, value});
      if (runs.size() >= 2) merge(static_cast<int>(runs.size()) - 2);
    }
  }

  void removeWithThreeArgs(int removeAt, int n) {
    if (removeAt >= count()) return;
    const int p = removeHelper(removeAt, n);
    adjustStart(p, -n);
    // The runs on both sides of the gap now touch and may hold equal values; if the tail was
    // removed, this drops a default run left at the end.
    if (p > 0) merge(p - 1);
  }

 private:
  // Searches with a run of one line, which compareTo treats as equal to the run that contains it.
  // The value in the probe is not compared.
  int find(int index) const {
    return binarySearch(runs, RangeValuePair<T>{index, 1, T{}},
                        [](const RangeValuePair<T>& a, const RangeValuePair<T>& b) { return a.compareTo(b); });
  }
  void ensureCount(int index) {
    const int c = count();
    if (index > c) runs.push_back(RangeValuePair<T>{c, index - c, defaultValue});
  }
  // Makes a run start exactly at index and returns its position, or the size of runs when index is
  // past the stored end. Splitting start 2, count 5 at 4 leaves counts 2 and 3.
  int split(int index) {
    if (index >= count()) return static_cast<int>(runs.size());
    const int pos = find(index);
    RangeValuePair<T>& r = runs[pos];
    if (r.start == index) return pos;
    const int oldEnd = r.start + r.count;
    r.count = index - r.start;
    // The new run copies r.value before the insertion moves elements; r must not be used after
    // this.
    runs.insert(runs.begin() + pos + 1, RangeValuePair<T>{index, oldEnd - index, r.value});
    return pos + 1;
  }
  // Erases the runs covering n lines and returns where they were. Later starts stay as they are:
  // setRange fills the hole again, while removeWithThreeArgs shifts them.
  int removeHelper(int index, int n) {
    if (index >= count()) return static_cast<int>(runs.size());
    const int p = split(index);
    split(index + n);
    int q = p;
    int lines = 0;
    while (q < static_cast<int>(runs.size()) && lines < n) lines += runs[q++].count;
    runs.erase(runs.begin() + p, runs.begin() + q);
    return p;
  }
  void merge(int p) {
    if (p < 0 || p >= static_cast<int>(runs.size())) return;
    if (p == static_cast<int>(runs.size()) - 1) {
      // A default run at the end says the same as no run, so it is dropped.
      if (runs[p].value == defaultValue) runs.erase(runs.begin() + p);
      return;
    }
    if (runs[p].value == runs[p + 1].value) {
      runs[p].count += runs[p + 1].count;
      runs.erase(runs.begin() + p + 1);
    }
  }
  void adjustStart(int p, int delta) {
    for (int i = p; i < static_cast<int>(runs.size()); ++i) runs[i].start += delta;
  }
};

struct RangeChangedArgs {
  int from = 0;
  int to = 0;
};
struct HiddenRangeChangedArgs {
  int from = 0;
  int to = 0;
};
struct LinesInsertedArgs {
  int insertAt = 0;
  int count = 0;
};
struct LinesRemovedArgs {
  int removeAt = 0;
  int count = 0;
};
struct DefaultLineSizeChangedArgs {};

// The line sizes of one axis. Each event slot holds one handler: the axis that shows it.
class LineSizeCollection {
 public:
  LineSizeCollection();
  ~LineSizeCollection();
  LineSizeCollection(const LineSizeCollection&) = delete;
  LineSizeCollection& operator=(const LineSizeCollection&) = delete;

  std::function<void(const DefaultLineSizeChangedArgs&)> defaultLineSizeChanged;
  std::function<void()> footerLineCountChanged;
  std::function<void(const RangeChangedArgs&)> rangeChanged;
  std::function<void(const HiddenRangeChangedArgs&)> hiddenRangeChanged;
  std::function<void(const LinesInsertedArgs&)> linesInserted;
  std::function<void(const LinesRemovedArgs&)> linesRemoved;

  int lineCount() const { return lineCount_; }
  void setLineCount(int n);
  int headerLineCount() const { return headerLineCount_; }
  void setHeaderLineCount(int n);
  int footerLineCount() const { return footerLineCount_; }
  void setFooterLineCount(int n);
  double defaultLineSize() const { return defaultLineSize_; }
  void setDefaultLineSize(double size);

  // (size, count): 0 for a hidden line with its hidden run's length, else the stored or
  // default size with the length of the run of equal sizes from the line on.
  std::pair<double, int> getRange(int line) const;
  std::pair<double, int> getSize(int line) const { return getRange(line); }
  double operator[](int line) const { return getRange(line).first; }
  // Both ends are inclusive, so from 2 to 4 sets three lines. A negative size returns the lines to
  // the default.
  void setRange(int from, int to, double size);
  void set(int line, double size) { setRange(line, line, size); }
  std::pair<bool, int> getHidden(int line) const { return hiddenRuns.getRange(line); }
  void setHidden(int from, int to, bool hide);
  void insertLines(int insertAt, int count);
  void removeLines(int removeAt, int count);
  void suspendUpdates() { ++suspendCount_; }
  void resumeUpdates();
  bool isSuspended() const { return suspendCount_ > 0; }

  DistanceRangeCounterCollection& distances();
  bool hasDistances() const { return distances_ != nullptr; }
  void initializeDistances();
  double totalExtent();
  // The grid never nests line collections.
  LineSizeCollection* getNestedLines(int) const { return nullptr; }

  const SortedRangeValueList<double>& sizes() const { return sizeRuns; }

 private:
  double defaultLineSize_ = 1.0;
  int footerLineCount_ = 0;
  int headerLineCount_ = 0;
  int lineCount_ = 0;
  // The default of -1 marks lines without a size of their own; getRange replaces it with
  // defaultLineSize_.
  SortedRangeValueList<double> sizeRuns{-1.0};
  // Null until distances() is first called.
  std::unique_ptr<DistanceRangeCounterCollection> distances_;
  int suspendCount_ = 0;
  SortedRangeValueList<bool> hiddenRuns{false};
};

}  // namespace tallora
