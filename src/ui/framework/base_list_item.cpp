/*
 * Draws the two tappable rows and feeds their labels. A BaseListItem settles its texts in the
 * constructor and makes its labels in rebuild(). From then on a new title, description or theme
 * runs through applyTexts(), which writes texts, colours, margins and the spoken label together,
 * so the labels never become the source of a value. A click arrives through the button base and
 * ends in the callback from the options. The picture row is fixed at construction and paints only
 * its focus colour and bottom line.
 */
#include "ui/framework/base_list_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/utils/string_ex.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

QLabel* textLabel(int pixelSize, QWidget* parent) {
  auto* l = new QLabel(parent);
  Spoken::plain(l);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  l->setFont(f);
  // The row speaks as one; its parts are not read on their own.
  l->setFocusPolicy(Qt::NoFocus);
  return l;
}

// A QLabel draws its text in the WindowText role; working on a copy of its palette leaves the
// other roles as they were.
void setTextColour(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

}  // namespace

ListItemIconView::ListItemIconView(ListItemIcon icon, int size, QColor color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color)) {
  setFixedSize(size, size);
  Spoken::hide(this);
}

void ListItemIconView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A twelfth of the size stays free on each side: at size 24 that is 2, leaving 20 by 20.
  const QRectF r = QRectF(rect()).adjusted(size_ / 12.0, size_ / 12.0, -size_ / 12.0, -size_ / 12.0);
  if (icon_ == ListItemIcon::circle) {
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(r);
    return;
  }
  // A clock face with its hands at ten past twelve.
  QPen pen(color_, qMax(1.5, size_ / 10.0));
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its outline, so the circle moves in by half the pen's width to keep the
  // stroke inside r. At size 20 the pen is max(1.5, 2) = 2 wide and the inset 1.
  const QRectF face = r.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2);
  p.drawEllipse(face);
  const QPointF c = face.center();
  // Both hands scale with the face: on one 100 wide and high, the first ends 25 above the centre,
  // the second 22 to the right and 14 below it.
  p.drawLine(c, QPointF(c.x(), face.top() + face.height() * 0.25));
  p.drawLine(c, QPointF(c.x() + face.width() * 0.22, c.y() + face.height() * 0.14));
}

// options_.item is only borrowed: it is cloned before the pointer is cleared, and the fallbacks
// for the texts read the clone.
BaseListItem::BaseListItem(Options options, QWidget* parent) : TapButton(parent), options_(std::move(options)) {
  if (options_.item) item_ = options_.item->clone();
  options_.item = nullptr;  // the row keeps its own copy
  // A row shows and speaks a bounded text, as the grid's cells do.
  tag_ = StringEx::shownText(options_.tag ? *options_.tag : (item_ ? item_->getItemTag() : QString()));
  // An optional that is set wins even when it holds an empty string, so a caller can blank a
  // record's description or tag. The title has no such state: an empty one falls back to the
  // record.
  description_ =
      StringEx::shownText(options_.description ? *options_.description : (item_ ? item_->getDescription() : QString()));
  title_ = StringEx::shownText(!options_.title.isEmpty() ? options_.title : (item_ ? item_->getItem() : QString()));
  // Without a callback a tap does nothing, so such a row stays out of the tab order.
  setFocusPolicy(options_.onTapMenu ? Qt::StrongFocus : Qt::NoFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, &BaseListItem::tapped);
  rebuild();
  // Connected after rebuild(), because applyTexts() writes to the labels made there.
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] { applyTexts(); });
}

BaseListItem::~BaseListItem() = default;

int BaseListItem::verticalPadding() const { return description_.isEmpty() ? 12 : 6; }

void BaseListItem::setTitle(const QString& title) {
  title_ = title;
  applyTexts();
}

void BaseListItem::setDescription(const QString& description) {
  description_ = description;
  applyTexts();
}

// Runs once, from the constructor: a widget holds one layout, and a second run would add a second
// set of labels.
void BaseListItem::rebuild() {
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  if (options_.showImg) {
    const int size = static_cast<int>(options_.iconSize);
    if (!options_.icon.isEmpty()) {
      auto* img = new LoadImage(options_.icon, size, size, false, this);
      img->setFit(BoxFit::cover);
      img->setSemanticLabel(QStringLiteral("图片"));
      img->setNoTint(options_.nonColor);
      leading_ = img;
    } else {
      const QColor c = ThemeUtils::isDark() ? QColor(Qt::white) : ThemeUtils::getButtonThemeColor();
      leading_ = new ListItemIconView(options_.iconData, size, c, this);
    }
    // Needed for the picture; the icon view has already done this in its own constructor.
    Spoken::hide(leading_);
    row->addSpacing(8);
    row->addWidget(leading_, 0, Qt::AlignVCenter);
    row->addSpacing(8);
  }
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  auto* titleLine = new QHBoxLayout();
  titleLine->setSpacing(0);
  titleLabel_ = textLabel(15, this);
  titleLabel_->setWordWrap(true);
  titleLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  subtitleLabel_ = textLabel(12, this);
  titleLine->addWidget(titleLabel_, 1);
  titleLine->addWidget(subtitleLabel_, 0, Qt::AlignBottom);
  column->addLayout(titleLine);
  // A widget instead of layout spacing, so that applyTexts() can hide these 5 pixels along with an
  // empty description.
  descriptionGap_ = new QWidget(this);
  descriptionGap_->setFixedHeight(5);
  column->addWidget(descriptionGap_);
  descriptionLabel_ = textLabel(12, this);
  descriptionLabel_->setWordWrap(true);
  column->addWidget(descriptionLabel_);
  row->addLayout(column, 1);
  tagLabel_ = textLabel(12, this);
  tagLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  tagLabel_->setContentsMargins(0, 5, 0, 0);
  row->addWidget(tagLabel_, 0, Qt::AlignTop);
  applyTexts();
}

