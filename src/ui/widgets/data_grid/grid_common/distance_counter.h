#pragma once

// Cumulative distances of the lines of one grid axis: runs of equal per-line distance kept in
// a counted tree; lines past the last stored run have the default distance and cost nothing.
// Plain C++: no Qt.

#include <cstdint>
#include <memory>

#include "ui/widgets/data_grid/grid_common/tree_table.h"

namespace tallora {

class LineSizeCollection;

class DistanceCounterCollectionBase {
 public:
  virtual ~DistanceCounterCollectionBase() = default;
  int64_t count() const { return count_; }
  virtual void setCount(int64_t n) { count_ = n; }
  double defaultDistance = 1.0;

 protected:
  int64_t count_ = 0;
};

// Where a line was found: the run that holds it and, on request, the counter before the run.
struct LineIndexEntryAt {
  DistanceLineCounter searchPosition;
  DistanceLineCounterEntry* entry = nullptr;
  DistanceLineCounterSource* value = nullptr;
  DistanceLineCounter entryPosition;
};

class DistanceRangeCounterCollection : public DistanceCounterCollectionBase {
 public:
  static std::unique_ptr<DistanceRangeCounterCollection> fromPaddingDistance();

  double operator[](int64_t index) { return distanceAt(index); }
  double distanceAt(int64_t index);
  void set(int64_t index, double distance);  // operator []=
  double getCumulatedDistanceAt(int64_t index);
  int64_t indexOfCumulatedDistance(double distance);
  int64_t getNextVisibleIndex(int64_t index);
  double totalDistance();
  int64_t internalCount();
  double internalTotalDistance();

  void setRange(int64_t from, int64_t to, double distance);
  void insert(int64_t insertAt, int64_t k) { insertBase(insertAt, k, defaultDistance); }
  void insertBase(int64_t insertAt, int64_t k, double distance);
  void remove(int64_t removeAt, int64_t k);
  void clear() { _rbTree.clear(); }

  DistanceLineCounterTree& tree() { return _rbTree; }

 private:
  void checkRange(const char* name, int64_t upper, int64_t index) const;
  LineIndexEntryAt initDistanceLine(int64_t index, bool wantPosition);
  DistanceLineCounterEntry* split(int64_t index);
  void merge(DistanceLineCounterEntry* entry, bool checkPrevious);
  int64_t removeHelper(int64_t at, int64_t k);
  void ensureTreeCount(int64_t n);
  std::shared_ptr<DistanceLineCounterEntry> createTreeTableEntry(double distance, int64_t lineCount);

  DistanceLineCounterTree _rbTree;
};

// Turns changes of a line size collection into calls on its distances.
struct DistancesUtil {
  static void distancesLineHiddenChanged(DistanceRangeCounterCollection& distances, LineSizeCollection& lines,
                                         int64_t from, int64_t to);
  static void distancesLineSizeChanged(DistanceRangeCounterCollection& distances, LineSizeCollection& lines,
                                       int64_t from, int64_t to);
  static void onInserted(DistanceRangeCounterCollection& distances, LineSizeCollection& lines, int64_t insertAt,
                         int64_t k);
};

}  // namespace tallora
