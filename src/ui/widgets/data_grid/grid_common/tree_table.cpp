/*
 * Finds a run of lines by index or by cumulative distance in one descent from the root. Branches
 * fill their count and total caches when read, and setLeft and setRight reset them up to the root,
 * so changes to the tree's shape go through those two. An insert replaces one leaf by a branch
 * over two leaves, a removal lifts the sister into its parent's place, and the fix-ups then
 * recolour and rotate. The tree also remembers the last entry found and the last branch appended,
 * as raw pointers that must not outlive their nodes. Whoever edits an entry's run in place must
 * call invalidateCounterBottomUp on that entry afterwards.
 */
#include "ui/widgets/data_grid/grid_common/tree_table.h"

#include <stdexcept>
#include <vector>

namespace tallora {

namespace {

// 12.500000 becomes 12.5 and 20.000000 becomes 20.0. A distance such as 0.0000001 prints as 0.0.
std::string numberText(double d) {
  std::string s = std::to_string(d);
  // Trim the fixed six decimals of to_string to a short form.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s += '0';
  }
  return s;
}

// Null for an entry as well as for an empty slot, which is what ends the descent loops built on
// it.
TreeTableWithCounterBranch* asBranch(TreeTableNode* n) {
  return n && !n->isEntry() ? static_cast<TreeTableWithCounterBranch*>(n) : nullptr;
}

// A colour that was never set compares unequal to red, so such a branch passes as black.
bool isRedBranch(TreeTableNode* n) {
  auto* b = asBranch(n);
  return b && b->color == TreeTableNodeColor::red;
}

// Entries and empty slots count as black.
bool isBlack(TreeTableNode* n) { return !isRedBranch(n); }

void setBlack(TreeTableNode* n) {
  if (n) n->color = TreeTableNodeColor::black;
}

int64_t countOf(TreeTableNode* n) { return n ? n->getCount() : 0; }

std::shared_ptr<TreeTableNode>& slot(TreeTableWithCounterBranch* b, bool left) { return left ? b->left : b->right; }
TreeTableNode* childOf(TreeTableWithCounterBranch* b, bool left) { return slot(b, left).get(); }
// Goes through the setters, not through slot(), so that parent links and caches follow the move.
void setChild(TreeTableWithCounterBranch* b, bool left, std::shared_ptr<TreeTableNode> n) {
  if (left)
    b->setLeft(std::move(n));
  else
    b->setRight(std::move(n));
}

// The entry after (or before) `entry`: climb while coming from that side, then take the other
// subtree's nearest entry.
DistanceLineCounterEntry* neighbour(DistanceLineCounterEntry* entry, bool next) {
  TreeTableNode* node = entry;
  TreeTableWithCounterBranch* p = node ? node->parent : nullptr;
  // With next set, this climbs out of right-hand children and stops at the first parent reached
  // from its left.
  while (p && childOf(p, !next) == node) {
    node = p;
    p = p->parent;
  }
  // Running out of parents means the entry is the last one (the first one when going back), or a
  // lone root.
  if (!p) return nullptr;
  node = childOf(p, !next);
  while (auto* b = asBranch(node)) node = childOf(b, next);
  return static_cast<DistanceLineCounterEntry*>(node);
}

}  // namespace

// ---- DistanceLineCounter ----

double DistanceLineCounter::compareBase(const DistanceLineCounter* other, int cookie) const {
  // A null other compares as equal. Line counts decide when the distances tie or the cookie lacks
  // the distance bit: {50, 2} against {20, 5} gives 1 with kCounterDistance but -1 with
  // kCounterAll.
  if (!other) return 0;
  double c = 0;
  if (cookie & kCounterDistance) {
    if (distance < other->distance)
      c = -1;
    else if (distance > other->distance)
      c = 1;
  }
  if (c == 0 && (cookie & kCounterLines)) {
    if (lineCount < other->lineCount)
      c = -1;
    else if (lineCount > other->lineCount)
      c = 1;
  }
  return c;
}

