#pragma once

// The base of the list pages whose search is a set of named conditions (statistics, audit
// and data-search lists). Each condition row remembers its label (`item`), the text of the
// current choice (`description`) and the value the search sends (`entity`); its `id` is
// the picker kind:
//
//   0 the period ("cdate")       1 remark ("remark")          2 store ("store")
//   3 ranking ("rankType")       4 income/expense ("balanceType")
//   5 record kind ("supplyType") 6 employee ("employeeId")    7 attendance ("attendanceType")
//   8 leave search ("searchWay") 9 card type ("gradeId")      10 log action ("type")
//   999 the export of the list (writes no value)
//
// "查询条件" lists the conditions but the period; a choice shows at once, "确定" closes it
// and searches. Closing it without confirming keeps the choices for the next search. The
// period comes from "查询菜单" and searches at once. Values reach criteria only through
// CriterionUtils in the host's own search.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

class QWidget;

namespace tallora {

// The conditions in insertion order.
class SearchMap {
 public:
  void insert(const QString& key, ObjectItemEntity row);
  bool contains(const QString& key) const;
  ObjectItemEntity* find(const QString& key);
  const ObjectItemEntity* find(const QString& key) const;
  QStringList keys() const;
  int size() const { return static_cast<int>(rows_.size()); }
  // Sets the choice of the row under `key`; false when there is none.
  bool set(const QString& key, const QString& description, std::any value);

 private:
  QList<QPair<QString, ObjectItemEntity>> rows_;
};

// What the export condition (kind 999) needs of its page: how many rows the list shows, and
// the page's export.
struct SearchExport {
  std::function<int()> shownRows;
  std::function<void()> run;
};

// The dialogs of the conditions, whatever the page's rows.
class SearchConditions {
 public:
  static constexpr qint64 kExportKind = 999;

  // `page` opens the dialogs and must outlive nothing: every callback checks it.
  SearchConditions(QWidget* page, SearchMap* map, std::function<void()> onConfirmSearch,
                   SearchExport exporting = {});

  // The list of the conditions under `title`: those of `keys` in that order, or, with none,
  // every one but the period. A choice is written into the row it was made on.
  void onDataSearch(int callbackType, int dateType = 0, const QString& title = QStringLiteral("查询条件"),
                    const QStringList& keys = {});
  void onSearchTime(int callbackType, int dateType = 0, bool showAll = false, bool withSday = true);
  // A page's own picker of the condition under `key`: it hands the choice's text and value to
  // `write`, which puts them in the row and shows them in the open list.
  using Write = std::function<void(const QString& text, std::any value)>;
  using Picker = std::function<void(const QString& key, Write write)>;
  // The list of the conditions of `keys` under `title` as onDataSearch shows it, each row
  // opening the page's own picker.
  void onOwnConditions(const QString& title, const QStringList& keys, Picker picker);
  // The key a picker kind writes.
  static QString keyOfKind(qint64 kind);

 private:
  using Open = std::function<void(const QString& key, qint64 kind, std::function<void()> refresh)>;
  void showConditions(const QString& title, const QStringList& listed, Open open);
  void openPicker(const QString& key, qint64 kind, int callbackType, int dateType, std::function<void()> refresh);
  // The export condition: refused without rows, else asked; a yes closes the conditions
  // (`closeConditions`) and exports.
  void askExport(std::function<void()> closeConditions);

  QPointer<QWidget> page_;
  SearchMap* map_;
  std::function<void()> onConfirmSearch_;
  SearchExport exporting_;
};

template <class T, class V = ListIMvpView<T>>
class BaseSearchPage : public BaseMainPageState<T, V> {
 public:
  using BaseMainPageState<T, V>::BaseMainPageState;

  SearchMap searchMap;

  void onDataSearch(int callbackType, int dateType = 0) { conditions().onDataSearch(callbackType, dateType); }
  void onSearchTime(int callbackType, int dateType = 0, bool showAll = false, bool withSday = true) {
    conditions().onSearchTime(callbackType, dateType, showAll, withSday);
  }
  // The host's search with the current values.
  virtual void onConfirmSearch() = 0;
  // The host's export of the current list.
  virtual void onExportData() {}

 private:
  SearchConditions& conditions() {
    if (!conditions_)
      conditions_ = std::make_unique<SearchConditions>(
          this, &searchMap, [this] { onConfirmSearch(); },
          SearchExport{[this] { return this->rowCount(); }, [this] { onExportData(); }});
    return *conditions_;
  }
  std::unique_ptr<SearchConditions> conditions_;
};

}  // namespace tallora
