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
// plus its route row and its factory. A list that needs more than this is a
// BaseMainPageState<T> of its own (base_list_page.h).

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
#include "ui/framework/list_columns.h"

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

// The period search of a query list ("查询菜单", the search button of the strip under the
// app bar). Its choice becomes the criteria on `field`, or with `bounds` the request's "start"
// and "end" (epoch milliseconds); months are settlement months. The label shows as
// "时间：…" once the search has answered; a failed search leaves the rows, the period and
// its label as they were.
struct QueryPeriod {
  QString field = QStringLiteral("cdate");
  bool bounds = false;
  bool showAll = false;   // the menu offers "全部" (not with bounds: it has no two bounds)
  bool fromToday = true;  // today's business day at start ("今天"); else none ("全部")
};

template <class T>
struct QueryList {
  QString title;
  QString url;                  // the list endpoint
  bool accountServer = false;   // asked of the account server, not the store server
  QList<ListColumn<T>> columns;
  std::function<Json()> fields{};       // the request's own fields, read at each request
  std::optional<QString> order{};       // CriterionUtils::order text
  std::optional<QueryPeriod> period{};  // none: no period search
  // What activating a row does; none: the menu of its offered actions (nothing without).
  std::function<void(QueryListPage<T>&, const T&, int index)> onOpen{};
  QList<RowAction<T>> menu{};
  // What each received row gets before it is shown (a tag its cells depend on).
  std::function<void(T&)> eachRow{};
  // The totals line under the rows, from the rows shown; none: no line.
  std::function<QString(const ListRows<T>&)> totals{};
  // The export endpoint ("导出" in the app bar); empty: no export.
  QString exportUrl{};
  // A phone row's title and description; none: the record's own (getItem, getDescription).
  std::function<std::pair<QString, QString>(const T&)> phoneRow{};
  ListItemIcon icon = ListItemIcon::accessTime;
};

template <class T>
class QueryListPresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
  using Base = BaseListPagePresenter<ListIMvpView<T>, T>;

 public:
  explicit QueryListPresenter(QueryList<T> list) : list_(std::move(list)) {
    this->order = list_.order;
    if (list_.period && list_.period->fromToday)
      if (const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, callbackType(),
                                                        list_.period->field, true))
        setPeriod(today->second);
  }

  // What a period search changes, to be put back when it fails.
  struct PeriodState {
    std::optional<QString> criteria;
    std::optional<QList<qint64>> bounds;
  };
  PeriodState periodState() const { return {this->criteria, bounds_}; }
  void restore(const PeriodState& s) {
    this->criteria = s.criteria;
    bounds_ = s.bounds;
  }
  // Takes a chosen period's value; false, changing nothing, for one the period cannot take.
  bool setPeriod(const DateSearchDialog::DateValue& value) {
    if (!list_.period) return false;
    if (list_.period->bounds) {
      const auto* b = std::get_if<QList<qint64>>(&value);
      if (!b || b->size() != 2) return false;
      bounds_ = *b;
      return true;
    }
    const auto* c = std::get_if<QString>(&value);
    if (!c) return false;
    this->criteria = c->isEmpty() ? std::nullopt : std::optional(*c);
    return true;
  }
  // The period dialog's kind of value: criteria (0) or two bounds (1).
  int callbackType() const { return list_.period && list_.period->bounds ? 1 : 0; }

 protected:
  QString getBaseRequestUrl() override { return list_.url; }
  std::optional<Json> getBaseRequestParams() override {
    Json form = list_.fields ? list_.fields() : Json::object();
    if (bounds_) {
      form["start"] = bounds_->at(0);
      form["end"] = bounds_->at(1);
    }
    return form;
  }
  DioUtils* listServer() override { return list_.accountServer ? &DioUtils::zelraDio() : nullptr; }
  void loadData(const std::optional<BaseEntity<T>>& envelope) override {
    if (!list_.eachRow || !envelope || !envelope->items) {
      Base::loadData(envelope);
      return;
    }
    BaseEntity<T> tagged = *envelope;
    for (T& row : *tagged.items) list_.eachRow(row);
    Base::loadData(tagged);
  }

 private:
  QueryList<T> list_;
  std::optional<QList<qint64>> bounds_;
};

