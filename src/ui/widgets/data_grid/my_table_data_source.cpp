#include "ui/widgets/data_grid/my_table_data_source.h"

#include <QKeyEvent>
#include <algorithm>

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

void MyTableDataSource::addItem(const BaseItemEntity& entity, bool notify) {
  if (columns.isEmpty()) return;
  DataGridRowPtr row = buildDataGridRow(entity);
  auto node = std::make_shared<RowFocusNode>();
  node->canRequestFocus = focusNodes.isEmpty();
  row->rowHeader->focusNode = node;
  focusNodes.append(node);
  dataGridRows.append(row);
  if (!notify) return;
  notifyListeners();
  if (lastIndex == -1) requestFirst();
}

int MyTableDataSource::beginSetItems() {
  const int previous = lastIndex;
  lastIndex = -1;
  fillRequestedAt_ = -1;
  dataGridRows.clear();
  focusNodes.clear();
  return previous;
}

void MyTableDataSource::updateItems(const BaseItemEntity& entity, int index, bool requestFocus) {
  if (columns.isEmpty() || index < 0 || index >= dataGridRows.size()) return;
  DataGridRowPtr row = buildDataGridRow(entity);
  auto node = std::make_shared<RowFocusNode>();
  node->canRequestFocus = true;
  row->rowHeader->focusNode = node;
  dataGridRows[index] = row;
  focusNodes[index] = node;
  notifyListeners();
  requestFocusIndex(index, requestFocus, index);
}

void MyTableDataSource::removeItems(int index, int count) {
  if (index < 0 || index >= dataGridRows.size() || count < 1) return;
  count = std::min(count, static_cast<int>(dataGridRows.size()) - index);
  dataGridRows.remove(index, count);
  focusNodes.remove(index, count);
  notifyListeners();
  const int n = static_cast<int>(dataGridRows.size());
  if (n == 0) {
    lastIndex = -1;
    return;
  }
  if (n == 1)
    requestFocusIndex(0);
  else
    requestFocusIndex(index >= n ? n - 1 : index);
}

void MyTableDataSource::insertItems(int index, const QList<const BaseItemEntity*>& list) {
  if (columns.isEmpty() || list.isEmpty() || index < 0 || index > dataGridRows.size()) return;
  for (int i = 0; i < list.size(); ++i) {
    DataGridRowPtr row = buildDataGridRow(*list[i]);
    auto node = std::make_shared<RowFocusNode>();
    node->canRequestFocus = focusNodes.isEmpty();
    row->rowHeader->focusNode = node;
    dataGridRows.insert(index + i, row);
    focusNodes.insert(index + i, node);
  }
  const bool moved = lastIndex >= index;
  if (moved) lastIndex += static_cast<int>(list.size());
  notifyListeners();
  if (lastIndex == -1)
    requestFirst();
  else if (moved)
    controller.onSelectedIndex(lastIndex);  // the selection stays on the focused record
}

void MyTableDataSource::applyRowsChange(const RowList& rows, const RowsChange& change, bool hasNextPage, bool focus) {
  const auto entities = [&rows](int from, int count) {
    QList<const BaseItemEntity*> out;
    for (int i = std::max(from, 0); i < from + count && i < rows.size(); ++i) out.append(&rows.entityAt(i));
    return out;
  };
  switch (change.kind) {
    case RowsChange::Kind::reset:
      setItems(entities(0, rows.size()), hasNextPage, focus);
      return;
    case RowsChange::Kind::insert:
      if (change.index < dataGridRows.size()) {
        insertItems(change.index, entities(change.index, change.count));
        return;
      }
      addItems(entities(change.index, change.count), hasNextPage);
      if (lastIndex == -1) requestFirst();
      return;
    case RowsChange::Kind::update:
      for (int i = change.index; i < change.index + change.count && i < rows.size(); ++i)
        updateItems(rows.entityAt(i), i, false);
      return;
    case RowsChange::Kind::remove:
      if (rows.isEmpty())
        removeAllItems();
      else
        removeItems(change.index, change.count);
      return;
  }
}

void MyTableDataSource::removeAllItems() {
  lastIndex = -1;
  hasNext = false;
  fillRequestedAt_ = -1;
  dataGridRows.clear();
  focusNodes.clear();
  notifyListeners();
}

void MyTableDataSource::changePos(int toIndex, int fromIndex) {
  const int n = static_cast<int>(dataGridRows.size());
  if (toIndex < 0 || toIndex >= n || fromIndex < 0 || fromIndex >= n) return;
  dataGridRows.swapItemsAt(toIndex, fromIndex);
  focusNodes.swapItemsAt(toIndex, fromIndex);
  notifyListeners();
  requestFocusIndex(toIndex);
}

void MyTableDataSource::requestFocusIndex(int index, bool isFocus, int restoreIndex) {
  const int n = static_cast<int>(dataGridRows.size());
  if (n == 0) return;
  if (isFocus) {
    if (index < 0 || index >= n) return;
    if (lastIndex != -1 && lastIndex < n) focusNodes[lastIndex]->canRequestFocus = false;
    lastIndex = index;
    focusNodes[index]->canRequestFocus = true;
    if (index <= 0)
      controller.scrollToRow(0);
    else
      controller.scrollToRow(index, DataGridScrollPosition::center);
    requestRowFocus(focusNodes[index]);
  } else {
    const int b = restoreIndex < 1 || restoreIndex >= n ? 0 : restoreIndex;
    lastIndex = b;
    focusNodes[b]->canRequestFocus = true;
  }
  controller.onSelectedIndex(lastIndex);
}

bool MyTableDataSource::onHandlerKeyEvent(const QKeyEvent* event) {
  if (!event || event->type() != QEvent::KeyPress) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int n = static_cast<int>(dataGridRows.size());
  switch (event->key()) {
    case Qt::Key_Up:
      if (n > 0) requestFocusIndex(ctrl ? 0 : std::max(lastIndex - 1, 0));
      return true;
    case Qt::Key_Down:
      if (n > 0) requestFocusIndex(ctrl ? n - 1 : std::min(lastIndex + 1, n - 1));
      return true;
    case Qt::Key_Return:
      // Only the focused row itself opens: Enter in a search field of the page opens nothing.
      if (lastIndex != -1 && lastIndex < n && rowHasPrimaryFocus(*focusNodes[lastIndex])) onCellDoubleTap(lastIndex);
      return false;
    default:
      return false;
  }
}

void MyTableDataSource::onCellTap(int index) {
  if (index >= 0 && index < dataGridRows.size()) requestFocusIndex(index);
}

void MyTableDataSource::onCellDoubleTap(int index) {
  if (index < 0 || index >= dataGridRows.size()) return;
  requestFocusIndex(index);
  if (onOpenRow) onOpenRow(index);
}

DataGridRowAdapter MyTableDataSource::buildRow(const DataGridRow& row, int rowIndex) {
  DataGridRowAdapter a;
  a.backgroundColor = row.backgroundColor;
  const std::optional<QColor> text = row.textColor ? row.textColor : textColor;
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

RowFocusNodePtr MyTableDataSource::traversalFocusNode() const {
  for (const RowFocusNodePtr& node : focusNodes)
    if (node->canRequestFocus) return node;
  return nullptr;
}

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
  const int n = static_cast<int>(dataGridRows.size());
  if (!p.hasClients() || p.maxScrollExtent() > 0 || !hasNext || n == 0 || fillRequestedAt_ == n) return;
  fillRequestedAt_ = n;
  loadMore();
}

}  // namespace tallora