// With kCounterAll the line count alone is tested, so {30, 0} is empty.
bool DistanceLineCounter::isEmpty(int cookie) const {
  const DistanceLineCounter zero{0, 0};
  return compareBase(&zero, cookie) == 0;
}

DistanceLineCounter DistanceLineCounter::combineBase(const DistanceLineCounter* other) const {
  // A side without lines is skipped together with its distance: {100, 4} and {30, 0} combine to
  // {100, 4}.
  if (!other || other->isEmpty(kCounterAll)) return *this;
  if (isEmpty(kCounterAll)) return *other;
  return DistanceLineCounter{distance + other->distance, lineCount + other->lineCount};
}

std::string DistanceLineCounter::toString() const {
  return "DistanceLineCounter LineCount = " + std::to_string(lineCount) +
         " Distance = " + numberText(distance);
}

std::string DistanceLineCounterSource::toString() const {
  return "DistanceLineCounterSource LineCount = " + std::to_string(lineCount) +
         ", SingleLineDistance = " + numberText(singleLineDistance);
}

// ---- nodes ----

int64_t TreeTableNode::getPosition() {
  // The root's subtree starts at 0, which ends the climb; on the way back, each branch entered
  // from its right child adds its left count.
  if (!parent) return 0;
  return parent->getEntryPositionOfChild(this);
}

DistanceLineCounter TreeTableNode::getCounterPosition() {
  // The root starts at the tree's start position. With runs of 3 lines at 20 and 2 lines at 50,
  // the second entry starts at {60, 3}.
  if (!parent) return tree ? tree->_startPos : DistanceLineCounter{};
  return parent->getCounterPositionOfChild(this);
}

int TreeTableNode::getLevel() const { return parent ? parent->getLevel() + 1 : 0; }

std::string TreeTableNode::getNodeInfoBase() {
  std::string side = "_";
  if (parent) side = parent->left.get() == this ? "L" : "R";
  return std::to_string(getLevel()) + " " + side + " this., " + std::to_string(getPosition()) +
         " , " + std::to_string(getCount());
}

std::string TreeTableNode::toString() { return "TreeTableNode " + getNodeInfoBase(); }

int64_t TreeTableWithCounterBranch::getCount() {
  // A negative count marks the cache as stale; the sum below is then kept until
  // invalidateCountBottomUp.
  if (entryCount >= 0) return entryCount;
  entryCount = countOf(left.get()) + countOf(right.get());
  return entryCount;
}

std::optional<DistanceLineCounter> TreeTableWithCounterBranch::getCounterTotal() {
  if (cachedCounter) return cachedCounter;
  // A branch with an empty slot answers with no total and caches none, so a half-finished move
  // cannot leave a partial sum behind.
  if (!left || !right) return std::nullopt;
  const auto l = left->getCounterTotal();
  const auto r = right->getCounterTotal();
  if (!l || !r) return std::nullopt;
  cachedCounter = l->combineBase(&*r);
  return cachedCounter;
}

void TreeTableWithCounterBranch::invalidateCounterBottomUp(bool notify) {
  // A total includes all the totals below it, so a change in one run makes the caches of all its
  // ancestors stale.
  for (TreeTableWithCounterBranch* b = this; b; b = b->parent) b->cachedCounter.reset();
  // Nested collections never occur in the grid, so there is no parent source to notify.
}

void TreeTableWithCounterBranch::invalidateCountBottomUp() {
  for (TreeTableWithCounterBranch* b = this; b; b = b->parent) b->entryCount = -1;
}

void TreeTableWithCounterBranch::setChild(std::shared_ptr<TreeTableNode>& slot,
                                          std::shared_ptr<TreeTableNode> node) {
  // Setting the same node again resets no cache, so this is no way to announce a changed run.
  if (slot == node) return;
  // Both counts are taken before the slot is overwritten, as the old node may be gone afterwards.
  const int64_t oldCount = countOf(slot.get());
  const int64_t newCount = countOf(node.get());
  // A node that has already moved under another parent keeps its new link; rotate depends on this.
  if (slot && slot->parent == this) slot->parent = nullptr;
  slot = std::move(node);
  if (slot) slot->parent = this;
  // Counts above stay valid when a subtree is swapped for one of equal size. Putting a new
  // childless branch (0) in place of a leaf (1) does reset them, and so does filling that branch.
  if (oldCount != newCount) invalidateCountBottomUp();
  invalidateCounterBottomUp(false);
}

