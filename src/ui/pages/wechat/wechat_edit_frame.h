#pragma once

// The frame the WeChat shop's edit pages share: their column of rows, the page laid out as
// that column scrolling under the app bar, and the bar's title following the mode.

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tallora {

class MyAppBar;

namespace wechat_edit {

// The column of `body`: rows 16 from the sides and 12 from the top and bottom, 8 apart.
QVBoxLayout* column(QWidget* body);
// Lays out `page`: `body` in a frameless scroll area under `bar`.
void frame(QWidget* page, QWidget* body, MyAppBar* bar);
// `bar` titled `title` (its title group told); nothing without a bar.
void retitle(MyAppBar* bar, const QString& title);

}  // namespace wechat_edit

}  // namespace tallora
