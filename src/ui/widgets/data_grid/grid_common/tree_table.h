#pragma once

// The store behind the grid's cumulative line distances: a leaf-oriented red-black tree whose
// entries each hold one run of lines sharing one per-line distance, and whose branches cache
// the entry count and the (distance, line count) total below them. Plain C++: no Qt.
//
// Every branch has two children; entries sit only at the leaves, left to right in line order.
// While a rotation moves subtrees a child slot may briefly be empty (the placeholder, count 0,
// no total). Entries carry no colour and count as black.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallora {

class DistanceLineCounterTree;
class TreeTableWithCounterBranch;
class DistanceLineCounterEntry;

enum class TreeTableNodeColor { red, black };

// Cookie bits of counter comparisons.
inline constexpr int kCounterLines = 0x0001;
inline constexpr int kCounterDistance = 0x8000;
inline constexpr int kCounterAll = 0x37;  // 55: the line bit without the distance bit

// An immutable (distance, line count) pair.
struct DistanceLineCounter {
  double distance = 0;
  int64_t lineCount = 0;

  // -1, 0 or 1: distances first (bit 0x8000), then line counts (bit 0x0001).
  double compareBase(const DistanceLineCounter* other, int cookie) const;
  double compare(const DistanceLineCounter* other, int cookie) const { return compareBase(other, cookie); }
  bool isEmpty(int cookie) const;
  DistanceLineCounter combineBase(const DistanceLineCounter* other) const;
  DistanceLineCounter combine(const DistanceLineCounter* other) const { return combineBase(other); }
  std::string toString() const;
};

// The run an entry holds; changed in place by the distance collection.
struct DistanceLineCounterSource {
  int64_t lineCount = 1;
  double singleLineDistance = 0;
  std::string toString() const;
};

class TreeTableNode : public std::enable_shared_from_this<TreeTableNode> {
 public:
  explicit TreeTableNode(DistanceLineCounterTree* t) : tree(t) {}
  virtual ~TreeTableNode() = default;
  TreeTableNode(const TreeTableNode&) = delete;
  TreeTableNode& operator=(const TreeTableNode&) = delete;

  std::optional<TreeTableNodeColor> color;
  TreeTableWithCounterBranch* parent = nullptr;
  DistanceLineCounterTree* tree = nullptr;

  virtual bool isEntry() const = 0;
  virtual int64_t getCount() = 0;
  // Total of the subtree; none while a child slot is empty.
  virtual std::optional<DistanceLineCounter> getCounterTotal() = 0;
  virtual void invalidateCounterBottomUp(bool notify) = 0;

  int64_t getPosition();
  DistanceLineCounter getCounterPosition();
  int getLevel() const;
  std::string getNodeInfoBase();
  virtual std::string toString();
  DistanceLineCounterTree* treeTableWithCounter() const { return tree; }
};

class TreeTableWithCounterBranch : public TreeTableNode {
 public:
  using TreeTableNode::TreeTableNode;

  std::shared_ptr<TreeTableNode> left;
  std::shared_ptr<TreeTableNode> right;
  int64_t entryCount = -1;
  std::optional<DistanceLineCounter> cachedCounter;

  bool isEntry() const override { return false; }
  int64_t getCount() override;
  std::optional<DistanceLineCounter> getCounterTotal() override;
  void invalidateCounterBottomUp(bool notify) override;
  void invalidateCountBottomUp();

  void setLeft(std::shared_ptr<TreeTableNode> node);
  void setRight(std::shared_ptr<TreeTableNode> node);
  TreeTableNode* getLeftNode() const { return left.get(); }
  TreeTableNode* getRightNode() const { return right.get(); }
  int64_t getEntryPositionOfChild(const TreeTableNode* child);
  DistanceLineCounter getCounterPositionOfChild(const TreeTableNode* child);
  std::string toString() override;

 private:
  void setChild(std::shared_ptr<TreeTableNode>& slot, std::shared_ptr<TreeTableNode> node);
};

class DistanceLineCounterEntry : public TreeTableNode {
 public:
  DistanceLineCounterEntry(DistanceLineCounterTree* t, DistanceLineCounterSource v)
      : TreeTableNode(t), value(v) {}

  DistanceLineCounterSource value;
  std::optional<DistanceLineCounter> cachedCounter;

  bool isEntry() const override { return true; }
  int64_t getCount() override { return 1; }
  std::optional<DistanceLineCounter> getCounterTotal() override;
  void invalidateCounterBottomUp(bool notify) override;
  DistanceLineCounterSource& getCounterSource() { return value; }
  std::shared_ptr<TreeTableWithCounterBranch> createBranch(DistanceLineCounterTree* t) const;
  std::string toString() override;
};

class DistanceLineCounterTree {
 public:
  DistanceLineCounterTree() = default;
  DistanceLineCounterTree(const DistanceLineCounterTree&) = delete;
  DistanceLineCounterTree& operator=(const DistanceLineCounterTree&) = delete;
  ~DistanceLineCounterTree();

  int64_t getCount();
  DistanceLineCounterEntry* operator[](int64_t index) { return _getEntryAt(index); }
  DistanceLineCounterEntry* _getEntryAt(int64_t index);
  void insertBase(int64_t index, std::shared_ptr<DistanceLineCounterEntry> entry);
  int64_t addBase(std::shared_ptr<DistanceLineCounterEntry> entry);
  bool _remove(DistanceLineCounterEntry* entry);
  int64_t indexOfBase(DistanceLineCounterEntry* entry);
  bool containsBase(const DistanceLineCounterEntry* entry) const;
  DistanceLineCounterEntry* getNextEntry(DistanceLineCounterEntry* entry) const;
  DistanceLineCounterEntry* getPreviousEntry(DistanceLineCounterEntry* entry) const;
  void clear();
  void cacheLastFoundEntry() { lastIndex = -1; }

  DistanceLineCounter getCounterTotal();
  // The entry e with start(e) <= position < start(e) + total(e) under the cookie; a position
  // on a boundary goes to the later entry, the tree's total to the last entry.
  DistanceLineCounterEntry* getEntryAtCounterPositionWithThreeArgs(const DistanceLineCounter& searchPosition,
                                                                   int cookie);
  DistanceLineCounterEntry* getNextNotEmptyCounterEntry(DistanceLineCounterEntry* entry);
  DistanceLineCounterEntry* getNextVisibleEntry(DistanceLineCounterEntry* entry) {
    return getNextNotEmptyCounterEntry(entry);
  }

  TreeTableNode* rootNode() const { return root.get(); }
  const DistanceLineCounter& startPos() const { return _startPos; }
  std::string toString() const;

 private:
  friend class TreeTableNode;
  void insertFixup(TreeTableWithCounterBranch* x);
  void deleteFixup(TreeTableNode* x);
  void rotate(TreeTableWithCounterBranch* x, bool toLeft);
  void leftRotate(TreeTableWithCounterBranch* x);
  void rightRotate(TreeTableWithCounterBranch* x);
  void _replaceNode(TreeTableWithCounterBranch* branch, TreeTableNode* oldChild,
                    std::shared_ptr<TreeTableNode> newChild);
  std::shared_ptr<TreeTableNode> _getSisterNode(TreeTableWithCounterBranch* branch, TreeTableNode* node);
  void setRoot(std::shared_ptr<TreeTableNode> node);

  std::shared_ptr<TreeTableNode> root;
  TreeTableWithCounterBranch* lastAddedBranch = nullptr;
  int64_t lastIndex = -1;
  DistanceLineCounterEntry* lastIndexLeaf = nullptr;
  DistanceLineCounter _startPos{0, 0};
};

}  // namespace tallora