template <class T>
class QueryListPage : public BaseMainPageState<T> {
 public:
  explicit QueryListPage(QueryList<T> list, QWidget* parent = nullptr)
      : BaseMainPageState<T>(parent),
        list_(std::move(list)),
        shown_(list_columns::shown(list_.columns)),
        period_(list_.period && list_.period->fromToday ? QStringLiteral("今天") : QStringLiteral("全部")) {}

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
  // Asks for the rows of a period; the label follows once they came, a failure puts the
  // previous period back.
  void searchPeriod(const QString& label, const DateSearchDialog::DateValue& value) {
    QueryListPresenter<T>* p = queryPresenter();
    if (!p) return;
    const auto before = p->periodState();
    if (!p->setPeriod(value)) return;
    QPointer<QueryListPage> self(this);
    QPointer<QueryListPresenter<T>> presenter(p);
    p->requestDataWithParamCallbackWithErrorCallback(
        std::nullopt, 1,
        [self, label] {
          if (!self) return;
          self->period_ = label;
          self->updateSearchHint();
        },
        [presenter, before] {
          if (presenter) presenter->restore(before);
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
  QString getMenuTitle() override { return list_.exportUrl.isEmpty() ? QString() : QStringLiteral("导出"); }
  void onTapAdd() override {
    auto* p = queryPresenter();
    if (!p || list_.exportUrl.isEmpty()) return;
    Json fields = p->findMap(std::nullopt, 1);
    Export::dateExport(list_.exportUrl, list_.title, fields, p);
  }
  bool isShowSearch() override { return list_.period.has_value(); }
  void onSearch() override { choosePeriod(); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override {
    if (shown_.isEmpty()) return std::nullopt;
    return list_columns::entities(shown_);
  }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    const auto* r = dynamic_cast<const T*>(&row);
    return r ? list_columns::cells(shown_, *r) : QHash<QString, QString>();
  }
  QWidget* createBuildItem(int index) override {
    const T* row = this->rowAt(index);
    if (!row) return new QWidget();
    BaseListItem::Options o;
    o.item = row;
    if (list_.phoneRow) std::tie(o.title, o.description) = list_.phoneRow(*row);
    o.iconData = list_.icon;
    o.onTapMenu = [this, index] { this->openRow(index); };
    return new BaseListItem(std::move(o));
  }
  QWidget* buildFooter() override {
    if (!list_.totals) return nullptr;
    totals_ = new QLabel(totalsText());
    totals_->setTextFormat(Qt::PlainText);
    totals_->setAccessibleName(totals_->text());
    return totals_;
  }
  void onTapEdit(const T& row, int index) override {
    if (list_.onOpen) {
      list_.onOpen(*this, row, index);
      return;
    }
    const QList<RowAction<T>> actions = actionsOf(row);
    if (actions.isEmpty()) return;
    QList<ObjectItemEntity> rows;
    for (qsizetype i = 0; i < actions.size(); ++i) rows.append(ObjectItemEntity(i, actions[i].label));
    QPointer<QueryListPage> self(this);
    DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("菜单"), rows,
                                                    [self, actions, row, index](const ObjectItemEntity& chosen) {
                                                      const qint64 i = chosen.id.value_or(-1);
                                                      if (self && i >= 0 && i < actions.size())
                                                        actions[i].run(*self, row, index);
                                                    });
  }

 protected:
  BasePresenter* createPresenter() override { return new QueryListPresenter<T>(list_); }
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
  QueryList<T> list_;
  QList<ListColumn<T>> shown_;  // the columns the session may see
  QString period_;
  QPointer<QLabel> totals_;
};

}  // namespace tallora
