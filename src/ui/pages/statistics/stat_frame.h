#pragma once

// What the report pages (declared query lists, query_list_page.h) share beside their
// declarations: the presenter of a detail page that shows the rows its parent handed over,
// and a report's phone row.

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

// The presenter of a detail page fed with its parent's rows: they arrive as a 200 answer
// without a request. Without rows it asks the server as its base (any list presenter of
// T) does.
template <class T, class Base = BaseListPagePresenter<ListIMvpView<T>, T>>
class StatRowsPresenter : public Base {
 public:
  // `args` construct the base.
  template <class... Args>
  explicit StatRowsPresenter(std::optional<QList<T>> rows, Args&&... args)
      : Base(std::forward<Args>(args)...), rows_(std::move(rows)) {}

  bool handsRows() const { return rows_.has_value(); }

  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override {
    if (!rows_) {
      auto loading = Base::load(std::move(params), page);
      co_return co_await loading;
    }
    BaseEntity<T> answer;
    answer.code = 200;
    answer.items = *rows_;
    QPointer<ListPagePresenterBase> alive(this);
    this->loadData(answer);
    co_return ListPagePresenterBase::shownBy(alive);
  }

 private:
  std::optional<QList<T>> rows_;
};

namespace stat_detail {
// A report's phone row: the keyboard reaches it, the screen reader reads both lines, Enter
// runs `open` (the page's row action, which may do nothing).
QWidget* textRow(const BaseItemEntity* row, const QString& title, const QString& description,
                 std::function<void()> open);
}  // namespace stat_detail

}  // namespace tallora
