#include "list_fixture.h"

#include <QElapsedTimer>
#include <QLabel>

#include "ui/widgets/focus_text.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/my_app_bar.h"

#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {

TALLORA_RECORD_CODEC(Member,
  c.field("id", &Member::id)
   .field("name", &Member::name)
   .field("tel", &Member::tel)
   .field("sex", &Member::sex)
   .field("money", &Member::money);
)

QByteArray pageAnswer(int from, int count, int page, bool hasNext, const QString& prefix) {
  Json items = Json::array();
  for (int i = from; i < from + count; ++i) items.push_back(member(i, prefix + QString::number(i)).toJson());
  return rowsAnswer(items, page, hasNext);
}

QPoint cellCentre(DataGrid* grid, int record, int column) {
  grid->ensureLayout();
  VisualContainerHelper& c = grid->container();
  const VisibleLineInfo* r = c.scrollRows().getVisibleLineAtLineIndex(record + 1);
  const VisibleLineInfo* col = c.scrollColumns().getVisibleLineAtLineIndex(column);
  if (!r || !col) return QPoint(-1, -1);
  return QPoint(static_cast<int>((col->clippedOrigin + col->clippedCorner()) / 2),
                static_cast<int>((r->clippedOrigin + r->clippedCorner()) / 2));
}

void RouteRecorder::listen(const QStringList& paths) {
  Router::shared().clear();
  for (const QString& path : paths)
    Router::shared().define(path, [this](const RouteContext& ctx) -> QWidget* {
      auto* page = new QLabel(ctx.name);
      opened.append({ctx.name, ctx.arguments, page});
      return page;
    });
}

RouteRecorder::~RouteRecorder() { Router::shared().clear(); }

void RouteRecorder::answer(const QVariant& result) {
  ASSERT_FALSE(opened.isEmpty());
  ASSERT_TRUE(opened.last().page);
  NavigatorUtils::goBackWithParams(opened.last().page, result);
  drainEvents();
}

void ListPageTest::SetUp() {
  PageTest::SetUp();
  routes.listen();
}

MemberListPage* ListPageTest::open(QSize window, std::function<void(MemberListPage&)> before) {
  w.reset();  // before the new one: its preferences and navigator take over
  w = std::make_unique<TestWindow>(window);
  page = new MemberListPage();
  if (before) before(*page);
  w->nav->pushPage(page);
  EXPECT_TRUE(waitFor([this] { return page->mounted(); }));
  QElapsedTimer since;
  since.start();
  // The app bar gives its title the focus 200 ms after the page's first frame, for the screen
  // reader: wait until that is past, so that it cannot take the focus from a row a test moves
  // to. (Seen as the title holding the focus, or, should something take it within the same
  // turn of the event loop, as the time gone by.)
  auto* bar = page->findChild<MyAppBar*>();
  if (FocusText* title = bar ? bar->titleText() : nullptr) {
    waitFor([&] { return title->window()->focusWidget() == title || since.elapsed() > 600; });
  }
  return page;
}

bool ListPageTest::waitRows(int n) {
  return waitFor([this, n] { return page->rows() == n && !page->isShowDialog(); });
}

QStringList ListPageTest::headers() const {
  QStringList out;
  DataGrid* grid = page->tableWidget();
  if (!grid) return out;
  grid->ensureLayout();
  DataRowBase* header = grid->headerRow();
  if (!header) return out;
  for (const auto& cell : header->visibleColumns)
    if (cell->columnElement) out << cell->columnElement->child.text;
  return out;
}

}  // namespace tallora::test
