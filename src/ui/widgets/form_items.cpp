/*
 * Builds the rows of a form from plain Qt widgets: the tappable rows hang their labels in a layout
 * on the child of an ink well, and the others lay out themselves. A tap runs through the lambda
 * given to `setOnTap` into `tap()`, which checks the enabled flag and the callback, drops keyboard
 * focus and then calls out. Setters change the stored text or state first and then rebuild what
 * the screen reader hears from it, so the two stay in step. Alignment and the split layout depend
 * on the size of the window, which a row may not have joined at construction, so they are worked
 * out again on show.
 */
#include "ui/widgets/form_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/utils/device_utils.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

// The margin of the form rows around their box.
const QMargins kMargin(8, 4, 8, 4);

void setColour(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

// The answer comes from the top-level window, not the row. A row without a parent is its own
// window, so an answer taken in a constructor can change once the row is placed.
bool onTablet(const QWidget* w) {
  const QWidget* win = w ? w->window() : nullptr;
  return win && Device::isTablet(win->size());
}

// The box is the widget minus `kMargin`: a 200 × 58 row paints 184 × 50 at (8, 4). Callers add the
// same margin to their padding, so the contents stay inside the painted box.
void paintRowBox(QWidget* w, const QColor& background, bool border, bool highlight) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(w->rect()).marginsRemoved(QMarginsF(kMargin));
  if (background.isValid()) p.fillRect(box, background);
  if (highlight) {
    QColor c = ThemeExtension::selectItemColor();
    // Hover or press without focus gets half the alpha, so the focused row stands out from the one
    // under the pointer.
    if (!w->hasFocus()) c.setAlphaF(c.alphaF() * 0.5);
    p.fillRect(box, c);
  }
  if (border) {
    p.setPen(QPen(ThemeExtension::dividerColor(), 0.6));
    // A pen 0.6 wide reaches 0.3 to each side of its path, so this inset keeps the whole stroke
    // inside the box.
    p.drawRect(box.adjusted(0.3, 0.3, -0.3, -0.3));
  }
}

}  // namespace

// --- ElidedLabel ---

ElidedLabel::ElidedLabel(int pixelSize, QWidget* parent) : QLabel(parent) {
  Spoken::plain(this);
  Spoken::hide(this);
  QFont f = font();
  f.setPixelSize(pixelSize);
  setFont(f);
  // An ignored width keeps the text from asking for room: the stretch factors of the row decide
  // the width, and `elide()` fits the text to it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// `full_` keeps the whole text, while `text()` may hold a shortened one. Read it back through
// `fullText()`, and set it here, since a direct `setText` would be lost at the next resize.
void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  elide();
}

// With no minimum width a long text cannot keep the row, or the window around it, from shrinking.
QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  elide();
}

void ElidedLabel::elide() {
  // The label can be narrower than its own margins before it is laid out, so a negative width is
  // raised to 0.
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, qMax(0, contentsRect().width()));
  // Setting a label's text asks for a new layout, so an unchanged result is skipped; this also
  // runs from `resizeEvent`.
  if (text() != shown) QLabel::setText(shown);
}

// --- ClickItem ---

