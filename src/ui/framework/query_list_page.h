#pragma once

// A plain query list, declared: one QueryList<T> gives the title, the endpoint, the columns
// (list_columns.h), the request's own fields, the period search ("查询菜单"), what a row
// does (open something, or a menu of actions), the totals line and the export; the page
// and its presenter are QueryListPage<T> and QueryListPresenter<T>, on the list base
// (BaseMainPageState<T>, the presenter's ListRows<T>, the page-level request).
//
//   class RoomLogPage : public QueryListPage<RoomLogEntity> {
//    public:
//     RoomLogPage() : QueryListPage(declaration()) {}
//    private:
//     static QueryList<RoomLogEntity> declaration() {
//       QueryList<RoomLogEntity> d;
//       d.title = QStringLiteral("房间日志");
//       d.url = QStringLiteral("api/room/queryloglist.do");
//       d.columns = {column<RoomLogEntity>("时间", [](const RoomLogEntity& r) { return intEx::toTime(r.cdate); }),
//                    column<RoomLogEntity>("内容", [](const RoomLogEntity& r) { return r.note.value_or(QString()); })};
//       d.period = QueryPeriod{};  // "查询菜单" over cdate, today's business day at start
//       return d;
//     }
//   };
//
// plus its route row and its factory. Conditions beside the period (a card type, a remark)
// are `filters`: their values as last searched live in the presenter, `where` and `fields`
// turn them into the request, and a page's own dialog changes them through searchFilters.
// A list that needs more than this is a BaseMainPageState<T> of its own (base_list_page.h).

#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/data_export.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/list_columns.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/query_period.h"

namespace tallora {

template <class T>
class QueryListPage;

// One action of a row's menu.
template <class T>
struct RowAction {
  QString label;
  std::function<bool(const T&)> offered{};  // none: every row has it
  std::function<void(QueryListPage<T>&, const T&, int index)> run;
};

template <class T>
struct QueryList {
  QString title;
  QString url;                  // the list endpoint
  bool accountServer = false;   // asked of the account server, not the store server
  QList<ListColumn<T>> columns;
  // The request's own fields from the filters as last searched, read at each request.
  std::function<Json(const Json& filters)> fields{};
  std::optional<QString> order{};       // CriterionUtils::order text
  // The period search ("查询菜单", the search button of the strip under the app bar); its
  // label shows as "时间：…" once the search has answered, and a failed search leaves the
  // rows, the period and its label as they were. None: no period search.
  std::optional<QueryPeriod> period{};
  // The conditions beside the period, their values at start (a JSON object).
  Json filters = Json::object();
  // The request's criteria from the period's (none: no period condition) and the filters;
  // none: the period's alone.
  std::function<std::optional<QString>(const std::optional<QString>& period, const Json& filters)> where{};
  // The criteria at start when they are not what `where` makes of the start values.
  std::optional<QString> startCriteria{};
  // The list's own loads (the first, a refresh, a further page) ask for every row at once
  // (page -1); a search asks for page 1.
  bool wholeList = false;
  // The add and edit page: a row opens it viewing (action 2) when neither `onOpen` nor `menu`
  // is given, "添加" in the app bar (unless the role is the accountant, or there is an
  // export) opens it adding (0); its result changes the rows as the list base applies it.
  // Empty: none.
  QString editPage{};
  // What activating a row does; none: the menu of its offered actions (nothing without).
  std::function<void(QueryListPage<T>&, const T&, int index)> onOpen{};
  QList<RowAction<T>> menu{};
  QString menuTitle = QStringLiteral("菜单");
  // The route that opens a row (the action is appended); none: getEditRoutePage().
  std::function<QString(const T&)> editRoute{};
  // What an answer gets before its rows are shown (a tag their cells depend on, the count
  // of a totals row).
  std::function<void(BaseEntity<T>&)> arrived{};
  // The totals line under the rows, from the rows shown; none: no line.
  std::function<QString(const ListRows<T>&)> totals{};
  // The export endpoint ("导出" in the app bar); empty: no export.
  QString exportUrl{};
  // A report's export instead: "数据导出" under the rows (no "导出" in the app bar), sending
  // "xls", the period in force and `exportFields` of the filters as last searched.
  bool exportBelow = false;
  std::function<Json(const Json& filters)> exportFields{};
  // A phone row's title and description; none: the record's own (getItem, getDescription).
  std::function<std::pair<QString, QString>(const T&)> phoneRow{};
  ListItemIcon icon = ListItemIcon::accessTime;
  bool rowTag = true;  // false: a phone row shows no tag (else the record's getItemTag)
};

template <class T>
class QueryListPresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
  using Base = BaseListPagePresenter<ListIMvpView<T>, T>;

