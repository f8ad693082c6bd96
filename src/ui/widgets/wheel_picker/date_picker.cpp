#include "ui/widgets/wheel_picker/date_picker.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/wheel_picker/date_picker_model.h"
#include "ui/widgets/wheel_picker/i18n_model.h"

namespace tallora {
namespace {

constexpr quint32 kBarrier = 0x8A000000;
constexpr quint32 kFocusBorder = 0xFF03A9F4;
constexpr int kSettleMs = 100;
constexpr int kSettleGuardMs = 50;
constexpr int kTurnMs = 200;
constexpr int kFocusFadeMs = 200;
constexpr int kSlideMs = 250;

// The light-blue frame of the focused wheel or button, faded in and out.
void paintFocusBorder(QPainter& p, const QRect& r, qreal fade) {
  if (fade <= 0) return;
  QColor c = argb(kFocusBorder);
  c.setAlphaF(fade);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 4, 4);
}

QVariantAnimation* fadeAnimation(QWidget* owner, qreal* value) {
  auto* a = new QVariantAnimation(owner);
  a->setDuration(kFocusFadeMs);
  a->setEasingCurve(QEasingCurve::InOutQuad);
  QObject::connect(a, &QVariantAnimation::valueChanged, owner, [owner, value](const QVariant& v) {
    *value = v.toReal();
    owner->update();
  });
  return a;
}

void runFade(QVariantAnimation* a, qreal from, bool in) {
  a->stop();
  a->setStartValue(from);
  a->setEndValue(in ? 1.0 : 0.0);
  a->start();
}

// A plain text button of the title bar, 60 high, with the focus frame.
class SheetButton : public QAbstractButton {
 public:
  explicit SheetButton(const QString& text, QWidget* parent = nullptr) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(60);
    setMinimumWidth(88);
    fade_ = fadeAnimation(this, &focusFade_);
  }
  void setLook(const QColor& c, qreal size) {
    color_ = c;
    QFont f = font();
    f.setPixelSize(qRound(size));
    setFont(f);
    update();
  }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, text());
    paintFocusBorder(p, rect(), focusFade_);
  }
  void focusInEvent(QFocusEvent* e) override {
    QAbstractButton::focusInEvent(e);
    runFade(fade_, focusFade_, true);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QAbstractButton::focusOutEvent(e);
    runFade(fade_, focusFade_, false);
  }

 private:
  QColor color_;
  qreal focusFade_ = 0;
  QVariantAnimation* fade_ = nullptr;
};

// What the screen reader hears of a wheel: no label, the selected row as its value and text.
class PickerWheelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit PickerWheelAccessible(PickerWheel* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
  PickerWheel* wheel() const { return static_cast<PickerWheel*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return wheel()->rowText();
    if (t == QAccessible::Name) return QString();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Read-only text: the selected row.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString t = wheel()->rowText();
    if (end < 0 || end > t.size()) end = static_cast<int>(t.size());
    return t.mid(start, qMax(0, end - start));
  }
  int characterCount() const override { return static_cast<int>(wheel()->rowText().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }
};

QAccessibleInterface* wheelAccessibleFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("tallora::PickerWheel"))
    if (auto* w = qobject_cast<PickerWheel*>(object)) return new PickerWheelAccessible(w);
  return nullptr;
}

void installWheelAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(wheelAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

// --- look and layout ---

DatePickerTheme DatePickerTheme::current(int mediaHeight) {
  DatePickerTheme t;
  const bool dark = ThemeUtils::isDark();
  t.cancelColor = dark ? QColor(Qt::white) : argb(0x8A000000);
  t.doneColor = argb(0xFF2196F3);
  t.rowColor = dark ? QColor(Qt::white) : argb(0xFF000046);
  t.sheetColor = ThemeExtension::dialogBackgroundColor();
  t.titleBarColor = dark ? argb(0xFF324465) : t.sheetColor;
  t.wheelAreaHeight = qRound(mediaHeight * 0.3);
  return t;
}

QSize BottomPickerLayout::constraintsForChild(const QSize& available) const {
  const int titleBar = showsTitleBar ? 60 : 0;
  return QSize(available.width(), qMin(available.height(), wheelAreaHeight + titleBar + bottomInset));
}

QRect BottomPickerLayout::geometryFor(const QSize& available) const {
  const QSize child = constraintsForChild(available);
  const int y = available.height() - qRound(child.height() * slideFraction);
  return QRect(QPoint(0, y), child);
}

// --- one wheel ---

PickerWheel::PickerWheel(int column, QWidget* parent) : QWidget(parent), column_(column) {
  installWheelAccessible();
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(QStringLiteral("column_%1").arg(column));
  turn_ = new QVariantAnimation(this);
  turn_->setDuration(kTurnMs);
  turn_->setEasingCurve(QEasingCurve::OutCubic);
  connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    offset_ = v.toReal();
    update();
  });
  fade_ = fadeAnimation(this, &focusFade_);
}

void PickerWheel::setLook(const QColor& sheet, const QColor& text, qreal textSize, int rowHeight) {
  sheet_ = sheet;
  text_ = text;
  textSize_ = textSize;
  rowHeight_ = rowHeight;
  update();
}

void PickerWheel::setRows(const QStringList& rows, int row) {
  turn_->stop();
  offset_ = 0;
  rows_ = rows;
  row_ = rows_.isEmpty() ? 0 : qBound(0, row, static_cast<int>(rows_.size()) - 1);
  update();
  QAccessibleValueChangeEvent ev(this, rowText());
  QAccessible::updateAccessibility(&ev);
}

void PickerWheel::select(int row) {
  if (row == row_) return;
  row_ = row;
  update();
  QAccessibleValueChangeEvent ev(this, rowText());
  QAccessible::updateAccessibility(&ev);
  Q_EMIT rowChanged(row);
}

void PickerWheel::turnTo(int row) {
  if (rows_.isEmpty()) return;
  row = qBound(0, row, static_cast<int>(rows_.size()) - 1);
  if (row == row_) return;
  const qreal from = offset_ + (row_ - row);
  select(row);
  turn_->stop();
  turn_->setStartValue(from);
  turn_->setEndValue(0.0);
  turn_->start();
  Q_EMIT scrollEnded(row);
}

void PickerWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), sheet_);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal centre = height() / 2.0;
  // The magnifier: the selected row between two thin lines, drawn a little larger.
  QColor line = text_;
  line.setAlphaF(0.15);
  p.setPen(QPen(line, 1));
  p.drawLine(QPointF(8, centre - rowHeight_ / 2.0), QPointF(width() - 8, centre - rowHeight_ / 2.0));
  p.drawLine(QPointF(8, centre + rowHeight_ / 2.0), QPointF(width() - 8, centre + rowHeight_ / 2.0));
  const int reach = height() / rowHeight_ / 2 + 2;
  for (int i = row_ - reach; i <= row_ + reach; ++i) {
    if (i < 0 || i >= rows_.size()) continue;
    const qreal d = i - row_ - offset_;
    const qreal y = centre + d * rowHeight_;
    if (y < -rowHeight_ || y > height() + rowHeight_) continue;
    const qreal near = qMax<qreal>(0.0, 1.0 - std::abs(d));
    QFont f = font();
    f.setPixelSize(qRound(textSize_ * (1.0 + 0.12 * near)));
    p.setFont(f);
    QColor c = text_;
    c.setAlphaF(qBound<qreal>(0.2, 1.0 - std::abs(d) * 0.3, 1.0));
    p.setPen(c);
    p.drawText(QRectF(0, y - rowHeight_ / 2.0, width(), rowHeight_), Qt::AlignCenter, rows_.at(i));
  }
  paintFocusBorder(p, rect(), focusFade_);
}

