#include "ui/widgets/data_grid/my_table_data_source.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include <qcoro/qcorotask.h>

#include "core/utils/string_ex.h"

namespace tallora {

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

std::optional<QColor> colorOf(std::optional<quint32> argb) {
  if (!argb) return std::nullopt;
  return QColor::fromRgba(*argb);
}

}  // namespace

MyTableDataSource::MyTableDataSource(AsyncCallback loadMore, AsyncCallback pullRefresh,
                                     std::function<void(int)> openRow, QList<ColumnEntity> cols)
    : columns(std::move(cols)),
      onLoadMore(std::move(loadMore)),
      onPullRefresh(std::move(pullRefresh)),
      onOpenRow(std::move(openRow)) {
  QObject::connect(&scrollController, &GridScrollController::positionChanged, &scrollController,
                   [this] { onScroll(); });
  // After the build, not inside it: the page may answer with rows at once.
  QObject::connect(
      &scrollController, &GridScrollController::laidOut, &scrollController, [this] { checkViewFilled(); },
      Qt::QueuedConnection);
}

MyTableDataSource::~MyTableDataSource() {
  // The grid lets go of the rows before they go.
  detachFromGrid();
  QObject::disconnect(&scrollController, nullptr, &scrollController, nullptr);
}

QString MyTableDataSource::findSemanticsTips(const QList<ColumnEntity>& cols, const QHash<QString, QString>& map) {
  QString out;
  int counted = 0;
  for (const ColumnEntity& c : cols) {
    QString v = map.value(c.column);
    if (v == kTrue)
      v = QStringLiteral("是");
    else if (v == kFalse)
      v = QStringLiteral("否");
    if (v.trimmed().isEmpty()) continue;
    out += (counted > 0 ? c.name : QString()) + QStringLiteral("，") + v + QStringLiteral("；");
    ++counted;
  }
  return out;
}

DataGridRowPtr MyTableDataSource::buildDataGridRow(const BaseItemEntity& entity) const {
  QHash<QString, QString> map = cellsOf ? cellsOf(entity) : entity.getTableColumns();
  // Cells and their spoken summary take a bounded text: elided or read whole, a name of
  // millions of characters would freeze the grid.
  for (QString& text : map) text = StringEx::shownText(text);
  auto row = std::make_shared<DataGridRow>();
  // One cell per column, so a record that lacks a key still lines up with the header.
  for (const ColumnEntity& c : columns) row->cells.append(DataGridCell{c.column, map.value(c.column)});
  GridCellView header;
  header.text = map.value(columns.first().column);
  header.alignment = Qt::AlignCenter;
  header.padding = QMarginsF(3, 3, 3, 3);
  header.accessibleText = findSemanticsTips(columns, map);
  row->rowHeader = header;
  row->backgroundColor = colorOf(entity.bgColor());
  row->textColor = colorOf(entity.txColor());
  return row;
}

DataGridRowPtr MyTableDataSource::rowAt(int index) {
  if (index < 0 || index >= rows_.size()) return nullptr;
  if (rows_[index]) return rows_[index];
  // Between a change of the records and its notification the indexes disagree: nothing is
  // built from the wrong record.
  if (!records_ || records_->size() != rows_.size()) return nullptr;
  DataGridRowPtr row = buildDataGridRow(records_->entityAt(index));
  row->rowHeader->focusNode = std::make_shared<RowFocusNode>();
  rows_[index] = row;
  return row;
}

RowFocusNodePtr MyTableDataSource::focusNodeAt(int index) {
  const DataGridRowPtr row = rowAt(index);
  return row ? row->rowHeader->focusNode : nullptr;
}

int MyTableDataSource::indexOfRow(const DataGridRowPtr& row) const {
  if (!row) return -1;
  if (lastIndex >= 0 && lastIndex < rows_.size() && rows_[lastIndex] == row) return lastIndex;
  return static_cast<int>(rows_.indexOf(row));
}

DataGridRowPtr MyTableDataSource::rowOfFocusNode(const RowFocusNode& node) const {
  // A node exists only on a built row, and the one asked for is nearly always the roving one.
  if (roving_.get() == &node && lastIndex >= 0 && lastIndex < rows_.size()) return rows_[lastIndex];
  for (const DataGridRowPtr& row : rows_)
    if (row && row->rowHeader->focusNode.get() == &node) return row;
  return nullptr;
}