 public:
  explicit QueryListPresenter(QueryList<T> list)
      : list_(std::move(list)), period_(list_.period), filters_(list_.filters) {
    this->order = list_.order;
    if (period_ && period_->fromToday) period_->takeToday();
    compose();
    if (list_.startCriteria) this->criteria = list_.startCriteria;
  }

  // What a search changes, to be put back when it fails.
  struct SearchState {
    std::optional<QString> criteria;
    std::optional<QueryPeriod> period;
    Json filters;
  };
  SearchState searchState() const { return {this->criteria, period_, filters_}; }
  void restore(const SearchState& s) {
    this->criteria = s.criteria;
    period_ = s.period;
    filters_ = s.filters;
  }
  // The period in force; none without a period search.
  const std::optional<QueryPeriod>& period() const { return period_; }
  // The filters as last searched.
  const Json& filters() const { return filters_; }
  void setFilters(Json filters) {
    filters_ = std::move(filters);
    compose();
  }
  // Takes a chosen period's value; false, changing nothing, for one the period cannot take.
  bool setPeriod(const DateSearchDialog::DateValue& value) {
    if (!period_ || !period_->take(value)) return false;
    compose();
    return true;
  }
  void requestData(int page) override { Base::requestData(list_.wholeList ? -1 : page); }
  // The period dialog's kind of value (QueryPeriod::Form).
  int callbackType() const { return period_ ? period_->callbackType() : 0; }

 protected:
  QString getBaseRequestUrl() override { return list_.url; }
  std::optional<Json> getBaseRequestParams() override {
    // The period's fields first, the list's own after them (a field of both is the list's).
    Json form = period_ ? period_->fields() : Json::object();
    if (list_.fields) form.update(list_.fields(filters_));
    return form;
  }
  DioUtils* listServer() override { return list_.accountServer ? &DioUtils::zelraDio() : nullptr; }
  void loadData(const std::optional<BaseEntity<T>>& envelope) override {
    if (!list_.arrived || !envelope) {
      Base::loadData(envelope);
      return;
    }
    BaseEntity<T> arrived = this->takeHanded(envelope);
    list_.arrived(arrived);
    Base::loadData(arrived);
  }

 private:
  void compose() {
    const std::optional<QString> period = period_ ? period_->criteria : std::nullopt;
    this->criteria = list_.where ? list_.where(period, filters_) : period;
  }

  QueryList<T> list_;
  std::optional<QueryPeriod> period_;  // the declared period with the choice in force
  Json filters_;
};

template <class T>
class QueryListPage : public BaseMainPageState<T> {
 public:
  explicit QueryListPage(QueryList<T> list, QWidget* parent = nullptr)
      : BaseMainPageState<T>(parent),
        list_(std::move(list)),
        shown_(list_columns::shown(list_.columns)),
        period_(startLabel(list_.period)) {}

