#pragma once

// What a list page's grid shows: the titles of its columns and, row by row, the texts of one
// column, as the page gives them to the grid.

#include <QStringList>

#include "ui/framework/base_list_page.h"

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

}  // namespace tallora::test
