#pragma once

// What the report pages share: the period a presenter sends, the two ways a chosen period
// reaches it (a page that keeps its period's label, and a page whose "cdate" condition holds
// it), the export of the confirmed period, and the presenter of a detail page that shows the
// rows its parent handed over.
//
// The period is a QueryPeriod of the bounds or the months form (query_period.h). A search takes the new period at once, asks for page 1 and, when that
// fails, puts the period it replaced back, so that the next request and the export use the
// period of the rows on screen (the cashier collections export the period chosen instead).

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/query_period.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora {

// The presenter of a report whose request is the list request: its period's fields, the
// page's own fields after them, today's business day at the start.
template <class T>
class StatListPresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
 public:
  explicit StatListPresenter(QueryPeriod::Form form = QueryPeriod::Form::months) { period.form = form; }

  QueryPeriod period;

  void initState() override {
    period = QueryPeriod::today(period.form);
    BaseListPagePresenter<ListIMvpView<T>, T>::initState();
  }

 protected:
  std::optional<Json> getBaseRequestParams() override {
    Json fields = period.fields();
    const Json own = ownFields();
    for (auto it = own.begin(); it != own.end(); ++it) fields[it.key()] = it.value();
    return fields;
  }
  virtual Json ownFields() { return Json::object(); }
};

// A report presenter whose rows shown are built from every row loaded so far (grouped or
// sorted as one list): a further page is shown with the earlier ones, never as rows of its own.
// Its base is a list presenter of T (a declared list's, QueryListPresenter<T>, or the above).
template <class T, class Base = StatListPresenter<T>>
class StatRegroupPresenter : public Base {
 public:
  using Base::Base;

  void loadData(const std::optional<BaseEntity<T>>& envelope) override {
    const bool first =
        !envelope || !envelope->page || ListPagePresenterBase::isFirstPage(envelope->page->page.value_or(1));
    const QList<T> rows = envelope && envelope->items ? *envelope->items : QList<T>();
    if (first)
      received_ = rows;
    else
      received_ += rows;
    if (first) {
      std::optional<BaseEntity<T>> shown = envelope;
      if (!shown) shown.emplace();
      shown->items = regroup(received_);
      Base::loadData(shown);
      return;
    }
    // The paging counts the page's own rows; the page's rows join the rows shown in place.
    this->pagination = envelope ? envelope->page : std::nullopt;
    this->notePage(false, rows.size());
    // Taken out of the list first, so that regrouping them copies none.
    QList<T> shown = this->items.list();
    this->items.clear();
    regroupMore(shown, received_, rows);
    this->items.reset(std::move(shown));
    if (ListIMvpView<T>* v = this->rowsView()) v->setItems(this->items, false);
  }

 protected:
  // The rows shown for every row loaded so far.
  virtual QList<T> regroup(const QList<T>& received) = 0;
  // The rows shown after a further `page` (already in `received`): every row regrouped, unless
  // the grouping can add the page's rows to those shown.
  virtual void regroupMore(QList<T>& shown, const QList<T>& received, const QList<T>& page) {
    Q_UNUSED(page);
    shown = regroup(received);
  }

 private:
  QList<T> received_;
};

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
// "时间：" + the label.
QString searchHint(const QString& label);
// The export of `period` to `endpoint` under `title`: "xls", the period's fields, then `more`.
void exportPeriod(const QString& endpoint, const QString& title, const QueryPeriod& period,
                  BasePagePresenter* presenter, const Json& more = Json::object());
// A report's phone row: the keyboard reaches it, the screen reader reads both lines, Enter
// runs `open` (the page's row action, which may do nothing).
QWidget* textRow(const BaseItemEntity* row, const QString& title, const QString& description,
                 std::function<void()> open);
}  // namespace stat_detail

// A report page that keeps the label of its period ("今天" at first) and shows it in the
// strip under the app bar; pressing it opens "查询菜单" of its presenter's period's form.
template <class T>
class StatPeriodPage : public BaseMainPageState<T> {
 public:
  using BaseMainPageState<T>::BaseMainPageState;

  QString periodText = QStringLiteral("今天");

  std::optional<QString> getSearchHint() override { return stat_detail::searchHint(periodText); }
  bool isHeaderInBarBottom() override { return true; }
  QString getMenuTitle() override { return {}; }

