/*
 * Keeps a centred row of buttons in step with a list of items. topBar builds the coloured strip
 * and puts a new, empty row in it; setItems then fills the row and can be called again with a
 * newer list. The titles of the last fill are kept to decide whether the buttons can stay.
 */
#include "ui/pc/quick_item_row.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include "ui/pc/navigation_text_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {
constexpr int kTopBarHeight = 55;
}

QuickItemRow::QuickItemRow(QWidget* context, QWidget* parent) : QScrollArea(parent), context_(context) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);  // the buttons take the focus, not the row around them
  // Lets the inner widget grow with the viewport, so that the stretches at both ends can centre
  // the buttons.
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setFixedHeight(2);
  setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* inner = new QWidget();
  layout_ = new QHBoxLayout(inner);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(4);
  setWidget(inner);
}

QWidget* QuickItemRow::topBar(QWidget* context, QuickItemRow** row, QHBoxLayout** layout) {
  auto* top = new QWidget();
  top->setFixedHeight(kTopBarHeight);
  top->setAutoFillBackground(true);
  QPalette pal = top->palette();
  pal.setColor(QPalette::Window, ThemeUtils::getAppBarThemeColor());
  top->setPalette(pal);
  auto* lay = new QHBoxLayout(top);
  lay->setContentsMargins(30, 0, 0, 0);
  lay->setSpacing(0);
  *row = new QuickItemRow(context);
  // Stretch 20 against the 1 after it gives the row about 20 of 21 parts of the width, some 1000
  // of 1050 pixels.
  lay->addWidget(*row, 20);
  lay->addStretch(1);
  if (layout) *layout = lay;
  return top;
}

void QuickItemRow::setItems(const QList<HomeItem>& items) {
  QStringList titles;
  for (const HomeItem& item : items) titles << item.title.value_or(QString());
  if (titles == titles_ && !buttons_.isEmpty()) return;  // only the title changed
  titles_ = titles;
  // The layout items freed below do not own their buttons, so these are deleted here, and deferred
  // so that a button whose click led here outlives its own handler.
  for (NavigationTextButton* b : buttons_) b->deleteLater();
  buttons_.clear();
  while (QLayoutItem* it = layout_->takeAt(0)) delete it;
  layout_->addStretch(1);
  for (const HomeItem& item : items) {
    const QString route = item.routeName.value_or(QString());
    // Copied to a local so that the lambda holds the page pointer itself and not this row.
    QWidget* context = context_;
    auto* b = new NavigationTextButton([context, route] { NavigatorUtils::push(context, route); },
                                       item.title.value_or(QString()));
    layout_->addWidget(b);
    buttons_.append(b);
  }
  layout_->addStretch(1);
}

}  // namespace tallora
