#pragma once

// A plain query list, declared: one QueryList<T> gives the title, the endpoint, the columns
// (list_columns.h), the request's own fields, the period search ("查询菜单"), what a row
// does (open something, or a menu of actions), the totals line and the export; the page
// and its presenter are QueryListPage<T> and QueryListPresenter<T>, on the list base
// (BaseMainPageState<T>, the presenter's ListRows<T>, the page-level request).
//
//   class CreateCardRecordPage : public QueryListPage<SecureLogEntity> {
//    public:
//     CreateCardRecordPage() : QueryListPage(declaration()) {}
//    private:
//     static QueryList<SecureLogEntity> declaration() {
//       QueryList<SecureLogEntity> d;
//       d.title = QStringLiteral("会员办卡记录");
//       d.url = endpoints::kQueryQuerylist.url();
//       d.columns = data_search_cells::openedCards();
//       d.period = QueryPeriod{};  // "查询菜单" over cdate, today's business day at start
//       return d;
//     }
//   };
//
// (data_search/card_log_pages.cpp declares it so, with its request fields and the card
// actions it keeps), plus its route row and its factory. Conditions beside the period (a card type, a remark)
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
#include "core/utils/free_later.h"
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
  // The rows, read at each load in place of a request (a list the session holds); none:
  // the endpoint's.
  std::function<QList<T>()> rows{};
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
  // (page -1); a search asks for `searchPage` (-1: every row too).
  bool wholeList = false;
  int searchPage = 1;
  // One answer holds every row: the request names no page, and each answer replaces the rows.
  bool unpaged = false;
  // False: the list's requests open no progress dialog, and arriving rows leave the keyboard
  // where it is.
  bool progress = true;
  // What an empty first page (9004) says in place of the server's message; empty: the
  // server's.
  QString emptyText{};
  // The rows shown built from every row loaded so far, grouped or sorted as one list, with
  // the period in force: a further page joins those shown, never shows as rows of its own.
  // None: each page's rows as they came.
  std::function<QList<T>(const QList<T>& received, const std::optional<QueryPeriod>& period)> regroup{};
  // Adds a further page's rows to those shown, where the grouping can; none: every row
  // received regrouped.
  std::function<void(QList<T>& shown, const QList<T>& page, const std::optional<QueryPeriod>& period)>
      regroupMore{};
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
  // The export is "数据导出" under the rows (where no totals line is) and sends "xls", the
  // period's fields and the list's own; else "导出" in the app bar sends the list's request.
  bool exportFooter = false;
  // The export sends the period last chosen even when its search failed (the workbook asked
  // for), not the period of the rows on screen.
  bool exportChosen = false;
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
    this->namesPage = !list_.unpaged;
    this->isShow = list_.progress;
    if (period_ && period_->fromToday) period_->takeToday();
    compose();
    if (list_.startCriteria) this->criteria = list_.startCriteria;
  }
  ~QueryListPresenter() override { freeLater(received_); }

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
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override {
    if (!list_.rows) {
      auto loading = Base::load(std::move(params), page);
      co_return co_await loading;
    }
    this->beginRequest(1);
    BaseEntity<T> held;
    held.code = 200;
    held.items = list_.rows();
    QPointer<ListPagePresenterBase> alive(this);
    this->loadHandedData(std::move(held));
    co_return ListPagePresenterBase::shownBy(alive);
  }
  // The period dialog's kind of value (QueryPeriod::Form).
  int callbackType() const { return period_ ? period_->callbackType() : 0; }

  void loadData(const std::optional<BaseEntity<T>>& envelope) override {
    if (list_.regroup) {
      loadRegrouped(envelope);
      return;
    }
    if (!envelope || (!list_.arrived && !(list_.unpaged && envelope->page))) {
      Base::loadData(envelope);
      return;
    }
    Base::loadData(arrivedOf(envelope));
  }

 protected:
  QString getBaseRequestUrl() override { return list_.url; }
  std::optional<Json> getBaseRequestParams() override {
    // The period's fields first, the list's own after them (a field of both is the list's).
    Json form = period_ ? period_->fields() : Json::object();
    if (list_.fields) form.update(list_.fields(filters_));
    return form;
  }
  DioUtils* listServer() override { return list_.accountServer ? &DioUtils::zelraDio() : nullptr; }
  ListLoad listFailed(NetError failure, int page) override {
    if (list_.emptyText.isEmpty() || failure.code != 9004 || !ListPagePresenterBase::isFirstPage(page))
      return Base::listFailed(std::move(failure), page);
    DioUtils::_onError(failure.code, list_.emptyText, {}, this->isShowErrorMsg);
    return this->failed(failure.code, page, true);
  }

 private:
  BaseEntity<T> arrivedOf(const std::optional<BaseEntity<T>>& envelope) {
    BaseEntity<T> arrived = this->takeHanded(envelope);
    if (list_.unpaged) arrived.page.reset();  // a first page, whatever its paging block says
    if (list_.arrived) list_.arrived(arrived);
    return arrived;
  }
  void loadRegrouped(const std::optional<BaseEntity<T>>& handed) {
    std::optional<BaseEntity<T>> envelope;
    if (handed) envelope = arrivedOf(handed);
    const bool first =
        !envelope || !envelope->page || ListPagePresenterBase::isFirstPage(envelope->page->page.value_or(1));
    QList<T> rows = envelope && envelope->items ? *envelope->items : QList<T>();
    if (first) {
      freeLater(received_);
      received_ = rows;
      if (!envelope) envelope.emplace();
      envelope->items = list_.regroup(received_, period_);
      Base::loadData(envelope);
      return;
    }
    received_ += rows;
    // The paging counts the page's own rows; the page's rows join the rows shown in place.
    this->pagination = envelope->page;
    this->notePage(false, rows.size());
    // Taken out of the list first, so that regrouping them copies none.
    QList<T> shown = this->items.list();
    this->items.clear();
    if (list_.regroupMore)
      list_.regroupMore(shown, rows, period_);
    else
      shown = list_.regroup(received_, period_);
    this->items.reset(std::move(shown));
    if (ListIMvpView<T>* v = this->rowsView()) v->setItems(this->items, false);
  }


  void compose() {
    const std::optional<QString> period = period_ ? period_->criteria : std::nullopt;
    this->criteria = list_.where ? list_.where(period, filters_) : period;
  }

  QueryList<T> list_;
  std::optional<QueryPeriod> period_;  // the declared period with the choice in force
  Json filters_;
  QList<T> received_;  // every row loaded so far, when the rows shown are regrouped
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
    DateSearchOptions o;
    o.field = list_.period->field;
    o.callbackType = p->callbackType();
    o.showAll = list_.period->showAll;
    o.withSday = true;
    DateSearchDialog::showSearchDialog(
        this,
        [this](const QString& label, const DateSearchDialog::DateValue& value) {
          searchPeriod(label, value);
        },
        o);
  }
  // Asks for the rows of a period (with these filters, as one search, when given); the label
  // follows once they came, a failure puts the previous period and filters back. True once
  // the rows came.
  QCoro::Task<bool> searchPeriodAwait(QString label, DateSearchDialog::DateValue value,
                                      std::optional<Json> filters = std::nullopt) {
    auto searching = search([this, &value, &filters](QueryListPresenter<T>& p) {
      if (!p.setPeriod(value)) return false;
      chosen_ = p.period();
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
    DialogSelectUtils::showListSelectWithItemDialog(this, list_.menuTitle, rows,
                                                    [this, actions, row, index](const ObjectItemEntity& chosen) {
                                                      const qint64 i = chosen.id.value_or(-1);
                                                      if (i >= 0 && i < actions.size())
                                                        actions[i].run(*this, row, index);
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
    if (!list_.exportUrl.isEmpty()) return list_.exportFooter ? QString() : QStringLiteral("导出");
    return list_.editPage.isEmpty() ? QString() : BaseMainPageState<T>::getMenuTitle();
  }
  void onTapAdd() override {
    if (list_.exportUrl.isEmpty()) {
      if (!getMenuTitle().isEmpty()) BaseMainPageState<T>::onTapAdd();
      return;
    }
    if (!list_.exportFooter) exportRows();
  }
  // The export of the rows (of the period last chosen, with exportChosen).
  void exportRows() {
    auto* p = queryPresenter();
    if (!p || list_.exportUrl.isEmpty()) return;
    Json fields;
    if (list_.exportFooter) {
      fields = Json{{"xls", true}};
      const std::optional<QueryPeriod>& period = list_.exportChosen && chosen_ ? chosen_ : p->period();
      if (period) fields.update(period->fields());
      if (list_.fields) fields.update(list_.fields(p->filters()));
    } else {
      fields = p->findMap(std::nullopt, 1);
    }
    Export::dateExport(list_.exportUrl, list_.title, fields, p);
  }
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
    if (!list_.totals) {
      if (!list_.exportFooter || list_.exportUrl.isEmpty()) return nullptr;
      return new ExportFooter([this] { exportRows(); });
    }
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
    return p->searchOrRestore([p, before] { p->restore(before); }, list_.searchPage);
  }
  static QCoro::Task<bool> falseTask() { co_return false; }
  static QString startLabel(const std::optional<QueryPeriod>& period) {
    if (period && !period->startLabel.isEmpty()) return period->startLabel;
    return period && period->fromToday ? QStringLiteral("今天") : QStringLiteral("全部");
  }

  QueryList<T> list_;
  QList<ListColumn<T>> shown_;  // the columns the session may see
  QString period_;
  std::optional<QueryPeriod> chosen_;  // the period last chosen, whether or not its search answered
  QPointer<QLabel> totals_;
};

}  // namespace tallora
