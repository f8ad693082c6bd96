#pragma once

// A list page's column in one line: its title, the cell's text from the row (a function of
// the record, not a key matched elsewhere) and the right that shows it.
//
//   const QList<ListColumn<ServiceItemEntity>> kColumns = {
//       column<ServiceItemEntity>("名称", [](const ServiceItemEntity& s) -> QString { return s.name.value_or(QString()); }),
//       column<ServiceItemEntity>("提成", commissionText, AllAuth::s_service_commission),
//   };
//   keyColumn<CustomerEntity>("卡号", "serial")  // a key of a record's getTableColumns(), where it still has one
//
// A column whose right the session lacks is not shown (nor one whose shownIf condition fails). The grid reads the cells through
// the page's tableCells (base_list_page.h); a list page of declared columns is a
// QueryListPage (query_list_page.h).

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/column_entity.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"

namespace tallora {

template <class T>
struct ListColumn {
  QString title;
  std::function<QString(const T&)> text;
  std::optional<AllAuth> right{};  // none: every session sees it
  double width = std::numeric_limits<double>::quiet_NaN();  // NaN: the grid sizes it
  std::function<bool()> when{};  // none: shown whenever the right allows
  // A key of the record's getTableColumns() (keyColumn): a row's cells read those once for
  // all its key columns instead of once per column.
  QString key{};

  bool shown() const { return (!right || GlobalInfo::hasAuth(*right)) && (!when || when()); }
};

template <class T>
ListColumn<T> column(const char* title, std::function<QString(const T&)> text,
                     std::optional<AllAuth> right = std::nullopt) {
  return ListColumn<T>{QString::fromUtf8(title), std::move(text), right};
}

// A column over a key of the record's own getTableColumns().
template <class T>
ListColumn<T> keyColumn(const char* title, const char* key, std::optional<AllAuth> right = std::nullopt) {
  const QString k = QString::fromUtf8(key);
  ListColumn<T> c = column<T>(title, [k](const T& row) { return row.getTableColumns().value(k); }, right);
  c.key = k;
  return c;
}

// The column shown only while `when` holds, for what no single right decides (commission
// figures: DisplayMask::commissionVisible).
template <class T>
ListColumn<T> shownIf(ListColumn<T> c, std::function<bool()> when) {
  c.when = std::move(when);
  return c;
}

namespace list_columns {

// The grid key of the column at `index` of the shown ones.
inline QString keyAt(qsizetype index) { return QStringLiteral("c%1").arg(index); }

// The columns the session may see, in order.
template <class T>
QList<ListColumn<T>> shown(const QList<ListColumn<T>>& all) {
  QList<ListColumn<T>> out;
  for (const ListColumn<T>& c : all)
    if (c.shown()) out.append(c);
  return out;
}

// The grid's columns for the shown ones.
template <class T>
QList<ColumnEntity> entities(const QList<ListColumn<T>>& shownColumns) {
  QList<ColumnEntity> out;
  for (qsizetype i = 0; i < shownColumns.size(); ++i)
    out.append(ColumnEntity(shownColumns[i].title, keyAt(i), shownColumns[i].width));
  return out;
}

// A row's cell texts under the keys of entities().
template <class T>
QHash<QString, QString> cells(const QList<ListColumn<T>>& shownColumns, const T& row) {
  QHash<QString, QString> out;
  std::optional<QHash<QString, QString>> own;  // the record's cells, built at most once
  for (qsizetype i = 0; i < shownColumns.size(); ++i) {
    const ListColumn<T>& c = shownColumns[i];
    if (c.key.isEmpty()) {
      out.insert(keyAt(i), c.text(row));
      continue;
    }
    if (!own) own = row.getTableColumns();
    out.insert(keyAt(i), own->value(c.key));
  }
  return out;
}

// The cells of a row the grid hands over as its base record (a page's tableCells): none for a
// row of another type.
template <class T>
QHash<QString, QString> cellsOf(const QList<ListColumn<T>>& shownColumns, const BaseItemEntity& row) {
  const auto* r = dynamic_cast<const T*>(&row);
  return r ? cells(shownColumns, *r) : QHash<QString, QString>();
}

}  // namespace list_columns

}  // namespace tallora
