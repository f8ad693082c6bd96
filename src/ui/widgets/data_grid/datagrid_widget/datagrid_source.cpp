/*
 * Keeps the listeners of a grid's data source and passes row focus requests to the attached grid.
 * The listener lists draw their ids from one counter, so an id is not repeated between them. Plain
 * listeners are called from a copy of their list, while property listeners are called in place and
 * their list refuses changes meanwhile. A focus request made before a host exists is kept until it
 * is taken.
 */
#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"

#include <algorithm>
#include <stdexcept>

#include "core/entity/column_entity.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"

namespace tallora {

namespace {

// An id that is not in the list is ignored, so removing a listener twice does no harm.
template <class V>
void eraseId(V& v, ListenerId id) {
  const auto it = std::find_if(v.begin(), v.end(), [id](const auto& s) { return s.id == id; });
  if (it != v.end()) v.erase(it);
}

}  // namespace

std::shared_ptr<GridColumn> GridColumn::fromColumnEntity(const ColumnEntity& entity, const QColor& textColor) {
  GridCellView label;
  label.text = entity.name;
  label.color = textColor;
  label.alignment = Qt::AlignCenter;
  label.padding = QMarginsF(1, 1, 1, 1);
  return std::make_shared<GridColumn>(entity.column, label, entity.width);
}

ListenerId DataGridSourceChangeNotifier::addListener(std::function<void()> listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void DataGridSourceChangeNotifier::removeListener(ListenerId id) { eraseId(listeners_, id); }

void DataGridSourceChangeNotifier::notifyListeners() {
  // A listener may add or remove listeners; those changes apply from the next notification.
  const auto snapshot = listeners_;
  for (const auto& s : snapshot) {
    // Checked against the live list before each call: if the first listener removes the second,
    // the second is skipped in this same round. One added during the round is not in the copy and
    // waits for the next.
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.id == s.id; });
    if (stillThere && s.fn) s.fn();
  }
}

ListenerId DataGridSourceChangeNotifier::_addDataGridSourceListener(DataGridSourceListener listener) {
  sourceListeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void DataGridSourceChangeNotifier::_removeDataGridSourceListener(ListenerId id) { eraseId(sourceListeners_, id); }

ListenerId DataGridSourceChangeNotifier::_addDataGridPropertyChangeListener(DataGridPropertyChangeListener listener) {
  // notifyWithDataGridPropertyChangeListeners walks this list by index, and growing it could move
  // the function being run, so changes are refused until the walk ends.
  if (notifyingProperties_ > 0) throw std::logic_error("Concurrent modification during iteration");
  propertyListeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void DataGridSourceChangeNotifier::_removeDataGridPropertyChangeListener(ListenerId id) {
  if (notifyingProperties_ > 0) throw std::logic_error("Concurrent modification during iteration");
  eraseId(propertyListeners_, id);
}

void DataGridSourceChangeNotifier::notifyWithDataGridPropertyChangeListeners(const QString& propertyName) {
  // A count rather than a flag, so a nested notification does not lift the guard while the outer
  // walk is still going. The local struct lowers it even when a listener throws.
  ++notifyingProperties_;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{notifyingProperties_};
  for (size_t i = 0; i < propertyListeners_.size(); ++i)
    if (propertyListeners_[i].fn) propertyListeners_[i].fn(std::nullopt, propertyName, false);
}

DataGridSource::DataGridSource() = default;
DataGridSource::~DataGridSource() { detachFromGrid(); }

void DataGridSource::detachFromGrid() {
  if (!_detachFromGrid) return;
  // The callback is taken out and the member emptied before the call, so detaching runs once even
  // if the callback leads back here.
  auto detach = std::move(_detachFromGrid);
  _detachFromGrid = nullptr;
  detach();
}

void DataGridSource::requestRowFocus(const RowFocusNodePtr& node) {
  if (!node) return;
  if (_rowFocusHost) {
    // An older waiting request is dropped, so it cannot be taken later and override this one.
    pendingFocus_.reset();
    _rowFocusHost->focusRow(node);
  } else {
    // Only the latest request is kept, and only weakly: if the node is released before a host
    // takes it, _takePendingFocus returns null.
    pendingFocus_ = node;
  }
}

bool DataGridSource::rowHasPrimaryFocus(const RowFocusNode& node) const {
  return _rowFocusHost && _rowFocusHost->hasPrimaryFocus(node);
}

RowFocusNodePtr DataGridSource::_takePendingFocus() {
  RowFocusNodePtr node = pendingFocus_.lock();
  pendingFocus_.reset();
  return node;
}

// Completes at once without doing any work, so a pull on a source with this behaviour has nothing
// to wait for.
QCoro::Task<> DataGridSource::handleRefresh() { co_return; }

}  // namespace tallora
