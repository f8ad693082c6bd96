/*
 * Stacks a heading, a five-line text field and a row with counter and clear icon, all working on
 * the caller's controller. Typing and the clear icon change the controller's text, and its change
 * signal repaints the counter, so the block keeps no copy of the text. Its own later reads go
 * through a guarded pointer and count 0 once the controller is gone.
 */
#include "ui/widgets/input_text_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/base_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

// A `maxLength` of 0 becomes 30 here, before the field and the counter take their limit from the
// member.
InputTextItem::InputTextItem(TextEditingController* controller, const QString& title,
                             int maxLength, bool autofocus, QWidget* parent)
    : QWidget(parent), _maxLength(maxLength == 0 ? 30 : maxLength), controller_(controller) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(16, 0, 16, 0);
  col->setSpacing(0);
  DrawerItem::Options ho;
  ho.showIcon = true;
  ho.clickable = false;
  heading_ = new DrawerItem(title, {}, ho, this);
  col->addWidget(heading_);
  col->addSpacing(8);

  TextField::Config c;
  c.keyboardType = KeyboardType::multiline;
  c.maxLength = _maxLength;
  c.maxLines = 5;
  c.action = TextInputAction::newline;
  c.fill = [] { return ThemeUtils::isDark() ? QColor(Qt::black) : argb(0xFFFAFAFA); };
  field_ = new TextField(controller, c, this);
  Spoken::setLabel(field_->editor(), title);
  // Goes with `maxLines`: 5 lines of 20 plus 16 give a fixed height of 116, so change both
  // together.
  field_->setFixedHeight(5 * 20 + 16);
  col->addWidget(field_);
  col->addSpacing(16);

  auto* under = new QHBoxLayout();
  under->setSpacing(16);
  under->addStretch(1);
  counter_ = new PaintedText(14, this);
  under->addWidget(counter_);
  clear_ = new SemanticsIcon(new PaintedIcon(PaintedIcon::Kind::clear, 18), [this] {
    if (controller_) controller_->clear();
    field_->editor()->setFocus(Qt::OtherFocusReason);
  }, QString(), QMargins(2, 2, 2, 2), this);
  // Out of the focus order; a reader walking the window still hears what it does.
  Spoken::hide(clear_);
  Spoken::setLabel(clear_, QStringLiteral("清空"));
  under->addWidget(clear_);
  col->addLayout(under);
  col->addSpacing(10);
  col->addWidget(makeDivider(false, 0, this));

  if (controller_)
    connect(controller_, &TextEditingController::changed, this, &InputTextItem::updateCounter);
  // The signal reports later changes only; text already in the controller needs this first count.
  updateCounter();
  if (autofocus) Toast::focus(field_->editor(), true, 0);
}

QString InputTextItem::counterSpokenText() const {
  const qsizetype len = controller_ ? controller_->text().size() : 0;
  // Limit first, then length, the reverse of the painted counter, which shows 5 of 30 as 5/30.
  return QStringLiteral("最大可输入%1字符，当前已输入%2字符").arg(_maxLength).arg(len);
}

void InputTextItem::updateCounter() {
  const qsizetype len = controller_ ? controller_->text().size() : 0;
  counter_->setText(QStringLiteral("%1/%2").arg(len).arg(_maxLength));
}

}  // namespace tallora