ClickItem::ClickItem(const QString& title, const QString& content, std::function<void()> onTap,
                     Options options, QWidget* parent)
    : SemanticsInkWell(new QWidget(), QString(), QString(), true, parent),
      options_(options),
      onTap_(std::move(onTap)) {
  QWidget* inner = child();
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  title_ = Spoken::partLabel(inner, 14);
  title_->setText(title);
  setColour(title_, options_.titleColor.isValid() ? options_.titleColor : ThemeUtils::getTextColor());
  content_ = new ElidedLabel(14, inner);
  content_->setFullText(content);
  setColour(content_, ThemeUtils::getTextColor());
  // Title and value share the free width 7 to 5 where their minimum sizes allow: 240 pixels give
  // 140 and 100.
  row->addWidget(title_, 7);
  row->addWidget(content_, 5);
  // The arrow is there just when a tap does something and the row is no editable entry. Otherwise
  // `chevron_` stays null, which users of `chevron()` must expect.
  if (onTap_ && options_.enabled && !options_.editHint) {
    chevron_ = new PaintedIcon(PaintedIcon::Kind::chevronRight, 24, inner);
    row->addWidget(chevron_);
  }
  const int pad = options_.editHint ? 8 : 16;
  // The outer margin is part of the padding: 8 + 16 = 24 at the sides and 4 + 16 = 20 above and
  // below, or 16 and 12 for an editable entry.
  setPadding(kMargin + QMargins(pad, pad, pad, pad));
  // Makes the widget at least 58 high, so that the painted box inside the margin is at least 50.
  setMinimumHeight(50 + kMargin.top() + kMargin.bottom());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  if (!options_.semantics) Spoken::hide(this);
  applyAlignment();
  updateSpoken();
  setOnTap([this] { tap(); });
}

QString ClickItem::title() const { return title_->text(); }
QString ClickItem::content() const { return content_->fullText(); }

void ClickItem::setContent(const QString& content) {
  content_->setFullText(content);
  updateSpoken();
}

// Built from the full value, not the shortened one on screen. Title "A" and value "B" give "A B",
// and an editable entry adds the hint; an empty value adds no space.
QString ClickItem::spokenText() const {
  QString s = title_->text();
  if (!content_->fullText().isEmpty()) s += QLatin1Char(' ') + content_->fullText();
  if (options_.editHint) s += QStringLiteral("，轻点两下以编辑");
  return s;
}

void ClickItem::updateSpoken() {
  if (options_.semantics) setLabel(spokenText());
}

