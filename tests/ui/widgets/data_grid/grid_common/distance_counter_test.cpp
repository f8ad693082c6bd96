/*
 * Checks the collection that maps line numbers to cumulated distances and back, where equal
 * neighbouring lines are kept as runs in a tree. The first tests use 10 to 15 lines of 40, so that
 * expected sums can be worked out by hand, and fix the results at the edges, for hidden lines and
 * for refused input. The last test applies random changes to the collection and to a plain vector
 * and compares the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "ui/widgets/data_grid/grid_common/distance_counter.h"

namespace tallora {
namespace {

// Gives lines that all have the default distance, with no runs stored yet.
std::unique_ptr<DistanceRangeCounterCollection> makeCollection(int64_t count, double defaultDistance) {
  auto d = DistanceRangeCounterCollection::fromPaddingDistance();
  d->defaultDistance = defaultDistance;
  d->setCount(count);
  return d;
}

TEST(DistanceRangeCounterCollection, DefaultLinesWithoutStoredRuns) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  EXPECT_DOUBLE_EQ(d.getCumulatedDistanceAt(3), 120);
  EXPECT_EQ(d.indexOfCumulatedDistance(119.5), 2);
  EXPECT_EQ(d.indexOfCumulatedDistance(120), 3);
  EXPECT_DOUBLE_EQ(d.totalDistance(), 400);
  EXPECT_EQ(d.getNextVisibleIndex(9), 10);
  EXPECT_DOUBLE_EQ(d.getCumulatedDistanceAt(10), 400);
  // One index past the count is accepted and gives the total; 12 is the first that throws.
  EXPECT_DOUBLE_EQ(d.getCumulatedDistanceAt(11), 400);
  EXPECT_EQ(d.indexOfCumulatedDistance(-1), -1);
  // A distance at the very end gives the line count, and one before the start gives -1, so a
  // caller must check both before using the result as a line.
  EXPECT_EQ(d.indexOfCumulatedDistance(400), 10);
  try {
    d.getCumulatedDistanceAt(12);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "index ,12 out of range 0 to 11");
  }
}

TEST(DistanceRangeCounterCollection, HidingARangeSkipsItsLines) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  d.setRange(2, 4, 0);
  EXPECT_DOUBLE_EQ(d.totalDistance(), 400 - 120);
  EXPECT_EQ(d.getNextVisibleIndex(1), 5);
  EXPECT_EQ(d.indexOfCumulatedDistance(80), 5) << "where line 2 would start";
  EXPECT_DOUBLE_EQ(d.getCumulatedDistanceAt(6), 120);
}

TEST(DistanceRangeCounterCollection, NegativeDistanceIsRefusedAndChangesNothing) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  d.set(3, 25);
  try {
    d.set(4, -1.0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "value must not be negative.");
  }
  EXPECT_DOUBLE_EQ(d.distanceAt(4), 40);
  // Nine lines of 40 plus one of 25 make 385, so the refused value left no trace in the sum.
  EXPECT_DOUBLE_EQ(d.totalDistance(), 385);
  EXPECT_THROW(d.set(10, 5), std::out_of_range);
}

TEST(DistanceRangeCounterCollection, SettingALineBackLeavesUnmergedEqualRuns) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  d.set(0, 35);
  EXPECT_EQ(d.tree().getCount(), 2);
  d.set(0, 40);
  // Setting a line does not join it with an equal neighbour, so the number of runs says nothing
  // about how many different sizes there are. Sums and lookups are right all the same.
  EXPECT_EQ(d.tree().getCount(), 2);
  EXPECT_DOUBLE_EQ(d.totalDistance(), 400);
  EXPECT_EQ(d.indexOfCumulatedDistance(119.5), 2);
}

TEST(DistanceRangeCounterCollection, HiddenLastRun) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  d.setRange(7, 9, 0);
  // With no visible line left the result depends on what is stored: -1 here, but the line count in
  // the test without runs. Callers have to treat both as the end.
  EXPECT_EQ(d.getNextVisibleIndex(6), -1) << "the tree covers every line";
  auto ep = makeCollection(12, 40);
  auto& e = *ep;
  e.setRange(7, 9, 0);
  EXPECT_EQ(e.getNextVisibleIndex(6), 10) << "unstored default lines follow";
}

TEST(DistanceRangeCounterCollection, InsertAndRemoveKeepRunsMerged) {
  auto dp = makeCollection(10, 40);
  auto& d = *dp;
  d.insert(10, 5);
  EXPECT_EQ(d.count(), 15);
  EXPECT_EQ(d.tree().getCount(), 0) << "default lines past the runs are not stored";
  d.setRange(2, 3, 20);  // runs: 40x2, 20x2
  d.insertBase(3, 2, 20);
  EXPECT_DOUBLE_EQ(d.getCumulatedDistanceAt(7), 80 + 4 * 20 + 40);
  d.insertBase(1, 1, 5);  // splits the first run
  EXPECT_DOUBLE_EQ(d.distanceAt(1), 5);
  EXPECT_DOUBLE_EQ(d.distanceAt(2), 40);
  d.remove(1, 1);  // the two 40 runs around it merge again
  EXPECT_DOUBLE_EQ(d.distanceAt(1), 40);
  // Back to one run of 40 and one of 20; without the merge there would be three.
  EXPECT_EQ(d.tree().getCount(), 2);
}

// Random changes against a plain list of line distances.
TEST(DistanceRangeCounterCollection, AgreesWithAPlainListUnderRandomChanges) {
  // A fixed seed repeats the same changes on each run, so a failing step can be reproduced.
  std::mt19937 rng(7);
  auto dp = makeCollection(30, 40);
  auto& d = *dp;
  std::vector<double> model(30, 40.0);
  // Zero is among the sizes so that hidden lines, and runs of them, come up often.
  const double sizes[] = {0, 20, 35, 40};
  for (int step = 0; step < 3000; ++step) {
    // The value 4, or an operation whose size condition is not met, leaves both sides unchanged
    // for that step.
    const int op = static_cast<int>(rng() % 5);
    const int64_t n = static_cast<int64_t>(model.size());
    if (op == 0 && n > 0) {
      const int64_t i = rng() % n;
      const double v = sizes[rng() % 4];
      d.set(i, v);
      model[i] = v;
    } else if (op == 1 && n > 1) {
      int64_t a = rng() % n, b = rng() % n;
      // setRange takes its bounds in ascending order and includes both, as the model loop below
      // does.
      if (a > b) std::swap(a, b);
      const double v = sizes[rng() % 4];
      d.setRange(a, b, v);
      for (int64_t i = a; i <= b; ++i) model[i] = v;
    } else if (op == 2) {
      // Can equal the line count, which appends at the end.
      const int64_t at = rng() % (n + 1);
      const int64_t k = 1 + rng() % 3;
      const double v = sizes[rng() % 4];
      d.insertBase(at, k, v);
      model.insert(model.begin() + at, k, v);
    } else if (op == 3 && n > 3) {
      const int64_t at = rng() % n;
      // Cut to the lines that remain after the position, as erasing past the end of the vector is
      // undefined.
      const int64_t k = std::min<int64_t>(1 + rng() % 3, n - at);
      d.remove(at, k);
      model.erase(model.begin() + at, model.begin() + at + k);
    }
    ASSERT_EQ(d.count(), static_cast<int64_t>(model.size()));
    // The full comparison looks ahead from each line, so it runs on every tenth step only; the
    // count is checked on each step.
    if (step % 10 != 0) continue;
    double sum = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(model.size()); ++i) {
      ASSERT_DOUBLE_EQ(d.getCumulatedDistanceAt(i), sum) << "step " << step << " line " << i;
      ASSERT_DOUBLE_EQ(d.distanceAt(i), model[i]);
      if (model[i] > 0) {
        // The middle of the line avoids its edges, where hidden lines share the same distance. A
        // hidden line has no inside to look up.
        ASSERT_EQ(d.indexOfCumulatedDistance(sum + model[i] / 2), i);
      }
      int64_t next = -1;
      for (int64_t j = i + 1; j < static_cast<int64_t>(model.size()); ++j)
        if (model[j] > 0) {
          next = j;
          break;
        }
      // When no visible line follows, the result varies with the stored runs, so -1, the line
      // count and anything from internalCount up are accepted.
      const int64_t got = d.getNextVisibleIndex(i);
      if (next != -1)
        ASSERT_EQ(got, next) << "step " << step << " line " << i;
      else
        ASSERT_TRUE(got == -1 || got == static_cast<int64_t>(model.size()) || got >= d.internalCount());
      // Added after the checks, so that during them the sum is the start of line i and not its
      // end.
      sum += model[i];
    }
    ASSERT_DOUBLE_EQ(d.totalDistance(), sum);
  }
}

}  // namespace
}  // namespace tallora
