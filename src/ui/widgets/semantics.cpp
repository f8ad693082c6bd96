/*
 * Wraps child widgets so that the wrapper carries one spoken label, set through Spoken.
 * SemanticsInkWell takes the mouse clicks in place of its child, derives its size from the child
 * plus padding and paints a rounded highlight; SemanticsIcon configures it as a round button.
 * SemanticsImage and MergeSemanticsLayout hold their child in a layout instead, the first with a
 * fixed text and the second with a text gathered from the labels below it.
 */
#include "ui/widgets/semantics.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

// Passes the child's layout requests on as a change of the well's own size; also when the
// child shows: a change made while the well was not shown yet never reached the layout.
class ChildSizeFollower : public QObject {
 public:
  // The well is also the QObject parent, so the filter is deleted with it and needs no other
  // owner.
  explicit ChildSizeFollower(QWidget* well) : QObject(well), well_(well) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) well_->updateGeometry();
    // The event is only observed; returning true would keep the child from handling its own layout
    // and show events.
    return false;
  }

 private:
  QWidget* well_;
};

}  // namespace

SemanticsInkWell::SemanticsInkWell(QWidget* child, const QString& label, const QString& tooltip,
                                   bool button, QWidget* parent)
    : TapButton(parent), child_(child), button_(button) {
  if (child_) {
    // setParent hides the child, hence the show() below. With the mouse attribute set, clicks over
    // the child land on this button, so a control inside the child gets none.
    child_->setParent(this);
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    child_->show();
    // The well places its child itself (no layout): a change of the child's size (a second
    // line shown, a longer text) must still reach the layout the well sits in.
    child_->installEventFilter(new ChildSizeFollower(this));
  }
  Spoken::set(this, label, tooltip);
  // onTap_ is read at click time, so setOnTap can replace the action without reconnecting, and an
  // empty one makes a click do nothing.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

void SemanticsInkWell::setLabel(const QString& label) { Spoken::setLabel(this, label); }
void SemanticsInkWell::setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
void SemanticsInkWell::setFocusColor(const QColor& c) { focusColor_ = c; update(); }
void SemanticsInkWell::setRadius(qreal r) { radius_ = r; update(); }

void SemanticsInkWell::setPadding(const QMargins& m) {
  padding_ = m;
  updateGeometry();
  // New padding need not change the well's size, so no resize event may come and the child is
  // placed here. The null is accepted because resizeEvent ignores its argument; an override that
  // reads it would break this call.
  resizeEvent(nullptr);
}

QSize SemanticsInkWell::sizeHint() const {
  // The child's explicit minimum counts too: a hint of 40 × 20 with a minimum of 48 × 10 gives 48
  // × 20, and 8 of padding on each side makes 64 × 36.
  const QSize c = child_ ? child_->sizeHint().expandedTo(child_->minimumSize()) : QSize();
  return c.grownBy(padding_);
}

QSize SemanticsInkWell::minimumSizeHint() const { return sizeHint(); }

void SemanticsInkWell::resizeEvent(QResizeEvent*) {
  if (child_) child_->setGeometry(rect().marginsRemoved(padding_));
}

void SemanticsInkWell::paintEvent(QPaintEvent*) {
  if (!(hasFocus() || isHovered() || isDown())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = focusColor_.isValid() ? focusColor_ : ThemeExtension::selectItemColor();
  // Hover or press without focus shows at half strength: an alpha of 0.8 becomes 0.4.
  if (!hasFocus()) c.setAlphaF(c.alphaF() * 0.5);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), radius_, radius_);
  p.fillPath(path, c);
}

SemanticsIcon::SemanticsIcon(QWidget* child, std::function<void()> onPressed, const QString& label,
                             QMargins padding, QWidget* parent)
    : SemanticsInkWell(child, label, QString(), true, parent) {
  setPadding(padding);
  setOnTap(std::move(onPressed));
  // Must follow setPadding, since sizeHint includes the padding: a 24 × 24 child with 8 around it
  // gives 40 × 40 and a radius of 20. A later size change does not update the radius.
  setRadius(qMax(sizeHint().width(), sizeHint().height()) / 2.0);
}

SemanticsImage::SemanticsImage(QWidget* image, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  if (image) lay->addWidget(image);
  setFocusPolicy(Qt::StrongFocus);
  Spoken::setLabel(this, spokenText());
}

QString SemanticsImage::spokenText() { return QStringLiteral("二维码，请使用微信扫一扫"); }

MergeSemanticsLayout::MergeSemanticsLayout(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  if (child) lay->addWidget(child);
  refresh();
}

QString MergeSemanticsLayout::mergedText() const {
  QStringList parts;
  const auto labels = findChildren<QLabel*>();
  for (const QLabel* l : labels) {
    if (l->isHidden()) continue;
    // A label's accessible name wins over its displayed text, so a symbol can be spoken as words.
    const QString t = l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
    if (!t.isEmpty()) parts << t;
  }
  return parts.join(QLatin1Char('\n'));
}

// Nothing here watches the labels, so code that changes their text or visibility has to call this
// afterwards.
void MergeSemanticsLayout::refresh() { Spoken::setLabel(this, mergedText()); }

}  // namespace tallora
