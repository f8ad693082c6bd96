#pragma once

// What the declared data searches share: the session's store as a criteria term, the
// filters of a search map as the presenter keeps them, the server's totals row (it opens
// nothing), the row that opens at once for the accountant and a menu for the others, and the
// export named after the store.

#include <QString>

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "ui/framework/data_export.h"
#include "ui/framework/file_names.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/widgets/toast.h"

namespace tallora {

// "storeId" equal to the session's store.
inline QString sessionStoreTerm() {
  return CriterionUtils::eq(QStringLiteral("storeId"), GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0);
}

// A search map's values but the period's, as `filters` of a query list (an id, a code or a text).
inline Json filtersOfMap(const SearchMap& map) {
  Json out = Json::object();
  for (const QString& key : map.keys()) {
    if (key == QLatin1String("cdate")) continue;
    const std::any& v = map.find(key)->entity;
    if (const auto* n = std::any_cast<qint64>(&v))
      out[key.toStdString()] = *n;
    else if (const auto* t = std::any_cast<QString>(&v))
      out[key.toStdString()] = t->toStdString();
    else
      out[key.toStdString()] = 0;
  }
  return out;
}
inline qint64 filterInt(const Json& filters, const char* key) {
  const Json v = filters.value(key, Json(0));
  return v.is_number_integer() ? v.get<qint64>() : 0;
}

// The server's totals row, first of an answer: no id, or 0.
template <class T>
bool isTotalsRow(const T& row) {
  return row.id.value_or(0) == 0;
}

// The totals row opens nothing; the accountant sees the record at once, others get the menu.
template <class T>
void openOrMenu(QueryListPage<T>& page, const T& row, int index) {
  if (isTotalsRow(row)) return;
  if (GlobalInfo::role == RoleEnum::ACCOUNTING)
    page.onTapEditWithAction(row, index, PageMode::kViewing);
  else
    page.showMenu(row, index);
}

// The list's search as a workbook of `url`, titled the session store's name and `report`;
// with `refuseEmpty`, an empty list exports nothing ("没有可导出的数据").
template <class T>
void exportList(QueryListPage<T>& page, const QString& url, const QString& report, bool refuseEmpty) {
  auto* p = page.queryPresenter();
  if (!p) return;
  if (refuseEmpty && page.provider.size() == 0) {
    Toast::show(QStringLiteral("没有可导出的数据"));
    return;
  }
  Json fields = p->findMap(std::nullopt, 1);
  fields["xls"] = true;
  // The store's name comes from outside: it is part of a file name.
  const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  Export::dateExport(url, safeFileName(shop) + report, fields, p);
}

}  // namespace tallora