void BaseListItem::applyTexts() {
  // The top margin is 4 + 6 = 10 with a description and 4 + 12 = 16 without. The outer 8 and 4
  // match the frame inset in paintEvent() and must change with it.
  const int v = verticalPadding();
  // Outer spacing 8/4, the frame, inner spacing 8 and 12 or 6.
  if (layout()) layout()->setContentsMargins(8 + 8, 4 + v, 8 + 8, 4 + v);
  const bool dark = ThemeUtils::isDark();
  const QColor titleColour = options_.textColor ? *options_.textColor : ThemeUtils::getTextColor();
  const QColor descColour = options_.textColor ? *options_.textColor : (dark ? QColor(Qt::white) : argb(0x8A000000));
  titleLabel_->setText(title_);
  // At most 10 lines of title.
  titleLabel_->setMaximumHeight(titleLabel_->fontMetrics().lineSpacing() * 10);
  setTextColour(titleLabel_, titleColour);
  subtitleLabel_->setText(options_.subtitle);
  // A hidden widget takes no room in its layout, so an empty part leaves no gap.
  subtitleLabel_->setVisible(!options_.subtitle.isEmpty());
  setTextColour(subtitleLabel_, titleColour);
  descriptionLabel_->setText(description_);
  descriptionLabel_->setVisible(!description_.isEmpty());
  descriptionGap_->setVisible(!description_.isEmpty());
  setTextColour(descriptionLabel_, descColour);
  tagLabel_->setText(tag_);
  tagLabel_->setVisible(!tag_.isEmpty());
  setTextColour(tagLabel_, options_.textColor ? *options_.textColor : ThemeProvider::instance().current().smallTitle.color);
  // Read as one: title and subtitle, a pause, then the description and the tag.
  QString spoken = title_ + options_.subtitle + QStringLiteral("，") + description_;
  // Title A, subtitle B and description C are read as "AB，C"; a tag D makes it "AB，C，D".
  if (!tag_.isEmpty()) spoken += QStringLiteral("，") + tag_;
  Spoken::setLabel(this, spoken);
  // The frame and its fills are painted by the row itself from the theme's current colours, so it
  // needs a repaint of its own.
  update();
}

void BaseListItem::tapped() {
  if (!options_.onTapMenu) return;
  // The text field that last took the focus ends its editing first.
  KeyboardVisibilityManager::instance().unFocus();
  options_.onTapMenu();
}

void BaseListItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(8, 4, -8, -4);
  if (options_.backgroudColor) p.fillRect(frame, *options_.backgroudColor);
  if (hasFocus() || isDown()) p.fillRect(frame, ThemeExtension::selectItemColor());
  QColor line = ThemeExtension::dividerColor();
  if (!line.isValid()) line = QColor::fromRgbF(1, 1, 1, 0.24f);
  p.setPen(QPen(line, 0.6));
  p.setBrush(Qt::NoBrush);
  // Half the pen's 0.6 width is 0.3; moving in by that much keeps the line within the filled
  // frame.
  p.drawRect(frame.adjusted(0.3, 0.3, -0.3, -0.3));
}

BaseImageItem::BaseImageItem(const QString& label, const QString& imagePath, std::function<void()> onTap,
                             QWidget* parent)
    : TapButton(parent), label_(label), imagePath_(imagePath), onTap_(std::move(onTap)) {
  Spoken::setLabel(this, label_);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* lay = new QVBoxLayout(this);
  // The extra pixel at the bottom keeps the card off the line drawn in paintEvent(): 200 - 16 - 17
  // leaves 167 for the card.
  lay->setContentsMargins(16, 16, 16, 16 + 1);
  image_ = new LoadImage(imagePath_, -1, -1, true);
  image_->setFit(BoxFit::contain);
  image_->setSemanticLabel(label_);
  lay->addWidget(new MyCard(image_, this));
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a row made without a callback is caught here.
    if (onTap_) onTap_();
  });
}

void BaseImageItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (hasFocus() || isDown()) p.fillRect(rect(), ThemeExtension::selectItemColor());
  p.fillRect(QRect(0, height() - 1, width(), 1), QColor(Qt::gray));
}

}  // namespace tallora