void TreeTableWithCounterBranch::setLeft(std::shared_ptr<TreeTableNode> node) { setChild(left, std::move(node)); }
void TreeTableWithCounterBranch::setRight(std::shared_ptr<TreeTableNode> node) { setChild(right, std::move(node)); }

// For a branch at position 4 with 3 entries on its left, the left child is at 4 and the right
// child at 7. A node that is not a child throws.
int64_t TreeTableWithCounterBranch::getEntryPositionOfChild(const TreeTableNode* child) {
  int64_t pos = getPosition();
  if (child == right.get()) {
    pos += countOf(left.get());
  } else if (child != left.get()) {
    throw std::invalid_argument("must be a child node");
  }
  return pos;
}

DistanceLineCounter TreeTableWithCounterBranch::getCounterPositionOfChild(const TreeTableNode* child) {
  const DistanceLineCounter pos = getCounterPosition();
  if (child == left.get()) return pos;
  if (child != right.get()) throw std::invalid_argument("must be a child node");
  // The right child starts where the left total ends; without a left total it starts at the
  // branch's own start.
  const auto l = left ? left->getCounterTotal() : std::nullopt;
  return l ? pos.combineBase(&*l) : pos;
}

std::string TreeTableWithCounterBranch::toString() { return "TreeTableWithCounterBranch " + getNodeInfoBase(); }

// 3 lines of 20 give {60, 3}. The product is cached, so a later edit of value stays unseen until
// invalidateCounterBottomUp.
std::optional<DistanceLineCounter> DistanceLineCounterEntry::getCounterTotal() {
  if (!cachedCounter)
    cachedCounter = DistanceLineCounter{value.singleLineDistance * static_cast<double>(value.lineCount),
                                        value.lineCount};
  return cachedCounter;
}

void DistanceLineCounterEntry::invalidateCounterBottomUp(bool notify) {
  cachedCounter.reset();
  if (parent) parent->invalidateCounterBottomUp(notify);
}

// The new branch has no children and no colour yet; the caller fills it and insertFixup colours
// it. It has to be owned by a shared_ptr because rotations call shared_from_this on it.
std::shared_ptr<TreeTableWithCounterBranch> DistanceLineCounterEntry::createBranch(DistanceLineCounterTree* t) const {
  return std::make_shared<TreeTableWithCounterBranch>(t);
}

std::string DistanceLineCounterEntry::toString() {
  return "DistanceLineCounterEntry " + getNodeInfoBase() + " " + value.toString();
}

// ---- tree ----

DistanceLineCounterTree::~DistanceLineCounterTree() { clear(); }

void DistanceLineCounterTree::setRoot(std::shared_ptr<TreeTableNode> node) {
  root = std::move(node);
  // The upward walks stop at a null parent, so a node lifted to the root must lose its old link.
  if (root) root->parent = nullptr;
}

int64_t DistanceLineCounterTree::getCount() { return root ? root->getCount() : 0; }

