/*
 * Tests a balanced tree whose leaves are runs of lines and whose branches sum up counts, lines and
 * distances. Each larger test keeps a plain vector of the same entries beside the tree and applies
 * every insertion and removal to both. The checker then walks the tree, collects its leaves from
 * left to right and compares order, positions and totals with the vector. The entries are shared
 * pointers, so one that has left the tree can still be asked about.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "ui/widgets/data_grid/grid_common/tree_table.h"
#include "ui/widgets/data_grid/grid_common/utility_helper.h"

namespace tallora {
namespace {

using Entry = std::shared_ptr<DistanceLineCounterEntry>;

// The entry is given its tree's address here but is not yet part of it; addBase() or insertBase()
// puts it in.
Entry makeEntry(DistanceLineCounterTree& t, int64_t lines, double distance) {
  return std::make_shared<DistanceLineCounterEntry>(&t, DistanceLineCounterSource{lines, distance});
}

// Walks the tree and checks the structural rules; returns the black height.
int checkNode(TreeTableNode* n, TreeTableWithCounterBranch* parent, std::vector<TreeTableNode*>& leaves) {
  // A wrong parent link would break the walks upwards that find an entry's index and counter
  // position.
  EXPECT_EQ(n->parent, parent);
  if (n->isEntry()) {
    // Leaves are entries and count as black height 1. The left child is visited first, so they are
    // collected in list order.
    leaves.push_back(n);
    return 1;
  }
  auto* b = static_cast<TreeTableWithCounterBranch*>(n);
  EXPECT_TRUE(b->left && b->right) << "a settled branch has two children";
  EXPECT_TRUE(b->color.has_value());
  // A red branch may not have a red parent; together with equal black heights on both sides this
  // keeps the depth logarithmic.
  if (b->color == TreeTableNodeColor::red && parent) {
    EXPECT_NE(parent->color, TreeTableNodeColor::red);
  }
  const int hl = checkNode(b->left.get(), b, leaves);
  const int hr = checkNode(b->right.get(), b, leaves);
  EXPECT_EQ(hl, hr) << "black heights differ";
  EXPECT_EQ(b->getCount(), b->left->getCount() + b->right->getCount());
  return hl + (b->color == TreeTableNodeColor::black ? 1 : 0);
}

// Assertions that fail here leave only this function, so a caller that loops has to ask for fatal
// failures itself.
void checkTree(DistanceLineCounterTree& tree, const std::vector<Entry>& model) {
  ASSERT_EQ(tree.getCount(), static_cast<int64_t>(model.size()));
  std::vector<TreeTableNode*> leaves;
  if (TreeTableNode* root = tree.rootNode()) {
    // With one entry the root is that entry and has no colour to check; with none the root is
    // null.
    if (!root->isEntry()) {
      EXPECT_EQ(root->color, TreeTableNodeColor::black);
    }
    checkNode(root, nullptr, leaves);
  }
  ASSERT_EQ(leaves.size(), model.size());
  double distance = 0;
  int64_t lines = 0;
  for (size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(leaves[i], model[i].get()) << "order at " << i;
    // An entry's position is the sum of the entries before it, so it is compared before its own
    // lines and distance are added. The tests use whole-number distances, which doubles add
    // without rounding.
    const DistanceLineCounter pos = model[i]->getCounterPosition();
    EXPECT_EQ(pos.lineCount, lines);
    EXPECT_DOUBLE_EQ(pos.distance, distance);
    distance += model[i]->value.lineCount * model[i]->value.singleLineDistance;
    lines += model[i]->value.lineCount;
  }
  EXPECT_EQ(tree.getCounterTotal().lineCount, lines);
  EXPECT_DOUBLE_EQ(tree.getCounterTotal().distance, distance);
}

TEST(BinarySearch, FindsMatchOrLastBelow) {
  const std::vector<int> list{1, 3, 5};
  EXPECT_EQ(binarySearch(list, 3), 1);
  // For 4, which is missing, the answer is the index of 3, the last value below it. Nothing lies
  // below 0, so that gives -1, as does an empty list.
  EXPECT_EQ(binarySearch(list, 4), 1);
  EXPECT_EQ(binarySearch(list, 0), -1);
  EXPECT_EQ(binarySearch(list, 9), 2);
  EXPECT_EQ(binarySearch(std::vector<int>{}, 9), -1);
}

TEST(DistanceLineCounterTree, EmptyAndSingleEntry) {
  DistanceLineCounterTree tree;
  EXPECT_EQ(tree.getCount(), 0);
  EXPECT_EQ(tree.getCounterTotal().lineCount, 0);
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({0, 0}, kCounterLines), nullptr);
  try {
    tree._getEntryAt(0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The text is compared exactly, with two spaces after the index here and one in the message of
    // insertBase().
    EXPECT_STREQ(e.what(), "index 0  must be between 0 and -1");
  }
  Entry a = makeEntry(tree, 2, 10);
  EXPECT_EQ(tree.addBase(a), 0);
  EXPECT_EQ(tree.rootNode(), a.get());
  EXPECT_EQ(a->getPosition(), 0);
  EXPECT_EQ(tree.getNextEntry(a.get()), nullptr);
  EXPECT_EQ(tree.getPreviousEntry(a.get()), nullptr);
  // The second entry turns the root from an entry into a black branch over both.
  Entry b = makeEntry(tree, 1, 5);
  tree.addBase(b);
  ASSERT_FALSE(tree.rootNode()->isEntry());
  EXPECT_EQ(tree.rootNode()->color, TreeTableNodeColor::black);
  // Index 2 would still be allowed, since inserting at the count appends; 3 is the first index
  // refused.
  EXPECT_THROW(tree.insertBase(3, makeEntry(tree, 1, 1)), std::invalid_argument);
  try {
    tree.insertBase(3, makeEntry(tree, 1, 1));
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "index 3 must be between 0 and 2");
  }
  EXPECT_EQ(tree.getCount(), 2) << "a rejected insertion changes nothing";
  // Once its sibling is gone, b replaces the branch as root and must lose its parent link.
  // Removing a second time reports false.
  EXPECT_TRUE(tree._remove(a.get()));
  EXPECT_EQ(tree.indexOfBase(a.get()), -1);
  EXPECT_FALSE(tree._remove(a.get()));
  EXPECT_EQ(tree.rootNode(), b.get());
  EXPECT_EQ(b->parent, nullptr);
}

TEST(DistanceLineCounterTree, CounterLookupsOnBoundaries) {
  DistanceLineCounterTree tree;
  Entry a = makeEntry(tree, 3, 10);  // lines 0-2, distance 0-30
  Entry z = makeEntry(tree, 2, 0);   // lines 3-4, no distance
  Entry c = makeEntry(tree, 1, 7);   // line 5, distance 30-37
  tree.addBase(a);
  tree.addBase(z);
  tree.addBase(c);
  // The braces hold the distance first and the line count second; the last argument picks which of
  // them is searched.
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({0, 2}, kCounterLines), a.get());
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({0, 3}, kCounterLines), z.get());
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({0, 6}, kCounterLines), c.get()) << "total finds the last";
  // Both z and c start at distance 30, but z adds nothing, so c is the entry that covers the
  // point.
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({30, 0}, kCounterDistance), c.get())
      << "a zero-distance run is skipped on its boundary";
  EXPECT_EQ(tree.getEntryAtCounterPositionWithThreeArgs({29.9, 0}, kCounterDistance), a.get());
  EXPECT_THROW(tree.getEntryAtCounterPositionWithThreeArgs({0, 7}, kCounterLines), std::runtime_error);
  EXPECT_THROW(tree.getEntryAtCounterPositionWithThreeArgs({-1, 0}, kCounterDistance), std::runtime_error);
  // Empty means without distance: z has two lines and is still passed over.
  EXPECT_EQ(tree.getNextNotEmptyCounterEntry(a.get()), c.get());
  EXPECT_EQ(tree.getNextNotEmptyCounterEntry(c.get()), nullptr);
  tree._remove(c.get());
  EXPECT_EQ(tree.getNextNotEmptyCounterEntry(a.get()), nullptr) << "only empty runs follow";
}

TEST(DistanceLineCounterTree, SequentialIndexLookupsWalkBySuccessor) {
  DistanceLineCounterTree tree;
  std::vector<Entry> model;
  for (int i = 0; i < 50; ++i) {
    model.push_back(makeEntry(tree, 1, i));
    tree.addBase(model.back());
  }
  for (int i = 0; i < 50; ++i) EXPECT_EQ(tree._getEntryAt(i), model[i].get());
  Entry x = makeEntry(tree, 1, 99);
  // The lookups before this went through all the indexes. Index 10 must now give the new entry and
  // 11 the one that used to be at 10, so no earlier result may survive the insertion.
  tree.insertBase(10, x);
  model.insert(model.begin() + 10, x);
  EXPECT_EQ(tree._getEntryAt(10), x.get());
  EXPECT_EQ(tree._getEntryAt(11), model[11].get());
  checkTree(tree, model);
}

TEST(DistanceLineCounterTree, RandomOperationsKeepBalanceCountsAndSums) {
  DistanceLineCounterTree tree;
  std::vector<Entry> model;
  // The fixed seed lets a failing run be repeated with the same build.
  std::mt19937 rng(20240601);
  for (int step = 0; step < 10000; ++step) {
    const int op = static_cast<int>(rng() % 10);
    // An empty model always leads to an insertion, so the branches below can take the remainder by
    // its size without dividing by zero.
    if (op < 4 || model.empty()) {
      Entry e = makeEntry(tree, 1 + rng() % 5, static_cast<double>(rng() % 4) * 10.0);
      // One more than the size is allowed for, so that insertion at the very end is drawn too.
      const int64_t at = static_cast<int64_t>(rng() % (model.size() + 1));
      tree.insertBase(at, e);
      model.insert(model.begin() + at, e);
    } else if (op < 7) {
      Entry e = makeEntry(tree, 1 + rng() % 5, 20);
      EXPECT_EQ(tree.addBase(e), static_cast<int64_t>(model.size()));
      model.push_back(e);
    } else if (op < 9) {
      const size_t at = rng() % model.size();
      ASSERT_TRUE(tree._remove(model[at].get()));
      // The model still holds the entry at this point, which keeps the pointer valid for the
      // lookup; it is erased only afterwards.
      EXPECT_EQ(tree.indexOfBase(model[at].get()), -1);
      model.erase(model.begin() + at);
    } else {
      const size_t at = rng() % model.size();
      // Writing the value directly leaves the sums kept in the branches above out of date until
      // they are invalidated upwards.
      model[at]->value.singleLineDistance += 1;
      model[at]->invalidateCounterBottomUp(true);
    }
    // A full check visits every entry, so it runs on each 97th step and then on each of the last
    // 99.
    if (step % 97 == 0 || step > 9900) {
      checkTree(tree, model);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  checkTree(tree, model);
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(tree.indexOfBase(model[i].get()), static_cast<int64_t>(i));
}

}  // namespace
}  // namespace tallora
