/*
 * Lays out a row with a back control, a text field with its clear icon, and a search button, and
 * hands the typed text to the callback given at construction. The button and the Return key both
 * go through runSearch, so they behave alike. Colours follow the theme: applyTheme runs at the end
 * of the constructor and again on each ThemeProvider change, so the pieces it recolours must exist
 * before that first call.
 */
#include "ui/widgets/my_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/theme.h"

namespace tallora {
MySearchBar::MySearchBar(std::function<void(const QString&)> onSearch, QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)) {
  setFixedHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* backIcon = new LoadAssetImage(QStringLiteral("ic_back_black"), 24, 24);
  back_ = new SemanticsIcon(backIcon,
                            [this] {
                              // Acts only when this bar's own entry is the top one, so a press
                              // does nothing while another entry lies above it; maybePop still
                              // lets a pop guard refuse.
                              if (Navigator* nav = Navigator::of(this);
                                  nav && nav->canPop() && nav->entryOf(this) == nav->top())
                                nav->maybePop();
                            },
                            QStringLiteral("返回"), QMargins(12, 12, 12, 12));
  back_->setObjectName(QStringLiteral("search_back"));
  back_->setRadius(24);
  back_->setFixedSize(48, 48);
  row->addWidget(back_);

  // The colour is passed as a function, not a value, so a later call reads the theme in force
  // then.
  fieldBox_ = new RoundedBox([] { return ThemeUtils::isDark() ? argb(0xFF303233) : argb(0xFFF6F6F6); }, 4,
                             this);
  fieldBox_->setFixedHeight(32);
  auto* fl = new QHBoxLayout(fieldBox_);
  fl->setContentsMargins(8, 0, 0, 0);
  fl->setSpacing(0);
  auto* searchIcon = new LoadAssetImage(QStringLiteral("order/order_search"), 16, 16, fieldBox_);
  fl->addWidget(searchIcon);
  field_ = new QLineEdit(fieldBox_);
  field_->setObjectName(QStringLiteral("search_text_field"));
  field_->setFrame(false);
  field_->setPlaceholderText(QStringLiteral("搜索地址"));
  field_->setAccessibleName(QStringLiteral("搜索地址"));
  // Lets the fill of fieldBox_ show through the line edit.
  field_->setStyleSheet(QStringLiteral("background: transparent;"));
  fl->addWidget(field_, 1);
  auto* delIcon = new LoadAssetImage(QStringLiteral("order/order_delete"), 16, 16);
  // The 16 px icon with margins of 8 px above and below adds up to the 32 px of the field box.
  clear_ = new SemanticsIcon(delIcon,
                             [this] {
                               // Cleared after the current frame; no search runs.
                               QTimer::singleShot(0, field_, [f = field_] { f->clear(); });
                             },
                             QStringLiteral("清空"), QMargins(16, 8, 8, 8));
  fl->addWidget(clear_);
  row->addWidget(fieldBox_, 1);
  row->addSpacing(8);

  search_ = new MyButton(QStringLiteral("搜索"), this);
  search_->setFontSize(14);
  search_->setMinHeight(32);
  search_->setMinWidth(44);
  search_->setPadding(QMargins(8, 0, 8, 0));
  search_->setRadius(4);
  search_->setOnPressed([this] { runSearch(field_->text()); });
  row->addWidget(search_);
  row->addSpacing(16);

  connect(field_, &QLineEdit::returnPressed, this, [this] { runSearch(field_->text()); });
  applyTheme();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &MySearchBar::applyTheme);
}

// Focus is dropped before the callback runs. The text goes out untrimmed, and empty text is passed
// on too.
void MySearchBar::runSearch(const QString& text) {
  field_->clearFocus();
  if (onSearch_) onSearch_(text);
}

void MySearchBar::applyTheme() {
  const bool dark = ThemeUtils::isDark();
  if (auto* img = back_->findChild<LoadAssetImage*>()) img->setColor(dark ? QColor(Qt::white) : argb(0xFF333333));
  const QColor icons = dark ? QColor(Qt::white) : argb(0xFF999999);
  // findChildren searches recursively, so images nested inside other widgets of the box are
  // recoloured as well.
  for (LoadAssetImage* img : fieldBox_->findChildren<LoadAssetImage*>()) img->setColor(icons);
  fieldBox_->update();
  update();
}

void MySearchBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ThemeUtils::getBackgroundThemeColor());
}

}  // namespace tallora