DistanceLineCounterEntry* DistanceLineCounterTree::_getEntryAt(int64_t index) {
  const int64_t count = getCount();
  if (index < 0 || index >= count)
    throw std::invalid_argument("index " + std::to_string(index) + "  must be between 0 and " +
                                std::to_string(count - 1));
  // Reading in order takes a step to the neighbour instead of a descent: after index 6, a request
  // for 7 moves on by one entry. The remembered pair is valid only while the tree's shape stands
  // still, which is why inserts and removals reset lastIndex first.
  if (lastIndex != -1) {
    if (index == lastIndex) return lastIndexLeaf;
    if (index == lastIndex + 1 && lastIndexLeaf) {
      lastIndex += 1;
      lastIndexLeaf = getNextEntry(lastIndexLeaf);
      return lastIndexLeaf;
    }
  }
  TreeTableNode* node = root.get();
  int64_t sum = 0;
  // sum is the number of entries left of node. With 3 entries in the root's left subtree, index 4
  // goes right with sum 3, and the next branch compares 4 with 3 plus its own left count.
  while (auto* b = asBranch(node)) {
    const int64_t leftCount = countOf(b->left.get());
    if (index < sum + leftCount) {
      node = b->left.get();
    } else {
      sum += leftCount;
      node = b->right.get();
    }
  }
  lastIndexLeaf = static_cast<DistanceLineCounterEntry*>(node);
  lastIndex = index;
  return lastIndexLeaf;
}

void DistanceLineCounterTree::insertBase(int64_t index, std::shared_ptr<DistanceLineCounterEntry> entry) {
  const int64_t count = getCount();
  if (index < 0 || index > count)
    throw std::invalid_argument("index " + std::to_string(index) + " must be between 0 and " +
                                std::to_string(count));
  // The index equal to the count has no leaf to split, so it becomes an append.
  if (index == count) {
    addBase(std::move(entry));
    return;
  }
  cacheLastFoundEntry();
  DistanceLineCounterEntry* old = _getEntryAt(index);
  // Keeps the old leaf alive while its parent's slot, or the root, is given to the new branch.
  std::shared_ptr<TreeTableNode> oldShared = old->shared_from_this();
  TreeTableWithCounterBranch* oldParent = old->parent;
  auto branch = old->createBranch(this);
  // Taken now because entry is moved into the branch below.
  DistanceLineCounterEntry* added = entry.get();
  if (oldParent) {
    _replaceNode(oldParent, old, branch);
  } else {
    setRoot(branch);
  }
  // The new entry goes left and the old leaf right, so the new one takes over index and the old
  // one moves to index + 1.
  branch->setLeft(std::move(entry));
  branch->setRight(oldShared);
  insertFixup(branch.get());
  // The lookup above cached the old leaf under this index. Rotations keep the leaf order, so the
  // new entry can be recorded after the fix-up.
  lastIndexLeaf = added;
  lastIndex = index;
}

int64_t DistanceLineCounterTree::addBase(std::shared_ptr<DistanceLineCounterEntry> entry) {
  cacheLastFoundEntry();
  if (!root) {
    setRoot(std::move(entry));
    return 0;
  }
  TreeTableWithCounterBranch* lastBranch = nullptr;
  // The shortcut holds only while the last appended branch is still on the right edge.
  if (lastAddedBranch) {
    // One left-hand link on the way up to the root is enough to drop the shortcut, and the descent
    // then starts at the root.
    for (TreeTableNode* n = lastAddedBranch; n->parent; n = n->parent) {
      if (n->parent->right.get() != n) {
        lastAddedBranch = nullptr;
        break;
      }
    }
  }
  TreeTableNode* node = lastAddedBranch ? static_cast<TreeTableNode*>(lastAddedBranch) : root.get();
  while (auto* b = asBranch(node)) {
    lastBranch = b;
    node = b->right.get();
  }
  // Holds the last entry while setRoot or setRight overwrites the reference that owned it.
  std::shared_ptr<TreeTableNode> lastEntry = node->shared_from_this();
  auto branch = static_cast<DistanceLineCounterEntry*>(node)->createBranch(this);
  // No branch was passed on the way down: the root is a single entry.
  if (!lastBranch) {
    setRoot(branch);
  } else {
    lastBranch->setRight(branch);
  }
  branch->setLeft(lastEntry);
  branch->setRight(std::move(entry));
  insertFixup(branch.get());
  // A raw pointer, so _remove and clear must null it before the branch can die.
  lastAddedBranch = branch.get();
  return getCount() - 1;
}

