#pragma once

// A list page as the page base builds it: a search field above the grid, the page's columns,
// one table adapter, key events handed to the adapter, a next-page loader that keeps one
// request in flight, and column widths stored back into the page's column list.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "core/entity/base_item_entity.h"
#include "core/entity/column_entity.h"
#include "support/wait.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/list_rows.h"

namespace tallora::test {

struct Person : BaseItemEntity {
  QHash<QString, QString> cells;
  std::optional<quint32> bg, tx;
  Person() = default;
  Person(QString name, QString sex, QString balance) {
    cells = {{"name", name}, {"sex", sex}, {"balance", balance}};
  }
  QHash<QString, QString> getTableColumns() const override { return cells; }
  std::optional<quint32> bgColor() const override { return bg; }
  std::optional<quint32> txColor() const override { return tx; }
};

// n records named "人<i>".
inline QList<Person> people(int n, int from = 0) {
  QList<Person> out;
  for (int i = from; i < from + n; ++i) out.append(Person(QStringLiteral("人%1").arg(i), "男", QString::number(i)));
  return out;
}

inline QList<ColumnEntity> personColumns() {
  return {ColumnEntity("姓名", "name"), ColumnEntity("性别", "sex"), ColumnEntity("余额", "balance")};
}

// Opens the page's next-page request when `release` is emitted.
class Gate : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void release();
};

class TablePage : public QWidget {
 public:
  QList<ColumnEntity> columns;
  // The page's rows, as a presenter owns them; the adapter follows them.
  ListRows<Person> list;
  MyTableDataSource source;
  QLineEdit* search = nullptr;
  DataGrid* grid = nullptr;
  QList<int> opened;
  QList<ColumnResizeUpdateDetails> resizes;
  int loadRequests = 0;
  int refreshes = 0;
  bool loading = false;
  bool hasNextPage = false;
  // Whether a first page takes the keyboard focus.
  bool focusOnReset = true;
  int nextFrom = 0;
  Gate gate;

  explicit TablePage(QList<ColumnEntity> cols = personColumns(), QSize gridSize = QSize(600, 435))
      : columns(cols),
        source([this] { return loadMore(); }, [this] { return refresh(); }, [this](int i) { opened.append(i); },
               cols) {
    QObject::connect(&list, &RowList::changed, &list, [this](const RowsChange& change) {
      source.applyRowsChange(list, change, hasNextPage, focusOnReset);
    });
    search = new QLineEdit(this);
    search->setGeometry(0, 0, gridSize.width(), 30);
    grid = new DataGrid(settings(), this);
    grid->setGeometry(0, 40, gridSize.width(), gridSize.height());
    resize(gridSize.width(), gridSize.height() + 40);
    source.textColor = QColor(Qt::black);
    show();
    activateWindow();
    (void)QTest::qWaitForWindowActive(this);
    settle();
  }
  ~TablePage() override {
    // The grid shows the page's adapter: it goes first.
    delete grid;
  }

  DataGridSettings settings() {
    DataGridSettings s;
    s.source = &source;
    s.controller = &source.controller;
    s.verticalScrollController = &source.scrollController;
    for (const ColumnEntity& c : columns) s.columns.append(GridColumn::fromColumnEntity(c, Qt::black));
    s.columnWidthMode = DataGridSettings::widthModeFor(static_cast<int>(columns.size()));
    s.onCellTap = [this](const DataGridCellTapDetails& d) { source.onCellTap(d.rowColumnIndex.rowIndex - 1); };
    s.onCellDoubleTap = [this](const DataGridCellDoubleTapDetails& d) {
      source.onCellDoubleTap(d.rowColumnIndex.rowIndex - 1);
    };
    s.onCellSecondaryTap = [this](const DataGridCellTapDetails& d) {
      source.onCellDoubleTap(d.rowColumnIndex.rowIndex - 1);
    };
    s.onColumnResizeUpdate = [this](const ColumnResizeUpdateDetails& d) {
      resizes.append(d);
      if (!columns.isEmpty() && d.columnIndex >= 0 && d.columnIndex < columns.size()) {
        columns[d.columnIndex].width = d.width;
        grid->updateSettings(settings());  // the page rebuilds with the new width
      }
      return true;
    };
    return s;
  }

  // The first page of the list, as the page base hands it on.
  void firstPage(const QList<Person>& rows, bool hasNext = false, bool focus = true) {
    hasNextPage = hasNext;
    nextFrom = static_cast<int>(rows.size());
    focusOnReset = focus;
    list.reset(rows);
    settle();
  }

  QCoro::Task<> loadMore() {
    if (loading || !hasNextPage) co_return;
    loading = true;
    ++loadRequests;
    co_await qCoro(&gate, &Gate::release);
    const QList<Person> page = people(20, nextFrom);
    nextFrom += 20;
    loading = false;
    list.append(page);
  }
  QCoro::Task<> refresh() {
    ++refreshes;
    co_return;
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (!source.onHandlerKeyEvent(e)) e->ignore();
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents();
      grid->ensureLayout();
    }
  }
  // A key as the user types it: into whatever holds the focus.
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QTest::keyClick(target, k, m);
    settle();
  }
  QWidget* vp() { return grid->viewport(); }
  RowFocusProxy* rowFocus() { return grid->rowFocus(); }
  int scrollOffset() { return static_cast<int>(source.scrollController.pixels()); }
  // The generated row shown for record `record`, if any.
  DataRowBase* rowOf(int record) {
    grid->ensureLayout();
    for (DataRowBase* r : grid->bodyRows())
      if (r->rowIndex == record + 1 && r->isVisible) return r;
    return nullptr;
  }
  // Viewport point of a cell of a record (line = record + 1; -1 for the header), after layout.
  QPoint cellCentre(int record, int column) {
    grid->ensureLayout();
    VisualContainerHelper& c = grid->container();
    const VisibleLineInfo* r = c.scrollRows().getVisibleLineAtLineIndex(record + 1);
    const VisibleLineInfo* col = c.scrollColumns().getVisibleLineAtLineIndex(column);
    if (!r || !col) return QPoint(-1, -1);
    return QPoint(static_cast<int>((col->clippedOrigin + col->clippedCorner()) / 2),
                  static_cast<int>((r->clippedOrigin + r->clippedCorner()) / 2));
  }
  // The right edge of column `column` in viewport x.
  double columnEdge(int column) {
    grid->ensureLayout();
    return grid->container().scrollColumns().getVisibleLineAtLineIndex(column)->corner();
  }
  double columnWidth(int column) {
    grid->ensureLayout();
    return grid->container().scrollColumns().getVisibleLineAtLineIndex(column)->size;
  }
  void hover(QPointF p) {
    QMouseEvent ev(QEvent::MouseMove, p, vp()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &ev);
  }
};

}  // namespace tallora::test
