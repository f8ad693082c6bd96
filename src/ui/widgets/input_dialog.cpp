/*
 * Builds a dialog around one text field and hands the text to a callback once it passes the
 * checks. The confirm button, the field's submit signal and the Enter event of the card reader all
 * lead to `confirm()`. A refused text shows a toast and leaves the dialog open; an accepted one
 * sets `closed_`, closes the dialog and then runs the callback. Typing and the card reader change
 * the same controller, whose change signal keeps the counter current.
 */
#include "ui/widgets/input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/input_refusal.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

// Types without a case of their own get an empty list, and so does a type for which the controller
// names no formatters.
QList<InputFilter> InputDialog::filtersFor(KeyboardType type) {
  switch (type) {
    case KeyboardType::decimal:
      return {InputFilter::decimal(2, 1000000.00)};
    case KeyboardType::visiblePassword:
    case KeyboardType::number:
    case KeyboardType::phone:
      return TextEditController::formattersFor(type).value_or(QList<InputFilter>());
    default:
      return {};
  }
}

InputDialog::InputDialog(Config config, std::function<void(const QString&)> onConfirm,
                         QWidget* parent)
    : QWidget(parent), config_(std::move(config)), onConfirm_(std::move(onConfirm)) {
  ElasticDialogRoute::markBackdrop(this);
  QString start = config_.value.trimmed();
  // A stored zero opens as an empty field, so that a new number need not be typed behind it. This
  // compares text after trimming: " 0 " is cleared, "0.00" stays.
  if (start == QStringLiteral("0")) start.clear();
  const bool secret = config_.secret || config_.keyboardType == KeyboardType::visiblePassword;
  // The dialog's own input; it goes with the dialog.
  controller_ = new TextEditController(QStringLiteral("input"), config_.title,
                                       {.keyboardType = config_.keyboardType,
                                        .maxLength = config_.max > 0 ? config_.max : 0,
                                        .obscureText = secret,
                                        .text = start},
                                       this);

  TextField::Config fc;
  fc.keyboardType = config_.keyboardType;
  fc.filters = filtersFor(config_.keyboardType);
  fc.maxLength = config_.max > 0 ? config_.max : 0;
  fc.obscure = secret;
  fc.action = TextInputAction::go;
  fc.fill = [] { return ThemeExtension::backgroundColor(); };
  field_ = new TextField(controller_->textController(), fc);
  field_->setLabel(config_.title);
  // A secret field shows no hint. Others use `hintText` or, if it is empty, "请填写" followed by the
  // title.
  field_->setHint(secret ? QString()
                         : (config_.hintText.isEmpty() ? QStringLiteral("请填写") + config_.title
                                                       : config_.hintText));
  field_->setMinimumHeight(52);
  special_ = new SpecialTextField(field_, {});

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 21, 16, 16);
  col->setSpacing(0);
  col->addWidget(special_);
  col->addSpacing(16);
  auto* under = new QHBoxLayout();
  under->setContentsMargins(0, 0, 0, 0);
  under->setSpacing(16);
  under->addStretch(1);
  // Without a limit there is nothing to count against, so no counter is made and `updateCounter`
  // has to check for it.
  if (config_.max > 0) {
    counter_ = new PaintedText(14, body);
    counter_->setColor(argb(0x8A000000));
    under->addWidget(counter_);
  }
  // Clearing puts the focus back into the editor, so typing can go on at once.
  clear_ = new SemanticsIcon(new PaintedIcon(PaintedIcon::Kind::clear, 20), [this] {
    controller_->clear();
    field_->editor()->setFocus(Qt::OtherFocusReason);
  }, QString(), QMargins(2, 2, 2, 2), body);
  // Out of the focus order; a reader walking the window still hears what it does.
  Spoken::hide(clear_);
  Spoken::setLabel(clear_, QStringLiteral("清空"));
  under->addWidget(clear_);
  col->addLayout(under);

  BaseDialog::Options o;
  o.autoFocusTitle = false;
  frame_ = new BaseDialog(body, [this] { confirm(); }, config_.title, std::move(o), this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(frame_);

  connect(controller_->textController(), &TextEditingController::changed, this,
          &InputDialog::updateCounter);
  connect(field_, &TextField::submitted, this, [this] {
    confirm();
    // `closed_` is read after `confirm()` has returned, so neither closing the dialog nor the
    // callback may delete this object on the spot. The focus is dropped just when the text was
    // refused.
    if (!closed_) field_->editor()->clearFocus();
  });
  updateCounter();
  Toast::focus(field_->editor(), true, 400);

  // The card reader types into the dialog while it is open, wherever the focus is.
  EventBus::instance().subscribe<BleInputEvent>(this, [this](const BleInputEvent& e) {
    // The subscription can outlast the closing, so input that arrives after it is dropped here.
    if (closed_) return;
    switch (e.type) {
      case BleInputEvent::kBackspace:
        controller_->deleteLast();
        break;
      case BleInputEvent::kEnter:
        confirm();
        if (!closed_) field_->editor()->clearFocus();
        break;
      default:
        // Reader text goes to the end of the current text, wherever the cursor is.
        controller_->setText(controller_->getText() + e.text);
        break;
    }
  });
}

// Shows used and allowed length, such as "3/20". `size()` counts UTF-16 units, so a character
// outside the basic plane counts as two, just as in the checks of `confirm()`.
void InputDialog::updateCounter() {
  if (counter_)
    counter_->setText(QStringLiteral("%1/%2").arg(controller_->getText().size()).arg(config_.max));
}

// The checks run in a fixed order and the first one that fails decides the message: refused input,
// minimum length, maximum length, smallest number. Both length limits are inclusive, so a text of
// exactly `max` passes.
void InputDialog::confirm() {
  if (closed_) return;
  // What the field did not keep as typed is said before the text is taken.
  if (const QString refused = input_refusal::take(controller_->textController()); !refused.isEmpty()) {
    Toast::show(refused);
    return;
  }
  const QString text = controller_->getText();
  if (text.size() < config_.min) {
    Toast::show(QStringLiteral("输入内容不能为空！"));
    return;
  }
  if (config_.max > 0 && text.size() > config_.max) {
    Toast::show(QStringLiteral("最多可输入%1个字符！").arg(config_.max));
    return;
  }
  if (config_.minNumber) {
    // Text that is no whole number (the card reader types anything) counts as too small.
    bool ok = false;
    const qint64 v = controller_->intValue(&ok);
    // The bound itself is allowed: with `minNumber` 1, "0" is refused and "1" passes.
    if (!ok || v < *config_.minNumber) {
      Toast::show(QStringLiteral("输入不能小于%1！").arg(*config_.minNumber));
      return;
    }
  }
  // Set before closing, so that a second Enter or click during the closing returns at the top and
  // the callback runs once.
  closed_ = true;
  // Callback and text are held in locals, so the last line needs no member after the dialog has
  // been told to close. Calling it after the closing lets it open a dialog of its own without this
  // one in the way.
  const auto onConfirm = onConfirm_;
  closeDialogOf(this);
  if (onConfirm) onConfirm(text);
}

}  // namespace tallora