void MyTableDataSource::setRoving(int index) {
  if (roving_) roving_->canRequestFocus = false;
  roving_.reset();
  lastIndex = index;
  if (index < 0) return;
  roving_ = focusNodeAt(index);
  if (roving_) roving_->canRequestFocus = true;
}

void MyTableDataSource::resetRows(int count, bool hasNextPage, bool isFocus) {
  const int previous = lastIndex;
  setRoving(-1);
  fillRequestedAt_ = -1;
  rows_.clear();
  if (count == 0) {
    notifyListeners();
    return;
  }
  hasNext = hasNextPage;
  rows_.resize(count);
  // The row Tab enters at is known before the grid hears of the rows.
  setRoving(isFocus || previous < 1 || previous >= count ? 0 : previous);
  notifyListeners();
  requestFocusIndex(0, isFocus, lastIndex);
}

void MyTableDataSource::appendRows(int count, bool hasNextPage) {
  if (count > 0) {
    hasNext = hasNextPage;
    rows_.insert(rows_.size(), count, DataGridRowPtr());
  }
  notifyListeners();
  if (lastIndex == -1) requestFirst();
}

void MyTableDataSource::insertRows(int index, int count) {
  if (count < 1 || index < 0 || index > rows_.size()) return;
  rows_.insert(index, count, DataGridRowPtr());
  const bool moved = lastIndex >= index;
  if (moved) lastIndex += count;
  notifyListeners();
  if (lastIndex == -1)
    requestFirst();
  else if (moved)
    controller.onSelectedIndex(lastIndex);  // the selection stays on the focused record
}

void MyTableDataSource::updateRow(int index) {
  if (index < 0 || index >= rows_.size()) return;
  rows_[index].reset();
  // The edited row is the one Tab enters at, from before the grid rebinds its rows.
  setRoving(index);
  notifyListeners();
  requestFocusIndex(index, false, index);
}

void MyTableDataSource::removeRows(int index, int count) {
  if (index < 0 || index >= rows_.size() || count < 1) return;
  count = std::min(count, static_cast<int>(rows_.size()) - index);
  rows_.remove(index, count);
  const int n = static_cast<int>(rows_.size());
  if (n == 0) {
    setRoving(-1);
    notifyListeners();
    return;
  }
  const int next = index >= n ? n - 1 : index;
  setRoving(next);
  notifyListeners();
  requestFocusIndex(next);
}

void MyTableDataSource::removeAllRows() {
  setRoving(-1);
  hasNext = false;
  fillRequestedAt_ = -1;
  rows_.clear();
  notifyListeners();
}

void MyTableDataSource::applyRowsChange(const RowList& rows, const RowsChange& change, bool hasNextPage, bool focus) {
  if (columns.isEmpty()) return;
  records_ = &rows;
  switch (change.kind) {
    case RowsChange::Kind::reset:
      resetRows(rows.size(), hasNextPage, focus);
      return;
    case RowsChange::Kind::insert:
      if (change.index < rows_.size())
        insertRows(change.index, change.count);
      else
        appendRows(change.count, hasNextPage);
      return;
    case RowsChange::Kind::update:
      for (int i = change.index; i < change.index + change.count && i < rows.size(); ++i) updateRow(i);
      return;
    case RowsChange::Kind::remove:
      if (rows.isEmpty())
        removeAllRows();
      else
        removeRows(change.index, change.count);
      return;
  }
}

void MyTableDataSource::requestFocusIndex(int index, bool isFocus, int restoreIndex) {
  const int n = static_cast<int>(rows_.size());
  if (n == 0) return;
  if (isFocus) {
    if (index < 0 || index >= n) return;
    setRoving(index);
    if (index <= 0)
      controller.scrollToRow(0);
    else
      controller.scrollToRow(index, DataGridScrollPosition::center);
    requestRowFocus(roving_);
  } else {
    setRoving(restoreIndex < 1 || restoreIndex >= n ? 0 : restoreIndex);
  }
  controller.onSelectedIndex(lastIndex);
}

