/*
 * Gives painted grid rows one real focus widget and an accessibility tree. A focus request reaches
 * focusRow, which binds the node and its row weakly, refreshes the focus policy, moves the widget
 * over the row and takes the focus; sourceChanged binds another row once the bound one has left
 * the source. The accessible objects store no text: they ask the proxy, which builds the cell
 * views afresh from the configuration. A negative recordIndex is the shared sign that no row is
 * bound, and the row queries then return empty results.
 */
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

class RowFocusAccessible;

// One cell of the focused row, read from the row as it is now on every query.
class RowCellAccessible : public QAccessibleInterface {
 public:
  // The column is an index into the row's views, one more than the child index, since the first
  // cell is not exposed as a child.
  RowCellAccessible(RowFocusProxy* proxy, int column) : proxy_(proxy), column_(column) {}

  // When the bound row leaves the source, cellViews is empty and the cell turns invalid by itself,
  // without being told.
  bool isValid() const override { return proxy_ && column_ < proxy_->cellViews().size(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return proxy_ ? proxy_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(proxy_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QRect rect() const override { return proxy_ ? proxy_->cellScreenRect(column_) : QRect(); }
  void setText(QAccessible::Text, const QString&) override {}

  QAccessible::Role role() const override {
    const GridCellView v = view();
    return v.kind == GridCellView::Kind::checkBox ? QAccessible::CheckBox : QAccessible::StaticText;
  }
  // The cell's spoken text wins over the displayed one; other text kinds such as descriptions stay
  // empty.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QString();
    const GridCellView v = view();
    return v.accessibleText.isEmpty() ? v.text : v.accessibleText;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    const GridCellView v = view();
    if (v.kind == GridCellView::Kind::checkBox) {
      s.checkable = true;
      s.checked = v.checked;
    }
    if (!isValid()) s.invisible = true;
    return s;
  }

 private:
  // Out of range or without a proxy this gives a default view, so role, text and state need no
  // checks of their own. One call builds the views of the whole row.
  GridCellView view() const {
    if (!proxy_) return {};
    const QList<GridCellView> views = proxy_->cellViews();
    return column_ < views.size() ? views[column_] : GridCellView{};
  }

  // Turns null when the proxy is destroyed, which the methods above test for.
  QPointer<RowFocusProxy> proxy_;
  int column_;
};

// The focused row: named by its summary; its cells after the first (whose text is not read,
// the summary carries it) are its children.
class RowFocusAccessible : public QAccessibleWidget {
 public:
  explicit RowFocusAccessible(RowFocusProxy* proxy) : QAccessibleWidget(proxy, QAccessible::ListItem) {}
  // Registration in child() handed the cell interfaces to the accessibility cache, so they are
  // released by id here instead of being deleted directly.
  ~RowFocusAccessible() override {
    for (QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  // Read at query time, so the name follows the proxy from row to row without a new interface.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return proxy()->summary();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = true;
    s.selected = proxy()->isRowSelected();
    return s;
  }
  // With no row bound the list is empty and 0 - 1 is raised to 0; a row of five views has four
  // children.
  int childCount() const override { return std::max(0, static_cast<int>(proxy()->cellViews().size()) - 1); }
  // Cells are created on demand and without gaps, so that cells_[i] stands for column i + 1: a
  // first child(2) creates columns 1, 2 and 3. They are kept when the focused row changes, because
  // they hold a column and not a row.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(cells_.size()) <= index) {
      auto* cell = new RowCellAccessible(proxy(), static_cast<int>(cells_.size()) + 1);
      cells_.push_back(QAccessible::registerAccessibleInterface(cell));
    }
    return QAccessible::accessibleInterface(cells_[index]);
  }
  // Only cells that child() has already created can match; the rest give -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < cells_.size(); ++i)
      if (QAccessible::accessibleInterface(cells_[i]) == child) return static_cast<int>(i);
    return -1;
  }

 private:
  RowFocusProxy* proxy() const { return static_cast<RowFocusProxy*>(widget()); }
  mutable std::vector<QAccessible::Id> cells_;
};

// The name must equal the meta-object's class name, namespace included, because the cast below
// relies on that match. Returning null leaves other objects to the remaining factories.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tallora::RowFocusProxy") && object && object->isWidgetType())
    return new RowFocusAccessible(static_cast<RowFocusProxy*>(object));
  return nullptr;
}

// The static initializer runs once per process, so creating several proxies does not install the
// factory again.
void installAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

RowFocusProxy::RowFocusProxy(DataGridStateDetails details, QWidget* viewport)
    : QWidget(viewport), details_(std::move(details)) {
  installAccessibleFactory();
  setObjectName(QStringLiteral("rowFocus"));
  // Pointer input belongs to the grid underneath; the proxy paints nothing.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // A hidden widget cannot hold the focus, so the proxy is shown from the start, at 1 x 1 until
  // updatePlacement finds its row in view.
  setGeometry(0, 0, 1, 1);
  show();
}

RowFocusProxy::~RowFocusProxy() = default;

DataGridSource* RowFocusProxy::source() const { return details_ ? details_().source : nullptr; }

// Searched on each call instead of stored, so a row that has moved within the source reports its
// new index.
int RowFocusProxy::recordIndex() const {
  const DataGridRowPtr row = row_.lock();
  DataGridSource* s = source();
  if (!row || !s) return -1;
  return s->indexOfRow(row);
}

// The index test silences a row that something else keeps alive after it left the source.
QString RowFocusProxy::summary() const {
  const DataGridRowPtr row = row_.lock();
  if (!row || !row->rowHeader || recordIndex() < 0) return QString();
  return row->rowHeader->accessibleText;
}

