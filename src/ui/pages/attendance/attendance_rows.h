#pragma once

// What the attendance area's pages share: the picker rows of their editors, lists that read
// their rows again whatever an editor gives back, and the employee pick of the searched lists.

#include <QString>
#include <QVariant>

#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"

namespace tallora::attendance {

// A row that opens a picker of `page`; one enabled and one not are different rows (the
// focus passes from one to the other). The row is the page's child and dies with it.
template <class Page>
void tapRow(KeyedRows& rows, Page* page, const QString& key, const QString& title, const QString& value, bool enabled,
            void (Page::*open)()) {
  rows.tapRow(key, title, value, enabled, [page, open] { (page->*open)(); });
}

// Opens the list's editor route in `action` with `args`; when it comes back, whatever it
// gives, page 1 is read again (the navigator tells only a page still open).
template <class Page>
void openAndReload(Page* page, const QString& route, PageMode action, const QVariant& args) {
  page->openEditRoute(route, action, args, [page](const QVariant&) { whileOpen(page, page->onBaseRefresh()); });
}

// "添加" of a list narrowed to one employee: the one picked (or "全部") goes into the
// search's "employeeId" row, and the search runs.
template <class Page>
void pickListedEmployee(Page* page) {
  DateSearchDialog::showEmployees(
      page,
      [page](const ObjectItemEntity& row) {
        page->searchMap.set(QStringLiteral("employeeId"), row.item.value_or(QString()),
                            payloadAs<qint64>(row.entity).value_or(0));
        page->onConfirmSearch();
      },
      true);
}

}  // namespace tallora::attendance
