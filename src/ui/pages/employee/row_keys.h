#pragma once

// Keyboard use of the technician's list pages in their phone layout: Up and Down move the
// focus between the rows, and the first row takes the focus when the rows arrive while
// nothing in the page has it, so arrows and Enter work from the start.

class QWidget;

namespace tallora::employee {

// Installs the keys on `page` (a list page); the page owns what is installed.
void installRowKeys(QWidget* page);
// Gives the first row of `page` the focus unless a widget of the page already has it.
void focusFirstRow(QWidget* page);

}  // namespace tallora::employee
