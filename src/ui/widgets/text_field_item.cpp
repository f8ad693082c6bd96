#include "ui/widgets/text_field_item.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// The row's box: a thin border around the field or the read-only line.
class RowBox : public QWidget {
 public:
  explicit RowBox(QWidget* parent) : QWidget(parent) {
    connect(&ThemeProvider::instance(), &ThemeProvider::changed, this,
            qOverload<>(&QWidget::update));
  }
  bool readOnly = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = readOnly ? argb(0xFFEEEEEE) : ThemeExtension::dividerColor();
    if (!c.isValid()) c = argb(0x3DFFFFFF);
    p.setPen(QPen(c, 0.6));
    p.drawRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3));
  }
};

// A field whose controller is switched off (an amount a recharge activity fixes) keeps its
// place, its focus and its spoken value, but takes no typing.
void followControllerEnabled(const TextEditController& controller, TextField* field, QWidget* box) {
  if (!field) return;
  const bool locked = !controller.enabled();
  if (QLineEdit* l = field->lineEdit()) l->setReadOnly(locked);
  if (QPlainTextEdit* p = field->plainTextEdit()) p->setReadOnly(locked);
  auto* rowBox = static_cast<RowBox*>(box);
  if (rowBox->readOnly != locked) {
    rowBox->readOnly = locked;
    rowBox->update();
  }
}

// The unit behind an editable field's text ("元", "%"), as on the read-only row, heard with
// the field; hidden without one.
constexpr const char* kFieldUnitName = "textFieldItemUnit";

void showFieldUnit(QWidget* row, const TextEditController& controller, TextField* field) {
  auto* unit = row->findChild<QLabel*>(QString::fromLatin1(kFieldUnitName));
  if (!unit || !field) return;
  const QString text = controller.endSuffix();
  unit->setText(text);
  unit->setVisible(!text.isEmpty());
  Spoken::setTooltip(field->editor(), text.isEmpty() ? QString() : QStringLiteral("单位：") + text);
}

QLabel* rowLabel(QWidget* parent, Qt::Alignment align) {
  QLabel* l = Spoken::partLabel(parent, 14);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

}  // namespace

