#pragma once

// Keyboard use of a page's rows (BaseListItem): Up and Down move the focus between the rows,
// and the first row takes the focus when the rows arrive while nothing of the page has it,
// so that arrows and Enter work from the start. Every list page (BaseMainPageState) has both;
// a page that lays out rows of its own calls them itself.

class QWidget;

namespace tallora {

// Installs the keys on `page`; the page owns what is installed.
void installRowKeys(QWidget* page);
// Gives the first row of `page` the focus a moment later (after the app bar's title has had
// it), unless a dialog over the page, a row, or another widget of the page than its app bar
// has the focus by then.
void focusFirstRow(QWidget* page);

}  // namespace tallora