void PickerWheel::wheelEvent(QWheelEvent* e) {
  wheelAngle_ += e->angleDelta().y();
  int steps = 0;
  while (wheelAngle_ >= 120) {
    wheelAngle_ -= 120;
    --steps;
  }
  while (wheelAngle_ <= -120) {
    wheelAngle_ += 120;
    ++steps;
  }
  if (steps != 0) turnTo(row_ + steps);
  e->accept();
}

void PickerWheel::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  turn_->stop();
  dragging_ = true;
  dragStartY_ = e->position().y();
  dragStartRow_ = row_;
  offset_ = 0;
  e->accept();
}

void PickerWheel::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || rows_.isEmpty()) return;
  const qreal moved = (dragStartY_ - e->position().y()) / rowHeight_;
  const int top = static_cast<int>(rows_.size()) - 1;
  const qreal target = qBound<qreal>(0.0, dragStartRow_ + moved, top);
  const int row = qRound(target);
  select(row);
  offset_ = target - row;
  update();
}

void PickerWheel::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_) return;
  dragging_ = false;
  turn_->stop();
  turn_->setStartValue(offset_);
  turn_->setEndValue(0.0);
  turn_->start();
  if (row_ != dragStartRow_) Q_EMIT scrollEnded(row_);
  e->accept();
}

void PickerWheel::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  fadeFocus(true);
}

void PickerWheel::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  fadeFocus(false);
}

void PickerWheel::fadeFocus(bool in) { runFade(fade_, focusFade_, in); }

// --- the sheet ---

DatePickerComponent::DatePickerComponent(std::shared_ptr<DatePickerModel> model,
                                         Callback changeCallback, Callback confirmCallback,
                                         QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      changeCallback_(std::move(changeCallback)),
      confirmCallback_(std::move(confirmCallback)) {
  ElasticDialogRoute::markBackdrop(this);
  for (int c = 0; c < DatePickerModel::kColumns; ++c) settledRows_ << model_->currentIndex(c);

  sheet_ = new QWidget(this);
  sheet_->setAutoFillBackground(true);
  auto* col = new QVBoxLayout(sheet_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  titleBar_ = new QWidget(sheet_);
  titleBar_->setAutoFillBackground(true);
  titleBar_->setFixedHeight(60);
  auto* bar = new QHBoxLayout(titleBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  const I18nEntry& texts = i18nObjInLocale();
  cancel_ = new SheetButton(texts.cancel, titleBar_);
  done_ = new SheetButton(texts.done, titleBar_);
  bar->addWidget(cancel_);
  bar->addStretch(1);
  bar->addWidget(done_);
  col->addWidget(titleBar_);

  auto* wheelRow = new QWidget(sheet_);
  auto* row = new QHBoxLayout(wheelRow);
  row->setDirection(QBoxLayout::LeftToRight);  // whatever the text direction
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(4);
  const QList<int> shown = model_->getColumnShowState();
  const QList<int> proportions = model_->layoutProportions();
  int previousShown = -1;
  for (int c = 0; c < DatePickerModel::kColumns; ++c) {
    auto* wheel = new PickerWheel(c, wheelRow);
    wheels_ << wheel;
    if (!shown.value(c)) {
      wheel->hide();
      continue;
    }
    if (previousShown == 3 || previousShown == 4) {
      auto* sep = new QLabel(QStringLiteral(":"), wheelRow);
      sep->setAlignment(Qt::AlignCenter);
      sep->setAccessibleName(QString());
      separators_ << sep;
      row->addWidget(sep);
    }
    row->addWidget(wheel, proportions.value(c, 1));
    previousShown = c;
    connect(wheel, &PickerWheel::rowChanged, this, [this, c](int r) { model_->setIndex(c, r); });
    connect(wheel, &PickerWheel::scrollEnded, this, [this, c](int r) { wheelRested(c, r); });
    wheel->installEventFilter(this);
  }
  col->addWidget(wheelRow, 1);

  cancel_->installEventFilter(this);
  done_->installEventFilter(this);
  connect(cancel_, &QAbstractButton::clicked, this, &DatePickerComponent::cancel);
  connect(done_, &QAbstractButton::clicked, this, &DatePickerComponent::confirm);
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &DatePickerComponent::applyTheme);

  refreshScrollOffset();
  applyTheme();

  slide_ = new QVariantAnimation(this);
  slide_->setDuration(kSlideMs);
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    slideFraction_ = v.toReal();
    placeSheet();
  });
}

