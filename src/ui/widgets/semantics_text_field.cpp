/*
 * Assembles an editable text box from a controller, a TextField and the SpecialTextField wrapper
 * that adds speech. The constructor settles the limits, line count and keyboard first, since the
 * field's configuration is built from them, then adds the optional clear button and counter. The
 * controller is the shared state: the field edits it, the button clears it and the counter reads
 * it. Edits and submissions come back as signals and are passed to the callbacks in the options.
 */
#include "ui/widgets/semantics_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

QString SemanticsTextField::tooltipFor(const QString& text, bool visiblePassword) {
  if (text.isEmpty()) return QString();
  if (!visiblePassword) return text + QStringLiteral("。");
  QString out;
  // Works on UTF-16 units, so "a b" becomes "星 星。" and a character stored as a surrogate pair
  // gives two stars.
  for (const QChar c : text) out += c.isSpace() ? QString(c) : QStringLiteral("星");
  return out + QStringLiteral("。");
}

SemanticsTextField::SemanticsTextField(const QString& hintText,
                                       std::optional<KeyboardType> keyboardType, int maxLength,
                                       bool showClear, bool showCounter, const QString& labelText,
                                       Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const bool phone = keyboardType == KeyboardType::phone;
  const bool secret = keyboardType == KeyboardType::visiblePassword;
  maxLength_ = maxLength != 0 ? maxLength : (phone ? 11 : 300);
  controller_ = options_.controller;
  // As a child of this widget, the controller made here is deleted with it. `content` is read only
  // in this case; a given controller keeps its own text.
  if (!controller_) controller_ = new TextEditingController(options_.content.value_or(QString()), this);

  // A secret stays on one line: only a one-line field can be masked.
  const int lines = secret ? 1 : options_.maxLines;
  TextField::Config c;
  // Two or more lines override the requested keyboard. A phone field left at the default of 5
  // lines gets the multiline keyboard, but still the digits filter and the limit of 11, which
  // depend on the requested type.
  c.keyboardType = lines < 2 ? keyboardType.value_or(KeyboardType::text) : KeyboardType::multiline;
  if (phone) c.filters = {InputFilter::digitsOnly()};
  c.maxLength = maxLength_;
  c.maxLines = lines;
  c.obscure = secret;
  c.action = lines >= 2 ? TextInputAction::newline
                        : (options_.onAction ? TextInputAction::go : TextInputAction::next);
  c.outlined = options_.showLabel;
  c.fill = [] { return ThemeUtils::isDark() ? QColor(Qt::black) : argb(0xFFFAFAFA); };
  c.enabled = options_.enable;
  field_ = new TextField(controller_, c);
  if (options_.showLabel) field_->setLabel(labelText);
  else Spoken::setLabel(field_->editor(), labelText);
  field_->setHint(hintText);
  field_->setMinimumHeight(lines >= 2 ? 24 * lines : 48);

  if (showClear) {
    clear_ = new SemanticsIcon(new PaintedIcon(PaintedIcon::Kind::clear, 18), [this] {
      controller_->clear();
      if (options_.onChange) options_.onChange(QString());
      field_->editor()->setFocus(Qt::OtherFocusReason);
    }, QString(), QMargins(2, 2, 2, 2));
    // Out of the focus order; a reader walking the window still hears what it does.
    Spoken::hide(clear_);
    // Must follow hide(), which empties the accessible name.
    Spoken::setLabel(clear_, QStringLiteral("清空"));
    field_->addTrailing(clear_);
  }

  SpecialTextField::Options so;
  // Taken from the text at this moment; later typing does not change it here.
  so.tooltip = tooltipFor(controller_->text(), secret);
  so.hasMulLength = options_.maxLines > 1 && !secret;
  special_ = new SpecialTextField(field_, so, this);

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  col->addWidget(special_);
  if (showCounter) {
    counter_ = new PaintedText(12, this);
    col->addWidget(counter_, 0, Qt::AlignRight);
    // The signal also comes when only the selection moves; the counter is then set to the same
    // text. It reports changes only, so the first value needs the direct call.
    connect(controller_, &TextEditingController::changed, this, &SemanticsTextField::updateCounter);
    updateCounter();
  }

  connect(field_, &TextField::edited, this, [this](const QString& t) {
    if (options_.onChange) options_.onChange(t);
  });
  connect(field_, &TextField::submitted, this, [this](const QString& t) {
    if (options_.onAction) options_.onAction(t);
  });
  Toast::focus(field_->editor(), true, 300);
}

void SemanticsTextField::updateCounter() {
  if (counter_) counter_->setText(QStringLiteral("%1/%2").arg(controller_->text().size()).arg(maxLength_));
}

}  // namespace tallora