  void onSearch() override {
    const QueryPeriod* held = period();
    if (!held) return;
    DateSearchOptions o;
    o.callbackType = held->callbackType();
    o.withSday = true;
    DateSearchDialog::showSearchDialog(
        this,
        [this](const QString& label, const DateSearchDialog::DateValue& value) {
          if (const auto* stamps = std::get_if<QList<qint64>>(&value)) applyPeriod(label, *stamps);
        },
        o);
  }

  // A chosen period: taken, searched, then the label on success or the old period back.
  void applyPeriod(const QString& label, const QList<qint64>& value) {
    QueryPeriod* held = period();
    ListPagePresenterBase* p = this->listPresenter();
    if (!held || !p) return;
    const QueryPeriod before = *held;
    if (!held->take(value)) return;
    // The restore runs after a failed load only, which the presenter (and its page) outlived.
    this->searchThen(p->searchOrRestore([this, before] {
                       if (QueryPeriod* back = period()) *back = before;
                     }),
                     [this, label] {
                       periodText = label;
                       this->updateSearchHint();
                     });
  }

 protected:
  virtual QueryPeriod* period() = 0;
};

// A report page whose period is its "cdate" condition ("按日期查", "今天" at first); the
// strip under the app bar reads its label, and the search applies it to the presenter.
template <class T>
class StatSearchPage : public BaseSearchPage<T> {
 public:
  using BaseSearchPage<T>::BaseSearchPage;

  std::optional<QString> getSearchHint() override {
    const ObjectItemEntity* date = this->searchMap.find(QStringLiteral("cdate"));
    return stat_detail::searchHint(date ? date->description.value_or(QString()) : QString());
  }
  bool isHeaderInBarBottom() override { return true; }
  QString getMenuTitle() override { return {}; }
  void onSearch() override { this->onSearchTime(2); }

  // "数据导出" under the rows when the page names its export.
  QWidget* buildFooter() override {
    if (exportEndpoint().isEmpty()) return nullptr;
    return new ExportFooter([this] { onExportData(); });  // the page's own widget
  }
  // The presenter's confirmed period, not a choice whose search failed.
  void onExportData() override {
    QueryPeriod* held = period();
    if (held && !exportEndpoint().isEmpty())
      stat_detail::exportPeriod(exportEndpoint(), this->getTitle(), *held, this->listPresenter());
  }

  // The "cdate" value (today's business day without one) goes to the presenter; page 1.
  void onConfirmSearch() override {
    QueryPeriod* held = period();
    if (!held) return;
    const QueryPeriod before = *held;
    if (!held->take(chosenValue())) return;
    takeConditions();
    ListPagePresenterBase* p = this->listPresenter();
    if (!p) return;
    // The restore runs after a failed load only, which the presenter (and its page) outlived.
    this->searchThen(p->searchOrRestore([this, before] {
                       if (QueryPeriod* back = period()) *back = before;
                       restoreConditions();
                     }),
                     [this] { onSearched(); });
  }

 protected:
  void initState() override {
    this->searchMap.insert(QStringLiteral("cdate"), periodCondition());
    BaseSearchPage<T>::initState();
  }
  // The "cdate" condition at the start: "今天" without a value (today's business day).
  virtual ObjectItemEntity periodCondition() const {
    return ObjectItemEntity(0, QStringLiteral("按日期查"), QStringLiteral("今天"));
  }
  // The period of the "cdate" condition as last chosen, whether or not its search answered.
  QueryPeriod chosenPeriod() const {
    QueryPeriod p = QueryPeriod::today(QueryPeriod::Form::months);
    p.take(chosenValue());
    return p;
  }
  // A search succeeded; its rows are shown.
  virtual void onSearched() { this->updateMyBar(); }
  virtual QueryPeriod* period() = 0;
  // The workbook endpoint; empty: no export.
  virtual QString exportEndpoint() const { return {}; }
  // A page's own conditions beside the period: taken into the presenter with it and put
  // back with it when the search fails.
  virtual void takeConditions() {}
  virtual void restoreConditions() {}

 private:
  // The "cdate" value, today's business day without one.
  QList<qint64> chosenValue() const {
    const ObjectItemEntity* date = this->searchMap.find(QStringLiteral("cdate"));
    const std::optional<QList<qint64>> chosen = date ? payloadAs<QList<qint64>>(date->entity) : std::nullopt;
    if (chosen) return *chosen;
    return QueryPeriod::today(QueryPeriod::Form::months).bounds().value_or(QList<qint64>());
  }
};

}  // namespace tallora
