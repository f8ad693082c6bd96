#pragma once

// The period search ("查询菜单") of the data-search lists that keep their period under "cdate"
// of their SearchMap: the chosen period (with "按日期查") replaces it and `reload` runs, unless
// the page closed while the dialog was open.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/framework/date_search_dialog.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora::data_search {

inline void askPeriod(QWidget* page, SearchMap& map, std::function<void()> reload) {
  QPointer<QWidget> alive(page);
  DateSearchOptions o;
  o.withSday = true;
  DateSearchDialog::showSearchDialog(
      page,
      [alive, &map, reload = std::move(reload)](const QString& label, const DateSearchDialog::DateValue& value) {
        const auto* criteria = std::get_if<QString>(&value);
        if (!alive || !criteria) return;
        map.set(QStringLiteral("cdate"), label, *criteria);
        reload();
      },
      o);
}

}  // namespace tallora::data_search