// When centred, the title is pushed right and the value left, so the two meet at the gap between
// them; otherwise they sit at the outer edges.
void ClickItem::applyAlignment() {
  const bool centred = options_.centerAlign && onTablet(this);
  title_->setAlignment((centred ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  content_->setAlignment((centred ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

void ClickItem::showEvent(QShowEvent* e) {
  SemanticsInkWell::showEvent(e);
  applyAlignment();
}

void ClickItem::tap() {
  if (!options_.enabled || !onTap_) return;
  // Focus is dropped before the callback runs. The other way round, this would take the focus from
  // a field or dialog that the callback has just opened.
  KeyboardVisibilityManager::instance().unFocus();
  onTap_();
}

void ClickItem::paintEvent(QPaintEvent*) {
  paintRowBox(this, options_.backgroundColor, !options_.editHint,
              hasFocus() || isHovered() || isDown());
}

// --- ClickMultipleItem ---

ClickMultipleItem::ClickMultipleItem(const QString& title, const QString& subTitle,
                                     std::function<void()> onTap, bool enabled, QWidget* parent)
    : SemanticsInkWell(new QWidget(), QString(), QString(), true, parent),
      onTap_(std::move(onTap)),
      enabled_(enabled),
      title_(title),
      subTitle_(subTitle) {
  QWidget* inner = child();
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  auto* col = new QVBoxLayout();
  col->setSpacing(2);
  QLabel* t = Spoken::partLabel(inner, 15);
  t->setText(title);
  setColour(t, ThemeUtils::getTextColor());
  col->addWidget(t);
  subLabel_ = Spoken::partLabel(inner, 12);
  subLabel_->setWordWrap(true);
  setColour(subLabel_, ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000));
  col->addWidget(subLabel_);
  row->addLayout(col, 1);
  if (onTap_ && enabled_) {
    chevron_ = new PaintedIcon(PaintedIcon::Kind::chevronRight, 24, inner);
    row->addWidget(chevron_);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The initialiser list has already stored the text. Without this reset a non-empty text would
  // count as unchanged in `setSubTitle`, which could then return before it fills the label and
  // sets the padding.
  subTitle_.clear();
  setSubTitle(subTitle);
  setOnTap([this] { tap(); });
}

void ClickMultipleItem::setSubTitle(const QString& subTitle) {
  // `isHidden()` tells whether the label itself is hidden, even while the page around it is not
  // shown; `isVisible()` would be false then and defeat the comparison.
  if (subTitle == subTitle_ && subLabel_->isHidden() == subTitle.isEmpty()) return;
  subTitle_ = subTitle;
  subLabel_->setText(subTitle);
  subLabel_->setVisible(!subTitle.isEmpty());
  // A second line takes up height, so the vertical padding drops from 12 to 6; with the margin of
  // 4 that makes 16 or 10.
  const int v = subTitle.isEmpty() ? 12 : 6;
  setPadding(kMargin + QMargins(16, v, 16, v));
  setLabel(spokenText());
}

// The title is trimmed in a copy, so `title()` keeps its colon: "自动回复设置:" with the value "开" is
// spoken as "自动回复设置：开".
QString ClickMultipleItem::spokenText() const {
  if (subTitle_.isEmpty()) return title_;
  // A title that ends in a colon of its own ("自动回复设置:") is not given a second one.
  QString title = title_;
  while (title.endsWith(u':') || title.endsWith(u'：')) title.chop(1);
  return title + QStringLiteral("：") + subTitle_;
}

void ClickMultipleItem::tap() {
  if (!enabled_ || !onTap_) return;
  KeyboardVisibilityManager::instance().unFocus();
  onTap_();
}

void ClickMultipleItem::paintEvent(QPaintEvent*) {
  paintRowBox(this, QColor(), true, hasFocus() || isHovered() || isDown());
}

// --- TextItem ---

TextItem::TextItem(const QString& title, const QString& content, int maxLines, QWidget* parent)
    : QWidget(parent), maxLines_(maxLines) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(16);
  title_ = new QLabel(title, this);
  content_ = new QLabel(content, this);
  Spoken::plain(title_);
  Spoken::plain(content_);
  QFont f = content_->font();
  f.setPixelSize(14);
  title_->setFont(f);
  content_->setFont(f);
  // One line does not wrap; any other limit does, including 0 or less, which sets no maximum
  // height below.
  content_->setWordWrap(maxLines_ != 1);
  setColour(title_, ThemeUtils::getTextColor());
  setColour(content_, ThemeProvider::instance().current().smallTitle.color);
  // The limit is measured with the label's font, so this has to come after `setFont`. A limit of 3
  // allows three line spacings.
  if (maxLines_ > 1) content_->setMaximumHeight(content_->fontMetrics().lineSpacing() * maxLines_);
  // With both widths ignored, the stretch factors alone share the room: a row 348 wide has 300
  // left after margins and spacing, which makes 90 and 210.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  content_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 3);
  row->addWidget(content_, 7);
  setMinimumHeight(50);
  applyAlignment();
}

// Unlike `ClickItem`, this pulls the texts together on each tablet-size window, without an option.
// With several lines the title stays level with the first one.
void TextItem::applyAlignment() {
  const Qt::Alignment v = maxLines_ > 1 ? Qt::AlignTop : Qt::AlignVCenter;
  const bool tablet = onTablet(this);
  title_->setAlignment((tablet ? Qt::AlignRight : Qt::AlignLeft) | v);
  content_->setAlignment((tablet ? Qt::AlignLeft : Qt::AlignRight) | v);
}

void TextItem::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  applyAlignment();
}

void TextItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(ThemeExtension::dividerColor(), 0.6));
  p.drawLine(QPointF(0, height() - 0.3), QPointF(width(), height() - 0.3));
}

// --- DrawerItem ---

DrawerItem::DrawerItem(const QString& title, std::function<void()> onTap, Options options,
                       QWidget* parent)
    : SemanticsInkWell(new QWidget(), QString(), QString(), true, parent),
      title_(title),
      options_(std::move(options)) {
  QWidget* inner = child();
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (options_.showIcon) {
    icon_ = new PaintedIcon(PaintedIcon::Kind::menu, 24, inner);
    row->addWidget(icon_);
  }
  ElidedLabel* t = new ElidedLabel(16, inner);
  t->setFullText(title);
  QFont f = t->font();
  f.setWeight(QFont::ExtraBold);
  t->setFont(f);
  setColour(t, ThemeUtils::getTextColor());
  row->addWidget(t, 1);
  setPadding(QMargins(16, 16, 16, 16));
  setMinimumHeight(50);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // A heading gets an empty callback, so the one passed in is dropped.
  setOnTap(options_.clickable ? std::move(onTap) : std::function<void()>());
  if (!options_.clickable) {
    // A plain heading: the screen reader reads its text, it is no control.
    setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through the heading to the widget that holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Spoken::setLabel(t, title);
  }
  refresh();
}

void DrawerItem::setExpanded(std::optional<bool> expanded) {
  options_.expanded = expanded;
  refresh();
}

// The expanded state is spoken just when there is an icon to show it; in other cases the hint
// follows the title. With the icon, title "A" and `expanded` true give "A，已展开".
QString DrawerItem::spokenText() const {
  QString tail = options_.hint;
  if (icon_ && options_.expanded) tail = *options_.expanded ? QStringLiteral("已展开") : QStringLiteral("已隐藏");
  return title_ + QStringLiteral("，") + tail;
}

// Brings icon and spoken name in line with `options_`, so call it after each change there. An
// unset state shows the menu icon, an open group `expandLess` and a closed one `expandMore`.
void DrawerItem::refresh() {
  if (icon_) {
    icon_->setKind(!options_.expanded ? PaintedIcon::Kind::menu
                   : *options_.expanded ? PaintedIcon::Kind::expandLess
                                        : PaintedIcon::Kind::expandMore);
  }
  // A plain heading is named by its title too, so that it reads as more than a nameless control.
  setLabel(options_.clickable ? spokenText() : title_);
}

// --- RowSplitItem ---

RowSplitItem::RowSplitItem(QWidget* left, QWidget* right, std::optional<bool> horizontal,
                           QWidget* parent)
    : QWidget(parent), left_(left), right_(right), horizontal_(horizontal) {
  // From here Qt's parent relation owns both views. The `QPointer` members turn null if a view is
  // deleted elsewhere.
  if (left_) left_->setParent(this);
  if (right_) right_->setParent(this);
  relayout();
}

void RowSplitItem::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A fixed `horizontal_` does not depend on the window, so nothing is watched. In the other case
  // the filter moves along when the row is shown in another window.
  if (!horizontal_ && window() != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window();
    watched_->installEventFilter(this);
  }
  relayout();
}

