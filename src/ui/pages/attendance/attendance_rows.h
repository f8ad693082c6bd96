#pragma once

// What the attendance area's pages share: the picker rows of their editors, the editors'
// titles that follow the mode, and lists that read their rows again whatever an editor
// gives back.

#include <QPointer>
#include <QString>
#include <QVariant>

#include "core/utils/when_called.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"

namespace tallora::attendance {

// A row that opens a picker of `page`; one enabled and one not are different rows (the
// focus passes from one to the other).
template <class Page>
void tapRow(KeyedRows& rows, Page* page, const QString& key, const QString& title, const QString& value, bool enabled,
            void (Page::*open)()) {
  QPointer<Page> self(page);
  rows.tapRow(key, title, value, enabled, [self, open] { if (self) (self.data()->*open)(); });
}

inline void retitle(MyAppBar* bar, const QString& title) {
  if (!bar || !bar->titleText()) return;
  bar->titleText()->setText(title);
  if (bar->titleGroup()) bar->titleGroup()->refresh();
}

// Opens the list's editor route in `action` with `args`; when it comes back, whatever it
// gives, page 1 is read again.
template <class Page>
void openAndReload(Page* page, const QString& route, int action, const QVariant& args) {
  QPointer<Page> self(page);
  page->openEditRoute(route, action, args, [self](const QVariant&) {
    if (self) runDetached(self->onBaseRefresh(), "attendance list");
  });
}

}  // namespace tallora::attendance