DatePickerComponent::~DatePickerComponent() {
  if (settleTimer_) TimerSource::instance().cancel(*settleTimer_);
  if (guardTimer_) TimerSource::instance().cancel(*guardTimer_);
}

QList<int> DatePickerComponent::shownColumns() const {
  QList<int> out;
  const QList<int> shown = model_->getColumnShowState();
  for (int c = 0; c < shown.size(); ++c)
    if (shown.at(c)) out << c;
  return out;
}

void DatePickerComponent::applyTheme() {
  const DatePickerTheme t = DatePickerTheme::current(height() > 0 ? height() : 600);
  QPalette sp = sheet_->palette();
  sp.setColor(QPalette::Window, t.sheetColor);
  sheet_->setPalette(sp);
  QPalette tp = titleBar_->palette();
  tp.setColor(QPalette::Window, t.titleBarColor);
  titleBar_->setPalette(tp);
  static_cast<SheetButton*>(cancel_)->setLook(t.cancelColor, t.buttonTextSize);
  static_cast<SheetButton*>(done_)->setLook(t.doneColor, t.buttonTextSize);
  for (PickerWheel* w : wheels_) {
    w->setLook(t.sheetColor, t.rowColor, t.rowTextSize, t.rowHeight);
    w->setFixedHeight(t.wheelAreaHeight);
  }
  for (QWidget* s : separators_) {
    QFont f = s->font();
    f.setPixelSize(qRound(t.rowTextSize));
    s->setFont(f);
    QPalette p = s->palette();
    p.setColor(QPalette::WindowText, t.rowColor);
    s->setPalette(p);
  }
  placeSheet();
}

void DatePickerComponent::placeSheet() {
  const DatePickerTheme t = DatePickerTheme::current(height());
  BottomPickerLayout layout{.slideFraction = slideFraction_,
                            .showsTitleBar = true,
                            .wheelAreaHeight = t.wheelAreaHeight,
                            .bottomInset = 0};
  sheet_->setGeometry(layout.geometryFor(size()));
}

void DatePickerComponent::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  applyTheme();
}

void DatePickerComponent::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (slide_->state() == QAbstractAnimation::Stopped && slideFraction_ < 1.0) slide_->start();
  const QList<int> shown = shownColumns();
  if (!shown.isEmpty()) Toast::focus(wheels_.at(shown.first()), true, 0);
}

void DatePickerComponent::refreshScrollOffset() {
  for (int c = 0; c < wheels_.size(); ++c) {
    wheels_.at(c)->setRows(model_->list.value(c), model_->currentIndex(c));
    settledRows_[c] = model_->currentIndex(c);
  }
}

void DatePickerComponent::_notifyDateChanged() {
  if (changeCallback_) changeCallback_(model_->finalTime());
}

void DatePickerComponent::wheelRested(int column, int row) {
  if (isSettling_ || closed_) return;
  TimerSource& timers = TimerSource::instance();
  if (settleTimer_) timers.cancel(*settleTimer_);
  QPointer<DatePickerComponent> self(this);
  settleTimer_ = timers.start(kSettleMs, false, [self, column, row] {
    if (!self) return;
    self->settleTimer_.reset();
    self->settle(column, row);
  });
}