bool RowSplitItem::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == watched_ && ev->type() == QEvent::Resize) relayout();
  // The resize is just observed; handing the event on lets the window still process it.
  return QWidget::eventFilter(obj, ev);
}

void RowSplitItem::relayout() {
  // Without a visible right view there is no pair, so the left one is stacked alone, even if
  // `horizontal_` is true.
  const bool pair = right_ && !right_->isHidden();
  const bool side = pair && (horizontal_ ? *horizontal_ : onTablet(this));
  // `sideBySide_` starts as false, so without `laidOut_` a first stacked layout would look already
  // done and never be built.
  if (laidOut_ && side == sideBySide_) return;
  laidOut_ = true;
  sideBySide_ = side;
  // A widget holds one layout at a time, so the old one must go before a new one is created.
  // Deleting a layout leaves its widgets alive.
  delete layout();
  if (!divider_) {
    divider_ = new QWidget(this);
    divider_->setFixedSize(1, 24);
    divider_->setAutoFillBackground(true);
    QPalette p = divider_->palette();
    p.setColor(QPalette::Window, argb(0xFF607D8B));
    divider_->setPalette(p);
  }
  divider_->setVisible(side);
  if (side) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(left_, 1);
    row->addWidget(divider_, 0, Qt::AlignVCenter);
    row->addWidget(right_, 1);
  } else {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (left_) col->addWidget(left_);
    if (pair) col->addWidget(right_);
  }
}

}  // namespace tallora
