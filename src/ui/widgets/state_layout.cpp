/*
 * Shows a picture or spinner with a text in place of missing rows, and a one-line footer under a
 * list. StateLayout keeps only the type and the hint as its state; rebuild() discards the child
 * widgets and makes new ones from them when either is set or the theme changes. MoreWidget keeps
 * its widgets for life and update() changes what they show.
 */
#include "ui/widgets/state_layout.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/widgets/activity_indicator.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

QString StateTypeInfo::image(StateType t) {
  switch (t) {
    case StateType::list: return QStringLiteral("zwdd");
    case StateType::data: return QStringLiteral("zwsp");
    case StateType::network: return QStringLiteral("zwwl");
    case StateType::message: return QStringLiteral("zwxx");
    case StateType::account: return QStringLiteral("zwzh");
    case StateType::loading: return QString();
    case StateType::empty: return QStringLiteral("zwsp");
  }
  return {};
}

QString StateTypeInfo::text(StateType t) {
  switch (t) {
    case StateType::data:
    case StateType::empty: return QStringLiteral("数据为空");
    case StateType::network: return QStringLiteral("无网络连接");
    case StateType::message: return QStringLiteral("暂无消息");
    case StateType::account: return QStringLiteral("账号为空");
    case StateType::list:
    // These two have no text of their own, so without a hint the label stays hidden.
    case StateType::loading: break;
  }
  return {};
}

StateLayout::StateLayout(StateType type, std::optional<QString> hintText, QWidget* parent)
    : QWidget(parent), type_(type), hint_(std::move(hintText)) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  rebuild();
  // With `this` as the context, the connection ends when the widget is destroyed.
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] { rebuild(); });
}

void StateLayout::setType(StateType type, std::optional<QString> hintText) {
  type_ = type;
  // Without a hint this drops the earlier one, and the type's own text shows again.
  hint_ = std::move(hintText);
  rebuild();
}

QString StateLayout::shownText() const { return text_ ? text_->text() : QString(); }

QString StateLayout::shownImage() const {
  auto* img = qobject_cast<LoadAssetImage*>(imageOrIndicator_);
  // The cast fails for the loading indicator, which gives the empty name.
  return img ? img->name() : QString();
}

void StateLayout::rebuild() {
  auto* col = static_cast<QVBoxLayout*>(layout());
  // takeAt() hands over the layout item but not its widget, so both are released separately;
  // stretches and spacings have no widget. deleteLater() keeps the old widgets until control is
  // back in the event loop, while the members are pointed at new ones below.
  while (QLayoutItem* it = col->takeAt(0)) {
    if (it->widget()) it->widget()->deleteLater();
    delete it;
  }
  const bool dark = ThemeUtils::isDark();
  col->addStretch(1);
  if (type_ == StateType::loading) {
    imageOrIndicator_ = new ActivityIndicator(16, false, this);
  } else {
    // For StateType::network the name becomes "state/zwwl".
    auto* img = new LoadAssetImage(QStringLiteral("state/") + StateTypeInfo::image(type_), 120, -1, this);
    img->setNoTint(true);
    img->setFit(BoxFit::contain);
    img->setMinimumHeight(60);
    img->setMaximumHeight(120);
    if (dark) {
      // Half opacity dims the picture on a dark background. The image takes ownership of the
      // effect.
      auto* fx = new QGraphicsOpacityEffect(img);
      fx->setOpacity(0.5);
      img->setGraphicsEffect(fx);
    }
    imageOrIndicator_ = img;
  }
  col->addWidget(imageOrIndicator_, 0, Qt::AlignHCenter);
  col->addSpacing(16);
  // An empty hint still counts as given: it replaces the type's text and the label is then hidden.
  text_ = new QLabel(hint_.value_or(StateTypeInfo::text(type_)), this);
  Spoken::plain(text_);
  QFont f = text_->font();
  f.setPixelSize(14);
  text_->setFont(f);
  QPalette p = text_->palette();
  // The colour is copied into the palette, so a theme change reaches the label only through
  // another rebuild().
  p.setColor(QPalette::WindowText, ThemeProvider::instance().current().smallTitle.color);
  text_->setPalette(p);
  text_->setAlignment(Qt::AlignCenter);
  text_->setVisible(!text_->text().isEmpty());
  col->addWidget(text_, 0, Qt::AlignHCenter);
  col->addSpacing(50);
  col->addStretch(1);
  update();
}

void StateLayout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A plain QWidget subclass paints no background by itself. The colour is read at each paint.
  p.fillRect(rect(), ThemeExtension::backgroundColor());
}

MoreWidget::MoreWidget(int count, bool hasMore, int pageSize, QWidget* parent)
    : QWidget(parent), pageSize_(pageSize) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(5);
  row->addStretch(1);
  spinner_ = new ActivityIndicator(10, false, this);
  row->addWidget(spinner_);
  label_ = new QLabel(this);
  Spoken::plain(label_);
  QFont f = label_->font();
  f.setPixelSize(14);
  label_->setFont(f);
  row->addWidget(label_);
  row->addStretch(1);
  update(count, hasMore);
}

// This name hides QWidget::update() within the class, so a plain repaint has to be asked for as
// QWidget::update().
void MoreWidget::update(int count, bool hasMore, bool allLoaded) {
  spinner_->setVisible(hasMore);
  // `hasMore` wins over `allLoaded`. With neither set and a page size of 20, 20 rows give the
  // closing text and 19 give an empty label.
  label_->setText(hasMore     ? QStringLiteral("正在加载中...")
                  : allLoaded ? QStringLiteral("已加载全部")
                              : (count >= pageSize_ ? QStringLiteral("没有了哦！") : QString()));
  QPalette p = label_->palette();
  p.setColor(QPalette::WindowText, ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000));
  label_->setPalette(p);
}

QString MoreWidget::text() const { return label_->text(); }

}  // namespace tallora