TextFieldItem::TextFieldItem(TextEditController* controller, Options options, QWidget* parent)
    : QWidget(parent), controller_(controller), options_(std::move(options)) {
  numericAtStart_ = controller_ && StringEx::isNumber(controller_->getText());
  // The first child, so the first to go: the field's focus-out while the row is taken down
  // (a closing list dialog whose search field had the focus) reaches the row no more.
  (new QObject(this))->setObjectName(QStringLiteral("textFieldItemFocusGuard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 4);
  auto* box = new RowBox(this);
  box_ = box;
  box_->setFixedHeight(boxHeight());
  outer->addWidget(box_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  if (options_.enabled && controller_) buildEditable();
  else buildReadOnly();

  if (controller_) {
    connect(controller_, &TextEditController::changed, this, [this] {
      refreshTitle();
      refreshReadOnly();
      if (controller_) showFieldUnit(this, *controller_, field_);
      if (controller_) followControllerEnabled(*controller_, field_, box_);
    });
    if (auto* tc = controller_->textController())
      connect(tc, &TextEditingController::changed, this, [this] {
        refreshTitle();
        refreshReadOnly();
      });
  }
  EventBus::instance().subscribe<BleInputEvent>(
      this, [this](const BleInputEvent& e) { onBleInput(e.type, e.text); });
}

int TextFieldItem::boxHeight() const {
  const int lines = controller_ ? controller_->maxLines() : 1;
  return qRound(lines >= 2 ? options_.height * lines : options_.height);
}

void TextFieldItem::buildEditable() {
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(8);

  TextField::Config c;
  c.keyboardType = controller_->keyboardType();
  c.filters = controller_->inputFormatters().value_or(QList<InputFilter>());
  c.maxLength = controller_->maxLength();
  c.maxLines = controller_->maxLines();
  c.obscure = controller_->isSecret();
  c.textAlign = controller_->textAlign();
  c.action = controller_->maxLines() >= 2 || controller_->keyboardType() == KeyboardType::multiline
                 ? TextInputAction::newline
                 : (options_.onSearch ? TextInputAction::search : TextInputAction::next);
  field_ = new TextField(controller_->textController(), c);
  SpecialTextField::Options so;
  so.hasMulLength = controller_->maxLines() > 1;
  so.onKeyEvent = [this](QKeyEvent* e) { handlerOnKeyEvent(e); };
  special_ = new SpecialTextField(field_, so, box_);
  row->addWidget(special_, 15);

  const double stepValue = options_.stepNumber.value_or(0);
  if (options_.onMoreTap && !(BlindMode::on() && stepValue > 0)) {
    auto* icon = new PaintedIcon(PaintedIcon::Kind::chevronRight, 24);
    const QString label =
        options_.onMoreTapLabel.isEmpty() ? QStringLiteral("下拉选择") : options_.onMoreTapLabel;
    more_ = new SemanticsInkWell(icon, label, QString(), true, box_);
    more_->setPadding(QMargins(0, 10, 0, 10));
    more_->setOnTap([this] {
      if (field_) field_->editor()->clearFocus();
      if (options_.onMoreTap) options_.onMoreTap();
    });
    row->addWidget(more_, 2);
  }

  connect(field_, &TextField::edited, this, [this](const QString& t) {
    if (options_.onChanged) options_.onChanged(t);
  });
  connect(field_, &TextField::submitted, this, [this](const QString& t) {
    if (options_.onSearch) options_.onSearch(t);
  });
  connect(field_, &TextField::focusChanged,
          findChild<QObject*>(QStringLiteral("textFieldItemFocusGuard"), Qt::FindDirectChildrenOnly),
          [this](bool focused) { onFocusChanged(focused); });

  QLabel* unit = Spoken::partLabel(nullptr, 14);
  unit->setObjectName(QString::fromLatin1(kFieldUnitName));
  field_->addTrailing(unit);
  showFieldUnit(this, *controller_, field_);

  if (FocusNode* node = controller_->focusNode()) node->attach(field_->editor());
  field_->setHint(controller_->isSecret() ? QString() : controller_->hintText());
  followControllerEnabled(*controller_, field_, box_);
  refreshTitle();
  if (controller_->showAfterForcus()) Toast::focus(field_->editor(), false, 600);
}

void TextFieldItem::buildReadOnly() {
  static_cast<RowBox*>(box_)->readOnly = true;
  auto* inner = new QWidget();
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(16);
  roTitle_ = rowLabel(inner, Qt::AlignLeft);
  roValue_ = rowLabel(inner, Qt::AlignRight);
  roValue_->setWordWrap(false);
  row->addWidget(roTitle_, 5);
  row->addWidget(roValue_, 5);
  readOnly_ = new MergeSemanticsLayout(inner, box_);
  readOnly_->setFocusPolicy(Qt::StrongFocus);
  auto* lay = new QVBoxLayout(box_);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(readOnly_);
  refreshReadOnly();
}

QString TextFieldItem::readOnlyValue() const {
  if (!controller_) return QStringLiteral("未填写");
  const QString t = controller_->getText();
  return t.isEmpty() ? QStringLiteral("未填写") : t + controller_->endSuffix();
}

void TextFieldItem::refreshReadOnly() {
  if (!readOnly_) return;
  roTitle_->setText(controller_ ? controller_->title() : QString());
  roValue_->setText(readOnlyValue());
  readOnly_->refresh();
}

void TextFieldItem::refreshTitle() {
  if (!field_ || !controller_) return;
  const QString title = controller_->title();
  // Unfocused with a value, the title stands in front of it; otherwise it is the label.
  if (!focused_ && !controller_->getText().isEmpty()) {
    field_->setLabel(title);
    field_->setPrefix(title);
  } else {
    field_->setPrefix(QString());
    field_->setLabel(title);
  }
  const QString hint = controller_->isSecret() ? QString() : controller_->hintText();
  if (field_->hint() != hint) field_->setHint(hint);
}

void TextFieldItem::updateText(const QString& text) {
  if (!controller_) return;
  controller_->setText(text);
  refreshTitle();
  refreshReadOnly();
}

void TextFieldItem::onFocusChanged(bool focused) {
  if (!controller_ || !Navigator::onTop(this) || options_.selectCount) return;
  if (focused) {
    if (options_.onFocus) options_.onFocus();
    KeyboardVisibilityManager::instance().setFocusNode(field_->editor());
    if (TextEditingController* tc = controller_->textController()) {
      if (options_.focusSelectAll) tc->selectAll();
      else tc->moveCaretToEnd();
    }
    if (numericAtStart_ && controller_->doubleValue() < 0.001) controller_->clear();
  } else if (options_.autoNumberZero && numericAtStart_ && controller_->doubleValue() < 0.001) {
    controller_->setText(QStringLiteral("0"));
  }
  focused_ = focused;
  refreshTitle();
}

void TextFieldItem::handlerOnKeyEvent(QKeyEvent* e) {
  if (!e || e->type() != QEvent::KeyRelease) return;
  if (e->key() == Qt::Key_Down) step(true);
  else if (e->key() == Qt::Key_Up) step(false);
}

void TextFieldItem::step(bool down) {
  const double stepValue = options_.stepNumber.value_or(0);
  if (!controller_ || stepValue <= 0 || !controller_->enabled()) return;
  const double maxV = options_.stepMaxNumber.value_or(0);
  const double minV = options_.stepMinNumber.value_or(0);
  const bool bounded = maxV > 0 || minV > 0;
  // A maximum below the minimum (a caller's slip) leaves only the minimum.
  const auto clampTo = [&](double v, double lo, double hi) {
    if (!bounded) return v;
    if (hi >= lo && v > hi) v = hi;
    return v < lo ? lo : v;
  };
  QString text;
  if (std::fmod(stepValue, 1.0) != 0.0) {
    const double v = clampTo(controller_->doubleValue() + (down ? stepValue : -stepValue), minV, maxV);
    text = doubleEx::toStr(v);
  } else {
    const double current = std::trunc(controller_->doubleValue());
    const double v = clampTo(current + (down ? std::trunc(stepValue) : -std::trunc(stepValue)),
                             std::trunc(minV), std::trunc(maxV));
    text = QString::number(static_cast<qint64>(v));
  }
  controller_->setText(text);
  if (options_.onChanged) options_.onChanged(text);
}

void TextFieldItem::onBleInput(qint64 type, const QString& text) {
  if (!field_ || !controller_ || !field_->hasEditorFocus() || !controller_->enabled()) return;
  switch (type) {
    case BleInputEvent::kBackspace:
      controller_->deleteLast();
      break;
    case BleInputEvent::kEnter:
      if (options_.onSearch) {
        options_.onSearch(controller_->getText());
      } else if (controller_->maxLines() < 2) {
        field_->focusNext();
      } else {
        controller_->setText(controller_->getText() + QLatin1Char('\n'));
      }
      break;
    default: {
      const int maxLen = controller_->maxLength();
      if (maxLen > 0 && controller_->getText().size() >= maxLen) return;
      controller_->setText(controller_->getText() + text);
      break;
    }
  }
}

}  // namespace tallora