bool DistanceLineCounterTree::_remove(DistanceLineCounterEntry* entry) {
  // A null entry or one that hangs in another tree is refused and nothing changes.
  if (!entry || !containsBase(entry)) return false;
  // This may become the last reference, in which case the entry dies on return and the caller's
  // raw pointer with it.
  std::shared_ptr<TreeTableNode> keepEntry = entry->shared_from_this();
  cacheLastFoundEntry();
  lastIndexLeaf = nullptr;
  lastAddedBranch = nullptr;
  if (root.get() == entry) {
    root.reset();
    entry->parent = nullptr;
    return true;
  }
  TreeTableWithCounterBranch* p = entry->parent;
  // p loses its owner when the sister takes its place, yet its slots are still used at the end.
  std::shared_ptr<TreeTableNode> keepP = p->shared_from_this();
  std::shared_ptr<TreeTableNode> sister = _getSisterNode(p, entry);
  const bool pWasBlack = p->color != TreeTableNodeColor::red;
  if (!p->parent) {
    setRoot(sister);
    // A red branch lifted to the root turns black, keeping the root rule.
    setBlack(asBranch(sister.get()));
  } else {
    _replaceNode(p->parent, p, sister);
    // Dropping a red branch leaves the number of black branches on each path as it was. Dropping a
    // black one leaves the sister's side one short, which deleteFixup repairs.
    if (pWasBlack) deleteFixup(sister.get());
  }
  // Without a parent the entry no longer leads up to the root, so containsBase answers false for
  // it.
  entry->parent = nullptr;
  // p is dropped with keepP; its children slots still name the entry and the sister, which
  // no longer point back at it.
  p->left.reset();
  p->right.reset();
  return true;
}

int64_t DistanceLineCounterTree::indexOfBase(DistanceLineCounterEntry* entry) {
  // getPosition climbs whatever tree the entry hangs in, so membership is checked first.
  return containsBase(entry) ? entry->getPosition() : -1;
}

bool DistanceLineCounterTree::containsBase(const DistanceLineCounterEntry* entry) const {
  if (!root || !entry) return false;
  // Membership means that the parent links end at this tree's root; the cost is the height, not
  // the entry count.
  const TreeTableNode* n = entry;
  while (n->parent) n = n->parent;
  return n == root.get();
}

DistanceLineCounterEntry* DistanceLineCounterTree::getNextEntry(DistanceLineCounterEntry* entry) const {
  return neighbour(entry, true);
}

DistanceLineCounterEntry* DistanceLineCounterTree::getPreviousEntry(DistanceLineCounterEntry* entry) const {
  return neighbour(entry, false);
}

void DistanceLineCounterTree::clear() {
  // Unlink iteratively so that a deep tree never recurses in destructors.
  std::vector<std::shared_ptr<TreeTableNode>> stack;
  if (root) stack.push_back(std::move(root));
  while (!stack.empty()) {
    auto n = std::move(stack.back());
    stack.pop_back();
    // A node still held elsewhere would otherwise point to a destroyed parent.
    n->parent = nullptr;
    if (auto* b = asBranch(n.get())) {
      // The children are moved out first, so n has none left when it is destroyed at the end of
      // the pass.
      if (b->left) stack.push_back(std::move(b->left));
      if (b->right) stack.push_back(std::move(b->right));
    }
  }
  root.reset();
  lastAddedBranch = nullptr;
  lastIndex = -1;
  lastIndexLeaf = nullptr;
}

DistanceLineCounter DistanceLineCounterTree::getCounterTotal() {
  if (!root) return _startPos;
  auto t = root->getCounterTotal();
  return t ? *t : _startPos;
}