  QueryListPresenter<T>* queryPresenter() const { return this->template presenterAs<QueryListPresenter<T>>(); }
  // The label of the period the rows are of.
  QString period() const { return period_; }
  // Searches with the period chosen in "查询菜单".
  void choosePeriod() {
    auto* p = queryPresenter();
    if (!list_.period || !p) return;
    QPointer<QueryListPage> self(this);
    DateSearchOptions o;
    o.field = list_.period->field;
    o.callbackType = p->callbackType();
    o.showAll = list_.period->showAll;
    o.withSday = true;
    DateSearchDialog::showSearchDialog(
        this,
        [self](const QString& label, const DateSearchDialog::DateValue& value) {
          if (self) self->searchPeriod(label, value);
        },
        o);
  }
  // Asks for the rows of a period (with these filters, as one search, when given); the label
  // follows once they came, a failure puts the previous period and filters back. True once
  // the rows came.
  QCoro::Task<bool> searchPeriodAwait(QString label, DateSearchDialog::DateValue value,
                                      std::optional<Json> filters = std::nullopt) {
    auto searching = search([&value, &filters](QueryListPresenter<T>& p) {
      if (!p.setPeriod(value)) return false;
      if (filters) p.setFilters(std::move(*filters));
      return true;
    });
    const bool came = co_await searching;
    if (!came) co_return false;
    period_ = label;
    onSearched();
    co_return true;
  }
  void searchPeriod(const QString& label, const DateSearchDialog::DateValue& value,
                    std::optional<Json> filters = std::nullopt) {
    whileOpen(this, [](QueryListPage* page, QString l, DateSearchDialog::DateValue v, std::optional<Json> f) -> QCoro::Task<> {
      auto searching = page->searchPeriodAwait(std::move(l), std::move(v), std::move(f));
      co_await searching;
    }(this, label, value, std::move(filters)));
  }
  // Asks for the rows with these filters; a failure puts the previous filters back. True
  // once the rows came.
  QCoro::Task<bool> searchFiltersAwait(Json filters) {
    auto searching = search([&filters](QueryListPresenter<T>& p) {
      p.setFilters(filters);
      return true;
    });
    const bool came = co_await searching;
    if (came) onSearched();
    co_return came;
  }
  // The same, `done` running once the rows came.
  void searchFilters(const Json& filters, std::function<void()> done = {}) {
    whileOpen(this, [](QueryListPage* page, Json f, std::function<void()> then) -> QCoro::Task<> {
      auto searching = page->searchFiltersAwait(std::move(f));
      if (co_await searching && then) then();
    }(this, filters, std::move(done)));
  }
  // The menu of a row's offered actions (nothing without any).
  void showMenu(const T& row, int index) {
    const QList<RowAction<T>> actions = actionsOf(row);
    if (actions.isEmpty()) return;
    QList<ObjectItemEntity> rows;
    for (qsizetype i = 0; i < actions.size(); ++i) rows.append(ObjectItemEntity(i, actions[i].label));
    QPointer<QueryListPage> self(this);
    DialogSelectUtils::showListSelectWithItemDialog(this, list_.menuTitle, rows,
                                                    [self, actions, row, index](const ObjectItemEntity& chosen) {
                                                      const qint64 i = chosen.id.value_or(-1);
                                                      if (self && i >= 0 && i < actions.size())
                                                        actions[i].run(*self, row, index);
                                                    });
  }
  // The rows' totals as the line under them shows it.
  QString totalsText() const {
    return list_.totals && this->provider.items ? list_.totals(*this->provider.items) : QString();
  }
  // The actions the menu of `row` offers.
  QList<RowAction<T>> actionsOf(const T& row) const {
    QList<RowAction<T>> out;
    for (const RowAction<T>& a : list_.menu)
      if (!a.offered || a.offered(row)) out.append(a);
    return out;
  }

