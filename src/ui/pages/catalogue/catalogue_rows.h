#pragma once

// Pieces the catalogue's list pages share: a list row that opens the row's menu, a page's
// own rows delivered as a loaded first page (no request), the presenter of rows handed to a
// page, small print, and the full-width button at the foot of a page.

#include <QLabel>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/enums/auth.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/widgets/my_button.h"

namespace tallora::catalogue_rows {

// Whether the user holds `right`; otherwise "无此权限" is shown.
bool rightOrTell(AllAuth right);

// An edit page's title in `mode`: "添加…", "编辑…" or "查看…" of `what`.
inline QString modeTitle(PageMode mode, const QString& what) {
  if (mode == PageMode::kAdd) return QStringLiteral("添加") + what;
  if (mode == PageMode::kEditing) return QStringLiteral("编辑") + what;
  return QStringLiteral("查看") + what;
}

// The row at `index` for narrow screens; a tap opens the page's row menu. An empty title is
// the row's own (getItem), no description the row's own (getDescription).
template <class Row>
QWidget* listRow(BaseMainPageState<Row>* page, int index, std::optional<QString> description = std::nullopt,
                 QString title = {}) {
  const Row* row = page->rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.item = row;
  o.title = std::move(title);
  o.description = std::move(description);
  const Row copy = *row;
  QPointer<BaseMainPageState<Row>> self(page);
  o.onTapMenu = [self, copy, index] {
    if (self && self->mounted()) self->onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

template <class Row>
void listGiven(BaseListPagePresenter<ListIMvpView<Row>, Row>& p, QList<Row> rows) {
  BaseEntity<Row> e;
  e.code = 200;
  e.result = QStringLiteral("操作成功");
  e.items = std::move(rows);
  p.loadData(e);
}

// A page's own rows handed to it: shown at the first load; a later load (a refresh of the
// grid) keeps the working rows the page changed since.
template <class Row>
class WorkingRowsPresenter : public BaseListPagePresenter<ListIMvpView<Row>, Row> {
 public:
  explicit WorkingRowsPresenter(QList<Row> rows) : rows_(std::move(rows)) {}
  void requestData(int page) override {
    Q_UNUSED(page);
    listGiven(*this, loaded_ ? this->items.list() : rows_);
    loaded_ = true;
  }
  // The handed rows are shown (after the page's first frame).
  bool loaded() const { return loaded_; }

 private:
  QList<Row> rows_;
  bool loaded_ = false;
};

// An explanation in small print above or between a page's rows.
inline QLabel* smallPrint(const QString& text) {
  auto* l = new QLabel(text);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  l->setContentsMargins(16, 4, 16, 4);
  QFont f = l->font();
  f.setPixelSize(12);
  l->setFont(f);
  return l;
}

inline MyButton* footButton(const QString& text, std::function<void()> onPressed) {
  auto* b = new MyButton(text);
  b->setMinWidth(MyButton::kFullWidth);
  b->setOnPressed(std::move(onPressed));
  return b;
}

}  // namespace tallora::catalogue_rows