bool MyTableDataSource::onHandlerKeyEvent(const QKeyEvent* event) {
  if (!event || event->type() != QEvent::KeyPress) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int n = static_cast<int>(rows_.size());
  const int page = scrollController.rowsPerPage();
  auto moveTo = [&](int index) {
    if (n > 0) requestFocusIndex(std::clamp(index, 0, n - 1));
    return true;
  };
  switch (event->key()) {
    case Qt::Key_Up:
      return moveTo(ctrl ? 0 : lastIndex - 1);
    case Qt::Key_Down:
      return moveTo(ctrl ? n - 1 : lastIndex + 1);
    case Qt::Key_Home:
      return moveTo(0);
    case Qt::Key_End:
      return moveTo(n - 1);
    case Qt::Key_PageUp:
      return moveTo(lastIndex - page);
    case Qt::Key_PageDown:
      return moveTo(lastIndex + page);
    case Qt::Key_Return:
      // Only the focused row itself opens: Enter in a search field of the page opens nothing.
      if (roving_ && rowHasPrimaryFocus(*roving_)) onCellDoubleTap(lastIndex);
      return false;
    default:
      return false;
  }
}

void MyTableDataSource::onCellTap(int index) {
  if (index >= 0 && index < rows_.size()) requestFocusIndex(index);
}

void MyTableDataSource::onCellDoubleTap(int index) {
  if (index < 0 || index >= rows_.size()) return;
  requestFocusIndex(index);
  if (onOpenRow) onOpenRow(index);
}

namespace {

// The text of a row the store colours without a text colour of its own: the page's colour
// while it reads on that background, else black or white, whichever does (the dark theme's
// white text on a store's light row colour could not be read).
std::optional<QColor> textOnRow(const std::optional<QColor>& page, const QColor& background) {
  const auto light = [](const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
  const double back = light(background);
  if (page && std::abs(light(*page) - back) >= 0.4) return page;
  return back > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

DataGridRowAdapter MyTableDataSource::buildRow(const DataGridRow& row, int rowIndex) {
  DataGridRowAdapter a;
  a.backgroundColor = row.backgroundColor;
  const std::optional<QColor> text =
      row.textColor ? row.textColor : (row.backgroundColor ? textOnRow(textColor, *row.backgroundColor) : textColor);
  for (int i = 0; i < row.cells.size(); ++i) {
    const QString& v = row.cells[i].value;
    GridCellView view;
    if (i == 0 && row.rowHeader) {
      view = *row.rowHeader;
      // The page's colour is read at each build, so a theme change reaches every row.
      view.color = text.value_or(QColor::fromRgba(kBlueGrey));
      a.cells.append(view);
      continue;
    }
    view.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    view.padding = QMarginsF(10, 0, 0, 0);
    if (v == kTrue || v == kFalse) {
      view.kind = GridCellView::Kind::checkBox;
      view.checked = v == kTrue;
      view.color = QColor::fromRgba(kTeal);
      view.accessibleText = view.checked ? QStringLiteral("是") : QStringLiteral("否");
      const int record = rowIndex - 1;
      view.onTap = [this, record] { onCellDoubleTap(record); };
    } else {
      view.text = v;
      view.color = text;
    }
    a.cells.append(view);
  }
  return a;
}

QCoro::Task<> MyTableDataSource::handleRefresh() {
  if (!onPullRefresh) co_return;
  auto refresh = onPullRefresh();
  co_await refresh;
}

RowFocusNodePtr MyTableDataSource::traversalFocusNode() const { return roving_; }

void MyTableDataSource::loadMore() {
  if (!onLoadMore) return;
  // The page's loader keeps one request in flight; nothing here waits for it.
  auto task = onLoadMore();
  QCoro::connect(std::move(task), &scrollController, [] {});
}

void MyTableDataSource::onScroll() {
  const GridScrollController& p = scrollController;
  if (!p.hasClients()) return;
  if (p.atEdge() && p.pixels() == 0) {
    checkViewFilled();
    return;
  }
  if (p.pixels() == p.maxScrollExtent()) loadMore();
}

void MyTableDataSource::checkViewFilled() {
  // Rows that all fit give nothing to scroll, so the end of the list is never reached by
  // scrolling: ask for the next page once per row count until the view is filled.
  const GridScrollController& p = scrollController;
  const int n = static_cast<int>(rows_.size());
  if (!p.hasClients() || p.maxScrollExtent() > 0 || !hasNext || n == 0 || fillRequestedAt_ == n) return;
  fillRequestedAt_ = n;
  loadMore();
}

}  // namespace tallora
