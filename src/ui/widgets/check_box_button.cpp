/*
 * Draws a row of title, subtitle, value text and switch, and presents it to the screen reader as a
 * single check box. value_ is the one source of the state: refresh copies it to the switch, the
 * button's checked flag and the spoken texts. Clicks and accessible actions both end in runToggle,
 * a coroutine that may wait for up to two answers before it changes value_ and reports it.
 * setValue, updateState and the text setters go straight to refresh, without questions and without
 * calling onChanged_.
 */
#include "ui/widgets/check_box_button.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "core/utils/device_utils.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

// The switch of the row: drawn only, never focused, not read by the screen reader.
class SwitchTrack : public QWidget {
 public:
  explicit SwitchTrack(QWidget* parent) : QWidget(parent) {
    setFixedSize(40, 22);
    Spoken::hide(this);
    // Clicks on the drawing fall through to the row, which handles them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  bool on = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The knob sits inside the track, a little in from its ends, so that it reads as one
    // control on any background.
    const QRectF r = QRectF(rect()).adjusted(1, 2, -1, -2);
    QPainterPath track;
    track.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(track, on ? ThemeUtils::getButtonThemeColor() : argb(0x8A000000));
    constexpr qreal inset = 2;
    const qreal d = r.height() - 2 * inset;
    // With the fixed size of 40 by 22 the track spans 1 to 39 across and is 18 high, so the knob
    // is 14 wide. Its left edge is at 39 - 2 - 14 = 23 when on and at 1 + 2 = 3 when off.
    const QRectF knob(on ? r.right() - inset - d : r.left() + inset, r.top() + inset, d, d);
    p.setPen(QPen(argb(0x33000000), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
  }
};

namespace {

// The row as the screen reader meets it: one check box carrying the row's name and state.
// The labels and the switch inside only draw it, so they are not offered as children.
class CheckBoxRowAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxRowAccessible(CheckBoxButton* row) : QAccessibleWidget(row, QAccessible::CheckBox) {}

  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = row()->value();
    if (!row()->isEnabledRow()) s.readOnly = true;
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // Offered only where it has an effect; on a disabled row runToggle returns at once, even if
    // the action is called by name.
    if (row()->isEnabledRow()) names.prepend(toggleAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name == toggleAction() || name == pressAction()) row()->toggle();
    else QAccessibleWidget::doAction(name);
  }

 private:
  CheckBoxButton* row() const { return static_cast<CheckBoxButton*>(widget()); }
};

// Qt asks with the class names of an object from the most derived upwards. Null for other names
// lets it go on to other factories, and the name must include the namespace to match.
QAccessibleInterface* checkBoxRowFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tallora::CheckBoxButton") && object && object->isWidgetType())
    return new CheckBoxRowAccessible(static_cast<CheckBoxButton*>(object));
  return nullptr;
}

void installAccessibleFactory() {
  // The static initialiser runs once per process, with the first row built.
  static const bool installed = [] {
    QAccessible::installFactory(checkBoxRowFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

CheckBoxButton::CheckBoxButton(const QString& title, bool value, std::function<void(bool)> onChanged,
                               Options options, QWidget* parent)
    : TapButton(parent),
      title_(title),
      value_(value),
      configured_(value),
      onChanged_(std::move(onChanged)),
      options_(std::move(options)) {
  installAccessibleFactory();
  setCheckable(true);
  setEnterActivates(false);
  setMinimumHeight(50);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 16, 4);  // margin and padding of 8 by 2
  auto* left = new QWidget(this);
  left->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* ll = new QVBoxLayout(left);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(2);
  // The title (and the subtitle under it) centred in the row's height, beside the switch.
  ll->addStretch(1);
  titleLabel_ = Spoken::partLabel(left, 14);
  titleLabel_->setText(title_);
  ll->addWidget(titleLabel_);
  subLabel_ = Spoken::partLabel(left, 12);
  subLabel_->setText(options_.subTitle);
  subLabel_->setVisible(!options_.subTitle.isEmpty());
  ll->addWidget(subLabel_);
  ll->addStretch(1);
  row->addWidget(left, 7);

  auto* right = new QWidget(this);
  right->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* rl = new QHBoxLayout(right);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addStretch(1);
  valueLabel_ = Spoken::partLabel(right, 14);
  if (options_.enable) {
    // switch_ stays null in a disabled row, so any use of it has to sit behind the same test of
    // enable.
    switch_ = new SwitchTrack(right);
    rl->addWidget(switch_);
  }
  rl->addWidget(valueLabel_);
  row->addWidget(right, 3);
  // The one path from Space or a tap to the change; nextCheckState has left the state alone by
  // then.
  connect(this, &QAbstractButton::clicked, this, [this] { toggle(); });
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] { refresh(); });
  refresh();
}

QString CheckBoxButton::stateWords(int wordType, bool checked) {
  switch (wordType) {
    case 1: return checked ? QStringLiteral("已选中") : QStringLiteral("未选中");
    case 2: return checked ? QStringLiteral("已启用") : QStringLiteral("未启用");
    default: return checked ? QStringLiteral("已开启") : QStringLiteral("已关闭");
  }
}

QString CheckBoxButton::readOnlyText() const {
  return !options_.valueText.isEmpty() ? options_.valueText : stateWords(options_.wordType, value_);
}

namespace {
// A value text that only says the switch's state ("开启"/"关闭"): shown, but not spoken, since
// the reader says the state of the switch itself.
bool restatesTheState(const QString& valueText) {
  // The whole text has to match. "开启" is left out of the speech, while a longer text that merely
  // contains it is still spoken.
  static const QStringList words{QStringLiteral("开启"), QStringLiteral("关闭"), QStringLiteral("已开启"),
                                 QStringLiteral("已关闭"), QStringLiteral("已启用"), QStringLiteral("未启用")};
  return words.contains(valueText);
}
}  // namespace