  QString getTitle() override { return list_.title; }
  std::optional<QString> getSearchHint() override {
    if (!list_.period) return std::nullopt;
    return QStringLiteral("时间：") + period_;
  }
  bool isHeaderInBarBottom() override { return list_.period.has_value(); }
  QString getMenuTitle() override {
    if (!list_.exportUrl.isEmpty()) return list_.exportBelow ? QString() : QStringLiteral("导出");
    return list_.editPage.isEmpty() ? QString() : BaseMainPageState<T>::getMenuTitle();
  }
  void onTapAdd() override {
    if (list_.exportUrl.isEmpty()) {
      if (!getMenuTitle().isEmpty()) BaseMainPageState<T>::onTapAdd();
      return;
    }
    if (list_.exportBelow) return;
    auto* p = queryPresenter();
    if (!p) return;
    Json fields = p->findMap(std::nullopt, 1);
    Export::dateExport(list_.exportUrl, list_.title, fields, p);
  }
  // The report's export ("数据导出"): "xls", the period of the rows shown, the filters' fields.
  void exportReport() {
    auto* p = queryPresenter();
    if (!p || list_.exportUrl.isEmpty()) return;
    Json fields{{"xls", true}};
    if (p->period()) fields.update(p->period()->fields());
    if (list_.exportFields) fields.update(list_.exportFields(p->filters()));
    Export::dateExport(list_.exportUrl, list_.title, fields, p);
  }
  // "数据导出" under the rows; none without a report's export.
  ExportFooter* exportFooter() const { return exportFooter_; }
  QString getEditRoutePage() override { return list_.editPage; }
  bool isShowSearch() override { return list_.period.has_value(); }
  void onSearch() override { choosePeriod(); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override {
    if (shown_.isEmpty()) return std::nullopt;
    return list_columns::entities(shown_);
  }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(shown_, row);
  }
  QWidget* createBuildItem(int index) override {
    const T* row = this->rowAt(index);
    if (!row) return new QWidget();
    BaseListItem::Options o;
    o.item = row;
    if (list_.phoneRow) std::tie(o.title, o.description) = list_.phoneRow(*row);
    o.iconData = list_.icon;
    if (!list_.rowTag) o.tag = QString();
    o.onTapMenu = [this, index] { this->openRow(index); };
    return new BaseListItem(std::move(o));
  }
  QWidget* buildFooter() override {
    if (list_.exportBelow && !list_.exportUrl.isEmpty()) {
      exportFooter_ = new ExportFooter([this] { exportReport(); });  // the page's own widget
      return exportFooter_;
    }
    if (!list_.totals) return nullptr;
    totals_ = new QLabel(totalsText());
    totals_->setTextFormat(Qt::PlainText);
    totals_->setAccessibleName(totals_->text());
    return totals_;
  }
  void onTapEdit(const T& row, int index) override {
    if (list_.onOpen)
      list_.onOpen(*this, row, index);
    else if (list_.menu.isEmpty() && !list_.editPage.isEmpty())
      this->onTapEditWithAction(row, index);
    else
      showMenu(row, index);
  }
  QString getEditRoutePageByItemAndIndex(const T& row, int) override {
    return list_.editRoute ? list_.editRoute(row) : QString();
  }

 protected:
  BasePresenter* createPresenter() override { return new QueryListPresenter<T>(list_); }
  // The declaration, for a page whose presenter is a QueryListPresenter<T> of its own.
  const QueryList<T>& declaration() const { return list_; }
  // A search's rows came: the bar shows its period (and a subtitle that follows the filters).
  virtual void onSearched() { this->updateMyBar(); }
  void initState() override {
    BaseMainPageState<T>::initState();
    if (auto* p = queryPresenter())
      QObject::connect(&p->items, &RowList::changed, this, [this] {
        if (!totals_) return;
        totals_->setText(totalsText());
        totals_->setAccessibleName(totals_->text());
      });
  }

 private:
  // Changes the presenter's search (false: it cannot take the change, nothing is asked) and
  // asks for page 1; a failure puts the search back. The change runs before this returns.
  template <class Change>
  QCoro::Task<bool> search(Change change) {
    QueryListPresenter<T>* p = queryPresenter();
    if (!p) return falseTask();
    const auto before = p->searchState();
    if (!change(*p)) return falseTask();
    // The presenter runs the restore from its own request: it is there when it does.
    return p->searchOrRestore([p, before] { p->restore(before); });
  }
  static QCoro::Task<bool> falseTask() { co_return false; }
  static QString startLabel(const std::optional<QueryPeriod>& period) {
    if (period && !period->startLabel.isEmpty()) return period->startLabel;
    return period && period->fromToday ? QStringLiteral("今天") : QStringLiteral("全部");
  }

  QueryList<T> list_;
  QList<ListColumn<T>> shown_;  // the columns the session may see
  QString period_;
  QPointer<QLabel> totals_;
  QPointer<ExportFooter> exportFooter_;
};

}  // namespace tallora