DistanceLineCounterEntry* DistanceLineCounterTree::getEntryAtCounterPositionWithThreeArgs(
    const DistanceLineCounter& searchPosition, int cookie) {
  DistanceLineCounter start = _startPos;
  // Positions before the start or beyond the total throw; the total itself is accepted.
  if (searchPosition.compare(&_startPos, cookie) < 0) throw std::runtime_error("SearchPosition");
  const DistanceLineCounter total = getCounterTotal();
  if (searchPosition.compare(&total, cookie) > 0)
    throw std::runtime_error(searchPosition.toString() + " out of range " + toString() +
                             ".getCounterTotal()");
  // In an empty tree the total equals the start, so a position equal to it gets past both checks
  // and ends here.
  if (!root) return nullptr;
  TreeTableNode* node = root.get();
  while (auto* b = asBranch(node)) {
    const auto leftTotal = b->left ? b->left->getCounterTotal() : std::nullopt;
    const DistanceLineCounter sum = leftTotal ? start.combine(&*leftTotal) : start;
    // With runs of 3 lines at 20 and 2 lines at 50, distance 59 goes left and 60 goes right. Going
    // right moves start to the left subtree's end.
    if (searchPosition.compare(&sum, cookie) < 0) {
      node = b->left.get();
    } else {
      start = sum;
      node = b->right.get();
    }
  }
  return static_cast<DistanceLineCounterEntry*>(node);
}

DistanceLineCounterEntry* DistanceLineCounterTree::getNextNotEmptyCounterEntry(DistanceLineCounterEntry* entry) {
  const DistanceLineCounter zero{0, 0};
  // Tests a whole subtree by its total, so a long stretch of zero-distance runs is passed in one
  // step.
  auto hasDistance = [&](TreeTableNode* n) {
    if (!n) return false;
    const auto t = n->getCounterTotal();
    return t && t->compare(&zero, kCounterDistance) != 0;
  };
  TreeTableNode* node = entry;
  // A lone root has nothing after it.
  if (!node || !node->parent) return nullptr;
  TreeTableNode* found = nullptr;
  while (node->parent) {
    TreeTableWithCounterBranch* p = node->parent;
    // Looks right only when coming up from the left. For run distances 60, 0, 0, 100 the search
    // from the first entry ends at the fourth.
    if (p->left.get() == node && hasDistance(p->right.get())) {
      found = p->right.get();
      break;
    }
    node = p;
  }
  // found has a nonzero total, so at each branch below it one child has one too; trying the left
  // child first gives the nearest entry.
  if (!found) return nullptr;
  while (auto* b = asBranch(found)) found = hasDistance(b->left.get()) ? b->left.get() : b->right.get();
  return static_cast<DistanceLineCounterEntry*>(found);
}

// Returned as a shared_ptr copy, which keeps the sister alive while _remove empties p.
std::shared_ptr<TreeTableNode> DistanceLineCounterTree::_getSisterNode(TreeTableWithCounterBranch* branch,
                                                                      TreeTableNode* node) {
  return branch->left.get() == node ? branch->right : branch->left;
}

void DistanceLineCounterTree::_replaceNode(TreeTableWithCounterBranch* branch, TreeTableNode* oldChild,
                                           std::shared_ptr<TreeTableNode> newChild) {
  // A node that is not the left child is taken to be the right one, so oldChild must really be a
  // child of branch.
  if (branch->left.get() == oldChild)
    branch->setLeft(std::move(newChild));
  else
    branch->setRight(std::move(newChild));
}

// A left rotation lifts x's right child above x; a right rotation is its mirror image. Each
// child is parked on the empty placeholder while subtrees move so every count stays defined.
void DistanceLineCounterTree::rotate(TreeTableWithCounterBranch* x, bool toLeft) {
  const bool up = !toLeft;  // the side of x whose child moves up
  auto* y = asBranch(childOf(x, up));
  // An entry cannot be lifted, as it has no slots to take x.
  if (!y) return;
  // The three references keep x, y and the subtree n alive while their slots are emptied. A left
  // rotation turns x(a, y(n, c)) into y(x(a, n), c): the leaf order a, n, c stays. Colours are
  // left to the caller.
  std::shared_ptr<TreeTableNode> xs = x->shared_from_this();
  std::shared_ptr<TreeTableNode> ys = y->shared_from_this();
  std::shared_ptr<TreeTableNode> n = slot(y, toLeft);
  TreeTableWithCounterBranch* p = x->parent;
  setChild(y, toLeft, nullptr);
  if (!p)
    setRoot(ys);
  else
    setChild(p, p->left.get() == x, ys);
  // y has its new parent by now, and the parent check in the member setChild leaves that link
  // alone.
  setChild(x, up, nullptr);
  setChild(y, toLeft, xs);
  setChild(x, up, n);
}

