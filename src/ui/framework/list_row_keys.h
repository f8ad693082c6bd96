#pragma once

// Keyboard use of a page's rows (BaseListItem): Up and Down move the focus between the rows,
// Home and End (also with Ctrl) to the first and last, PageUp and PageDown by as many rows as
// the page holds, and the first row takes the focus when the rows arrive while nothing of the
// page has it, so that arrows and Enter work from the start. Every list page (BaseMainPageState) has both;
// a page that lays out rows of its own calls them itself.

#include <functional>

class QWidget;

namespace tallora {

// Installs the keys on `page`; the page owns what is installed.
void installRowKeys(QWidget* page);
// Gives the first row of `page` the focus a moment later (after the app bar's title has had
// it), unless a dialog over the page, a row, or another widget of the page than its app bar
// has the focus by then.
void focusFirstRow(QWidget* page);
// The same for rows of another kind (the grid's): `focusRow` runs then unless the focused
// widget `isRow` or is another of the page's widgets than its app bar's.
void focusRowAfterTitle(QWidget* page, std::function<bool(QWidget*)> isRow, std::function<void()> focusRow);

}  // namespace tallora
