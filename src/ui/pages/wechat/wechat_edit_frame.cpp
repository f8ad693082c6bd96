/*
 * Builds the layout the edit pages share, first the column of rows and then the page around it,
 * and lets the bar's title be changed afterwards.
 */
#include "ui/pages/wechat/wechat_edit_frame.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/semantics.h"

namespace tallora::wechat_edit {

QVBoxLayout* column(QWidget* body) {
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  return col;
}

void frame(QWidget* page, QWidget* body, MyAppBar* bar) {
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void retitle(MyAppBar* bar, const QString& title) {
  // Without a bar or its label nothing happens; the title group is optional and is refreshed only
  // after the label holds the new text.
  if (!bar || !bar->titleText()) return;
  bar->titleText()->setText(title);
  if (bar->titleGroup()) bar->titleGroup()->refresh();
}

}  // namespace tallora::wechat_edit