void DistanceLineCounterTree::leftRotate(TreeTableWithCounterBranch* x) { rotate(x, true); }
void DistanceLineCounterTree::rightRotate(TreeTableWithCounterBranch* x) { rotate(x, false); }

void DistanceLineCounterTree::insertFixup(TreeTableWithCounterBranch* x) {
  // Red adds no black branch to any path, so the one rule that can break is a red branch under a
  // red parent.
  x->color = x->parent ? TreeTableNodeColor::red : TreeTableNodeColor::black;
  while (x != root.get() && isRedBranch(x->parent) && x->parent->parent) {
    TreeTableWithCounterBranch* p = x->parent;
    TreeTableWithCounterBranch* g = p->parent;
    const bool pLeft = p == g->left.get();  // the cases for a right parent mirror these
    TreeTableNode* u = childOf(g, !pLeft);
    // With a red uncle, recolouring is enough here, but g is now red and may clash with its own
    // parent, so the loop goes on from g.
    if (isRedBranch(u)) {
      p->color = TreeTableNodeColor::black;
      u->color = TreeTableNodeColor::black;
      g->color = TreeTableNodeColor::red;
      x = g;
    } else {
      // An inner grandchild is first rotated to the outside, since the rotation at the grandparent
      // works for an outer one. x then names the lower of the two red branches.
      if (x == childOf(p, !pLeft)) {
        x = p;
        rotate(x, pLeft);
      }
      // The parent takes the grandparent's place as a black branch over two red ones, which ends
      // the loop.
      x->parent->color = TreeTableNodeColor::black;
      x->parent->parent->color = TreeTableNodeColor::red;
      rotate(x->parent->parent, !pLeft);
    }
  }
  // The recolouring above may have turned the root red.
  setBlack(asBranch(root.get()));
}

void DistanceLineCounterTree::deleteFixup(TreeTableNode* x) {
  // x's side is one black branch short. A red x leaves the loop and is blackened at the end, which
  // makes up for it.
  while (x && x != root.get() && x->parent && isBlack(x)) {
    TreeTableWithCounterBranch* p = x->parent;
    const bool xLeft = x == p->left.get();  // the cases for a right child mirror these
    TreeTableNode* w = childOf(p, !xLeft);
    // A red sibling is rotated above p, so x gets a new sibling, which has to be read again.
    if (isRedBranch(w)) {
      w->color = TreeTableNodeColor::black;
      p->color = TreeTableNodeColor::red;
      rotate(p, xLeft);
      w = childOf(p, !xLeft);
    }
    if (!w) break;
    if (w->isEntry()) {
      p->color = TreeTableNodeColor::black;
      break;
    }
    auto* wb = asBranch(w);
    // Turning the sibling red makes both sides of p equally short, so the shortage moves up to p.
    if (isBlack(wb->left.get()) && isBlack(wb->right.get())) {
      wb->color = TreeTableNodeColor::red;
      x = p;
      continue;
    }
    // The red nephew is on the near side here; this rotation brings a red one to the far side,
    // which the final step needs.
    if (isBlack(childOf(wb, !xLeft))) {
      setBlack(childOf(wb, xLeft));
      wb->color = TreeTableNodeColor::red;
      rotate(wb, !xLeft);
      wb = asBranch(childOf(p, !xLeft));
    }
    // The sibling takes over p's place and colour, and p joins x's side as an extra black branch.
    // The far nephew turns black to replace the one its side gave up.
    wb->color = p->color;
    p->color = TreeTableNodeColor::black;
    setBlack(childOf(wb, !xLeft));
    rotate(p, xLeft);
    break;
  }
  if (x) x->color = TreeTableNodeColor::black;
}

std::string DistanceLineCounterTree::toString() const { return "DistanceLineCounterTree"; }

}  // namespace tallora
