#pragma once

// What a list page's grid shows: the titles of its columns and, row by row, the texts of one
// column, as the page gives them to the grid; and what typed columns make of one record.

#include <QStringList>

#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"

namespace tallora::test {

inline QStringList gridTitles(const BaseMainPageStateBase* page) {
  QStringList out;
  for (const ColumnEntity& c : page->columns) out << c.name;
  return out;
}

template <class P>
QStringList gridTexts(const P* page, const QString& key) {
  QStringList out;
  for (int i = 0; i < page->provider.size(); ++i) out << page->tableCells(*page->rowAt(i)).value(key);
  return out;
}

// The grid key of the page's column titled `title`; none without such a column.
inline QString gridKeyOf(const BaseMainPageStateBase* page, const QString& title) {
  for (const ColumnEntity& c : page->columns)
    if (c.name == title) return c.column;
  return {};
}

// Row by row, the texts under the column titled `title`, whatever key the page gave it.
template <class P>
QStringList gridTextsUnder(const P* page, const QString& title) {
  return gridTexts(page, gridKeyOf(page, title));
}

// The text of the row at `index` under the column titled `title`.
template <class P>
QString gridCell(const P* page, int index, const QString& title) {
  const auto* row = page->rowAt(index);
  return row ? page->tableCells(*row).value(gridKeyOf(page, title)) : QString();
}

// The row at `index` as the grid shows it: "title=text" in the columns' order.
template <class P>
QStringList gridRow(const P* page, int index) {
  QStringList out;
  const auto* row = page->rowAt(index);
  if (!row) return out;
  const QHash<QString, QString> cells = page->tableCells(*row);
  for (const ColumnEntity& c : page->columns) out << c.name + "=" + cells.value(c.column);
  return out;
}

// A record's cells under the columns the session may see, as "title=text" in the grid's order.
template <class T>
QStringList shownCells(const QList<ListColumn<T>>& all, const T& row) {
  const QList<ListColumn<T>> shown = list_columns::shown(all);
  const QHash<QString, QString> cells = list_columns::cells(shown, row);
  QStringList out;
  for (qsizetype i = 0; i < shown.size(); ++i) out << shown[i].title + "=" + cells.value(list_columns::keyAt(i));
  return out;
}

// Expected cells written as UTF-8 literals.
inline QStringList utf8List(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

// The text a record shows under the column titled `title`; none without such a column.
template <class T>
QString cellUnder(const QList<ListColumn<T>>& all, const T& row, const QString& title) {
  for (const QString& cell : shownCells(all, row))
    if (cell.startsWith(title + "=")) return cell.mid(title.size() + 1);
  return {};
}

}  // namespace tallora::test