QList<GridCellView> RowFocusProxy::cellViews() const {
  const DataGridRowPtr row = row_.lock();
  const int record = recordIndex();
  if (!row || record < 0) return {};
  DataGridConfiguration& c = details_();
  return grid_helper::getDataGridRowAdapter(c, *row, record + c.headerLineCount).cells;
}

bool RowFocusProxy::isRowSelected() const {
  const DataGridRowPtr row = row_.lock();
  if (!row || !details_) return false;
  const DataGridConfiguration& c = details_();
  return c.rowSelectionManager && c.rowSelectionManager->isSelectedRow(row);
}

// Uses the clipped edges, so a partly scrolled cell reports just its visible part. Rounding goes
// outward: edges at 10.4 and 50.2 become 10 and 51.
QRect RowFocusProxy::cellScreenRect(int columnIndex) const {
  const int record = recordIndex();
  QWidget* vp = parentWidget();
  if (record < 0 || !vp || !details_) return QRect();
  VisualContainerHelper* ct = details_().container;
  if (!ct) return QRect();
  const VisibleLineInfo* r = ct->scrollRows().getVisibleLineAtLineIndex(record + details_().headerLineCount);
  const VisibleLineInfo* col = ct->scrollColumns().getVisibleLineAtLineIndex(columnIndex);
  if (!r || !col) return QRect();
  const QRectF local(QPointF(col->clippedOrigin, r->clippedOrigin), QPointF(col->clippedCorner(), r->clippedCorner()));
  const QRect rect = local.toAlignedRect();
  return QRect(vp->mapToGlobal(rect.topLeft()), rect.size());
}

// The old row is dropped before the early return, so a null node or a missing source cannot leave
// the previous row bound. Both links are weak and do not prolong the row's life.
void RowFocusProxy::bind(const RowFocusNodePtr& node) {
  node_ = node;
  row_.reset();
  DataGridSource* s = source();
  if (!node || !s) return;
  row_ = s->rowOfFocusNode(*node);
}

// Tab stops at the grid only while the source offers a row to enter.
void RowFocusProxy::updateFocusPolicy() {
  DataGridSource* s = source();
  setFocusPolicy(s && s->traversalFocusNode() ? Qt::TabFocus : Qt::NoFocus);
}

void RowFocusProxy::announce() {
  // Moving from row to row keeps the keyboard focus here: say the new row as a new focus.
  QAccessibleEvent name(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent focus(this, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void RowFocusProxy::focusRow(const RowFocusNodePtr& node) {
  // Must be worked out before bind() overwrites node_. The same node counts as a new row if its
  // row had left the source. Going from row 2 to row 3 with the focus already here causes no focus
  // event, hence the explicit announcement below.
  const bool sameRow = node_.lock() == node && recordIndex() >= 0;
  const bool had = hasFocus();
  bind(node);
  updateFocusPolicy();
  updatePlacement();
  if (!had) {
    // Gaining the focus is announced by the toolkit.
    focusing_ = true;
    // If focusInEvent runs inside this call, the flag keeps it from replacing the row just bound
    // with the source's traversal row.
    setFocus(Qt::OtherFocusReason);
    focusing_ = false;
  } else if (!sameRow) {
    announce();
  }
}

// Asks the window for its focus widget, not hasFocus(), so the answer stays true while the window
// is inactive.
bool RowFocusProxy::hasPrimaryFocus(const RowFocusNode& node) const {
  return window()->focusWidget() == this && node_.lock().get() == &node && recordIndex() >= 0;
}

// The policy is refreshed even if the bound row survives, since the traversal node may have come
// or gone. A replacement row is spoken only if the proxy holds the focus.
void RowFocusProxy::sourceChanged() {
  updateFocusPolicy();
  if (recordIndex() >= 0) return;
  DataGridSource* s = source();
  const RowFocusNodePtr next = s ? s->traversalFocusNode() : nullptr;
  bind(next);
  if (hasFocus() && next) announce();
}

// Sets the policy directly, as updateFocusPolicy() would consult the source that is going away.
void RowFocusProxy::unbind() {
  node_.reset();
  row_.reset();
  setFocusPolicy(Qt::NoFocus);
}

// If the row or the first column is out of view, the last geometry stays, so the widget keeps a
// usable size and its focus. Unchanged rectangles are skipped to spare move and resize events.
void RowFocusProxy::updatePlacement() {
  const int record = recordIndex();
  if (record < 0 || !details_ || !details_().container) return;
  VisualContainerHelper* ct = details_().container;
  const VisibleLineInfo* r = ct->scrollRows().getVisibleLineAtLineIndex(record + details_().headerLineCount);
  const VisibleLineInfo* col = ct->scrollColumns().getVisibleLineAtLineIndex(0);
  if (!r || !col) return;
  const QRectF local(QPointF(col->clippedOrigin, r->clippedOrigin), QPointF(col->clippedCorner(), r->clippedCorner()));
  const QRect rect = local.toAlignedRect();
  if (rect.width() > 0 && rect.height() > 0 && rect != geometry()) setGeometry(rect);
}

void RowFocusProxy::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (focusing_) return;
  // Tab enters the table at the row that may take focus.
  DataGridSource* s = source();
  const RowFocusNodePtr current = node_.lock();
  // A bound row that is still present and focusable keeps its place when the focus returns;
  // otherwise the traversal row takes over.
  if (s && (!current || !current->canRequestFocus || recordIndex() < 0)) {
    bind(s->traversalFocusNode());
    updatePlacement();
    announce();
  }
}

}  // namespace tallora