// For example, title "提醒", subtitle "每天" and value text "开启" give "提醒，每天".
QString CheckBoxButton::spokenName() const {
  QStringList parts{title_};
  if (!options_.subTitle.isEmpty()) parts << options_.subTitle;
  if (!options_.valueText.isEmpty() && !restatesTheState(options_.valueText)) parts << options_.valueText;
  return parts.join(QStringLiteral("，"));
}

// Each part brings its own separator, so the text ends in a comma. With speakState and the row on,
// title "提醒" and subtitle "每天" give "已选中，提醒,每天,".
QString CheckBoxButton::spokenTooltip() const {
  QString t;
  if (options_.speakState) t += value_ ? QStringLiteral("已选中，") : QStringLiteral("未选中，");
  t += title_ + QLatin1Char(',');
  if (!options_.subTitle.isEmpty()) t += options_.subTitle + QLatin1Char(',');
  if (!options_.valueText.isEmpty() && !restatesTheState(options_.valueText)) t += options_.valueText + QLatin1Char(',');
  return t;
}

// Has to run after each change of value_ or of the texts, as the labels, switch and spoken name
// hold copies. It works from the members alone, so repeating it does no harm.
void CheckBoxButton::refresh() {
  const QColor text = ThemeProvider::instance().current().bodyText.color;
  for (QLabel* l : {titleLabel_, subLabel_, valueLabel_}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
  }
  const bool end = options_.alignEnd && Device::isTablet(window()->size());
  const Qt::Alignment side = (end ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  titleLabel_->setAlignment(side);
  subLabel_->setAlignment(side);
  // setChecked does not emit clicked, so this cannot lead back into toggle().
  setChecked(value_);
  if (options_.enable) {
    switch_->on = value_;
    switch_->update();
    valueLabel_->setText(options_.valueText);
    Spoken::set(this, spokenName(), spokenTooltip());
  } else {
    valueLabel_->setText(readOnlyText());
    // The value shown becomes part of the name here. Title "提醒" with wordType 1, off and without a
    // value text, is spoken as "提醒，未选中".
    Spoken::set(this, title_ + QStringLiteral("，") + readOnlyText());
  }
  update();
}

// Example: a row built with false and then switched on by hand stays on after setValue(false). A
// later setValue(true) records the new configuration, and the next setValue(false) switches it
// off.
void CheckBoxButton::setValue(bool value) {
  // Only a changed configuration replaces the state: a check made by hand survives a
  // rebuild with the same configured value.
  if (value == configured_) return;
  configured_ = value;
  value_ = value;
  refresh();
}

void CheckBoxButton::setSubTitle(const QString& subTitle) {
  if (subTitle == options_.subTitle) return;
  options_.subTitle = subTitle;
  subLabel_->setText(subTitle);
  // An empty subtitle is hidden, so that the title alone is centred in the row.
  subLabel_->setVisible(!subTitle.isEmpty());
  refresh();
}

void CheckBoxButton::setValueText(const QString& valueText) {
  if (valueText == options_.valueText) return;
  options_.valueText = valueText;
  refresh();
}

// configured_ is left as it was, so a later setValue with the old configured value does not undo
// this.
void CheckBoxButton::updateState() {
  value_ = true;
  refresh();
}

// Qt calls this for a click before it emits clicked, and the default would flip the checked flag
// before the user has answered.
void CheckBoxButton::nextCheckState() {
  // The state changes only through toggle(), which may ask first.
}

// The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
void CheckBoxButton::toggle() { runToggle(); }

QCoro::Task<void> CheckBoxButton::runToggle() {
  // busy_ makes a second tap do nothing while a question is still open.
  if (!options_.enable || busy_) co_return;
  busy_ = true;
  // The row can be destroyed while an answer is awaited. After each wait this pointer is tested
  // before a member is touched.
  QPointer<CheckBoxButton> self(this);
  // The questions are asked about this value, and the result is its opposite.
  const bool current = value_;
  if (options_.beforeChange) {
    auto asking = options_.beforeChange(current);
    const bool go = co_await asking;
    if (!self) co_return;
    if (!go) {
      // Each refusal has to clear the flag, or the row would ignore later taps.
      busy_ = false;
      co_return;
    }
  }
  if (!options_.confirmText.isEmpty()) {
    ConfirmDialog::Options o;
    o.content = options_.confirmText;
    o.title = QStringLiteral("温馨提示");
    auto confirming = ConfirmDialog::ask(this, std::move(o));
    const bool ok = co_await confirming;
    if (!self) co_return;
    if (!ok) {
      busy_ = false;
      co_return;
    }
  }
  // The flag is cleared and the new value shown before the callback, so onChanged_ finds the row
  // up to date and may toggle it again.
  busy_ = false;
  value_ = !current;
  refresh();
  if (onChanged_) onChanged_(value_);
}

void CheckBoxButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The frame follows the outer margin of 8 by 2. The extra 0.3 is half the pen's width of 0.6,
  // which keeps the whole line inside that margin.
  const QRectF box = QRectF(rect()).adjusted(8.3, 2.3, -8.3, -2.3);
  if (hasFocus()) p.fillRect(box, ThemeExtension::selectItemColor());
  p.setPen(QPen(ThemeExtension::dividerColor(), 0.6));
  p.drawRect(box);
}

}  // namespace tallora