void DatePickerComponent::settle(int column, int row) {
  if (closed_ || isSettling_) return;
  if (settledRows_.value(column) == row) return;
  isSettling_ = true;
  settledRows_[column] = row;
  refreshScrollOffset();
  _notifyDateChanged();
  QPointer<DatePickerComponent> self(this);
  guardTimer_ = TimerSource::instance().start(kSettleGuardMs, false, [self] {
    if (!self) return;
    self->guardTimer_.reset();
    self->isSettling_ = false;
  });
}

bool DatePickerComponent::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (handleKey(obj, k->key())) {
      k->accept();
      return true;
    }
  }
  return QWidget::eventFilter(obj, ev);
}

bool DatePickerComponent::handleKey(QObject* target, int key) {
  const QList<int> shown = shownColumns();
  if (shown.isEmpty()) return false;
  const bool forward = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Right;
  const bool activate = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  auto focus = [](QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    return true;
  };
  if (target == cancel_) {
    if (forward) return focus(done_);
    if (key == Qt::Key_Left) return focus(wheels_.at(shown.last()));
    if (activate) {
      cancel();
      return true;
    }
    return false;
  }
  if (target == done_) {
    if (forward) return focus(wheels_.at(shown.first()));
    if (key == Qt::Key_Left) return focus(cancel_);
    if (activate) {
      confirm();
      return true;
    }
    return false;
  }
  auto* wheel = qobject_cast<PickerWheel*>(target);
  if (!wheel) return false;
  const int c = wheel->column();
  const auto at = shown.indexOf(c);
  const int current = model_->currentIndex(c);
  switch (key) {
    case Qt::Key_Up:
      if (current > 0) wheel->turnTo(current - 1);
      return true;
    case Qt::Key_Down:
      if (current < wheel->rows().size() - 1) wheel->turnTo(current + 1);
      return true;
    case Qt::Key_Left:
      return focus(at > 0 ? static_cast<QWidget*>(wheels_.at(shown.at(at - 1))) : cancel_);
    default:
      if (forward)
        return focus(at + 1 < shown.size() ? static_cast<QWidget*>(wheels_.at(shown.at(at + 1))) : cancel_);
      return false;
  }
}

void DatePickerComponent::confirm() {
  if (closed_) return;
  closed_ = true;
  const QDateTime value = model_->finalTime();
  const auto onConfirm = confirmCallback_;
  closeDialogOf(this, QVariant(value));
  if (onConfirm) onConfirm(value);
}

void DatePickerComponent::cancel() {
  if (closed_) return;
  closed_ = true;
  closeDialogOf(this);
}

// --- opening ---

ElasticDialogRoute* DatePicker::open(QWidget* context, std::shared_ptr<DatePickerModel> model,
                                     DatePickerComponent::Callback changeCallback,
                                     DatePickerComponent::Callback confirmCallback) {
  auto* sheet = new DatePickerComponent(std::move(model), std::move(changeCallback),
                                        std::move(confirmCallback));
  return showElasticDialog(sheet, context, false, QVariant(), {}, argb(kBarrier));
}

QCoro::Task<std::optional<QDateTime>> DatePicker::showActionPicker(
    QWidget* context, int action, QDateTime currentTime, std::optional<QDateTime> maxTime,
    std::optional<QDateTime> minTime, DatePickerComponent::Callback changeCallback,
    DatePickerComponent::Callback confirmCallback) {
  auto model = std::make_shared<DatePickerModel>(action, currentTime, maxTime, minTime);
  QPointer<ElasticDialogRoute> route =
      open(context, std::move(model), std::move(changeCallback), std::move(confirmCallback));
  if (!route) co_return std::nullopt;
  auto closing = route->result();
  const QVariant v = co_await closing;
  if (v.metaType() != QMetaType::fromType<QDateTime>()) co_return std::nullopt;
  co_return v.toDateTime();
}

}  // namespace tallora
