/*
 * Builds a page's title bar from its options and keeps its texts, colours and back icon up to
 * date. The constructor creates just the widgets the options ask for, so the later passes test the
 * optional pointers before using them. Text changes are stored first and then pushed to the
 * widgets by applyTexts, while theme changes go through applyTheme. The back icon depends on the
 * window's size and is therefore settled on show and resize. Presses go out through the callbacks
 * in the options, except for the back button, which asks the navigator.
 */
#include "ui/widgets/my_app_bar.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "core/utils/device_utils.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/image_utils.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcBar, "tallora.ui.appbar")

QWidget* padded(QWidget* child, QMargins m) {
  // The box and its icon let mouse events through, so a click on the picture lands on the
  // SemanticsIcon around it, which holds the press handler.
  QWidget* box = paddedBox(child, m);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  return box;
}

MyButton* textAction(const QString& name, const QString& key, std::function<void()> handler) {
  auto* b = new MyButton(name);
  b->setObjectName(key);
  b->setFontSize(14);
  b->setBackgroundColor(Qt::transparent);
  b->setPadding(QMargins(16, 0, 16, 0));
  b->setRadius(8);
  b->setMinHeight(48);
  // A name without a handler still shows a button; it does nothing.
  b->setOnPressed([h = std::move(handler)] {
    if (h) h();
  });
  return b;
}

MyButton* makeFilterButton(const QString& key, std::function<void()> handler) {
  auto* b = new MyButton();
  b->setObjectName(key);
  b->setFontSize(12);
  b->setTextColor(Qt::white);
  b->setMinHeight(50);
  b->setMinWidth(80);
  b->setPadding(QMargins(16, 2, 16, 2));
  b->setRadius(8);
  b->setFixedHeight(50);
  b->setOnPressed([h = std::move(handler)] {
    if (h) h();
  });
  return b;
}

}  // namespace

// The options are moved into options_, and the three texts are then read from that member, not
// from the emptied parameter. This relies on options_ being declared before them in the class,
// because members are initialised in declaration order.
MyAppBar::MyAppBar(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      titleText_(options_.fixedTitle),
      subTitle_(options_.subTitle),
      searchHint_(options_.searchHint.value_or(QString())) {
  setFixedHeight(preferredHeight());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto* toolbar = new QWidget(this);
  toolbar->setFixedHeight(48);
  auto* row = new QHBoxLayout(toolbar);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(0);
  if (options_.showBack) {
    auto* icon = new LoadAssetImage(QStringLiteral("icons/close"), 20, 20);
    back_ = new SemanticsIcon(padded(icon, QMargins(2, 4, 2, 4)), [this] { goBack(); },
                              QStringLiteral("关闭"));
    row->addWidget(back_);
  }

  auto* titleBox = new QWidget();
  auto* tl = new QVBoxLayout(titleBox);
  tl->setContentsMargins(8, 0, 8, 0);
  tl->setSpacing(0);
  title_ = new FocusText(QString(), titleBox);
  // The title takes the keyboard when the page opens, so that it is read first, but it is no
  // stop of Tab: Tab from the close button goes on to the page's first field.
  title_->setFocusPolicy(Qt::ClickFocus);
  title_->setWordWrap(false);
  title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  tl->addStretch(1);
  tl->addWidget(title_);
  sub_ = new FocusText(QString(), titleBox);
  sub_->setWordWrap(false);
  sub_->setPadding(1);
  sub_->setFocusPolicy(Qt::NoFocus);
  sub_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  tl->addWidget(sub_);
  tl->addStretch(1);
  titleGroup_ = new MergeSemanticsLayout(titleBox);
  // A page that names its mode in the title ("编辑会员卡类型") is read by its new name.
  connect(title_, &FocusText::textChanged, titleGroup_, &MergeSemanticsLayout::refresh);
  connect(sub_, &FocusText::textChanged, titleGroup_, &MergeSemanticsLayout::refresh);
  // With centring on, there is a stretch on both sides of the title group, so it is centred in the
  // space left between the back button and the actions, not in the bar as a whole.
  if (options_.centerTitle) row->addStretch(1);
  row->addWidget(titleGroup_);
  row->addStretch(1);

  // A list page without a menu callback has no toolbar actions, because its filter button takes
  // over onPressed. With a menu callback the text actions and extra controls stay in the toolbar,
  // but the search icon is still left out: onSearch then belongs to the time button.
  const bool noActions = options_.headerInBarBottom && !options_.onTapBottomMenuClick;
  if (!noActions) {
    if (options_.showSearch && !options_.headerInBarBottom) {
      LoadAssetImage* icon = ImageUtils::getSearchIcon(20);
      search_ = new SemanticsIcon(padded(icon, QMargins(5, 5, 5, 5)),
                                  [this] {
                                    if (options_.onSearch) options_.onSearch();
                                  },
                                  QString());
      row->addWidget(search_);
    }
    if (!options_.actionName.isEmpty()) {
      action1_ = textAction(options_.actionName, QStringLiteral("actionName"), options_.onPressed);
      row->addWidget(action1_);
    }
    if (!options_.actionName2.isEmpty()) {
      action2_ = textAction(options_.actionName2, QStringLiteral("actionName2"), options_.onPressed2);
      row->addWidget(action2_);
    }
    if (!options_.actions.isEmpty()) {
      actionsRow_ = new QWidget();
      auto* al = new QHBoxLayout(actionsRow_);
      al->setContentsMargins(0, 0, 0, 0);
      for (QWidget* a : options_.actions) al->addWidget(a);
      row->addWidget(actionsRow_);
    }
  } else {
    // The extra controls never enter a layout in this case, so the bar disposes of them itself. A
    // caller must not go on using controls it has handed over in the options.
    for (QWidget* a : options_.actions) a->deleteLater();
  }
  col->addWidget(toolbar);

  if (options_.headerInBarBottom) {
    // The fixed parts add up to 48 + 4 + 5 + 50 = 107 of the preferred height of 108, which leaves
    // 1 for the divider. A change to any of them has to be matched in preferredHeight.
    col->addSpacing(4);
    col->addWidget(makeDivider(false, 0, this));
    col->addSpacing(5);
    filterLine_ = new QWidget(this);
    filterLine_->setFixedHeight(50);
    auto* fl = new QHBoxLayout(filterLine_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    // The menu callback wins over onPressed, and just one of the two runs. Both are looked up at
    // press time in options_, which lives as long as the bar.
    filter_ = makeFilterButton(QStringLiteral("actionName"), [this] {
      if (options_.onTapBottomMenuClick) options_.onTapBottomMenuClick(0);
      else if (options_.onPressed) options_.onPressed();
    });
    time_ = makeFilterButton(QStringLiteral("actionName2"), [this] {
      if (options_.onSearch) options_.onSearch();
    });
    fl->addWidget(filter_);
    fl->addWidget(time_);
    fl->addStretch(1);
    col->addWidget(filterLine_);
  }
  col->addStretch(1);

  // Both passes use title_, sub_ and titleGroup_ without a test, so they can run only once the
  // widgets above exist.
  applyTexts();
  applyTheme();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &MyAppBar::applyTheme);
  // The screen reader starts every page at its title.
  Toast::focus(title_, true, 200);
}

QSize MyAppBar::sizeHint() const { return {QWidget::sizeHint().width(), preferredHeight()}; }

bool MyAppBar::hasActions() const { return search_ || action1_ || action2_ || actionsRow_; }

// Pushes the stored texts into whichever widgets exist. The subtitle has two possible places:
// under the title on a plain bar, or on the filter button when the bar has a filter line. An empty
// text hides its widget instead of leaving a blank one, but the title and the search icon stay.
void MyAppBar::applyTexts() {
  title_->setText(titleText_.isEmpty() ? options_.title : titleText_);
  const bool showSub = !subTitle_.isEmpty() && !options_.headerInBarBottom;
  sub_->setText(showSub ? subTitle_ : QString());
  sub_->setVisible(showSub);
  titleGroup_->refresh();
  if (search_) Spoken::setLabel(search_, searchHint_.isEmpty() ? QStringLiteral("更多筛选") : searchHint_);
  if (filter_) {
    filter_->setText(subTitle_);
    filter_->setSemanticLabel(QStringLiteral("筛选：") + subTitle_);
    filter_->setVisible(!subTitle_.isEmpty());
    // replace() changes the string it is called on, so it works on a copy and the stored hint
    // stays as given. A hint of "时间" is shown unchanged and spoken as "时间选择".
    QString spoken = searchHint_;
    time_->setText(searchHint_);
    time_->setSemanticLabel(spoken.replace(QStringLiteral("时间"), QStringLiteral("时间选择")));
    time_->setVisible(!searchHint_.isEmpty());
  }
}

void MyAppBar::applyTheme() {
  const QColor fg = ThemeUtils::getTextColorInThemeColor();
  title_->setStyle(16, fg, true);
  sub_->setStyle(12, fg, false);
  if (action1_) action1_->setTextColor(fg);
  if (action2_) action2_->setTextColor(fg);
  if (back_)
    if (auto* img = back_->findChild<LoadAssetImage*>()) img->setColor(fg);
  if (search_)
    if (auto* img = search_->findChild<LoadAssetImage*>()) img->setColor(fg);
  update();
}

// Shows a close icon on tablet-sized windows and a back arrow on others, with the spoken label to
// match. It runs on show as well as on resize because window() is the real top-level window only
// once the bar sits in its page.
void MyAppBar::updateBackIcon() {
  if (!back_) return;
  const bool tablet = Device::isTablet(window()->size());
  // tabletIcon_ starts as true, matching the close icon made in the constructor. An empty
  // accessible name still forces one full pass, so that the label gets set even if the size class
  // has not changed.
  if (tablet == tabletIcon_ && !back_->accessibleName().isEmpty()) return;
  tabletIcon_ = tablet;
  if (auto* img = back_->findChild<LoadAssetImage*>()) {
    auto* fresh = new LoadAssetImage(tablet ? QStringLiteral("icons/close") : QStringLiteral("icons/arrow_back"),
                                     20, 20, img->parentWidget());
    fresh->setColor(ThemeUtils::getTextColorInThemeColor());
    // replaceWidget returns the old layout item, which now belongs to the caller, so it is deleted
    // here. That does not delete the old icon widget, which goes separately on the next line.
    delete img->parentWidget()->layout()->replaceWidget(img, fresh);
    img->deleteLater();
  }
  Spoken::setLabel(back_, tablet ? QStringLiteral("关闭") : QStringLiteral("返回"));
}

void MyAppBar::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  updateBackIcon();
}

void MyAppBar::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  updateBackIcon();
}

void MyAppBar::refresh(const QString& subTitle, const QString& searchHint) {
  subTitle_ = subTitle;
  searchHint_ = searchHint;
  applyTexts();
}

void MyAppBar::updateSubTitle(const QString& subTitle) {
  subTitle_ = subTitle;
  applyTexts();
}

void MyAppBar::updateSearchHint(const QString& searchHint) {
  searchHint_ = searchHint;
  applyTexts();
}

void MyAppBar::goBack() {
  Navigator* nav = Navigator::of(this);
  // The bar must be on the top route: a call on a page covered by another one would otherwise
  // close the page above it.
  if (nav && nav->canPop() && nav->entryOf(this) == nav->top()) {
    nav->maybePop();
    return;
  }
  // Nothing to close: leaving the application is the host's decision; the desktop stays.
  qCInfo(lcBar) << "back with nothing to close";
}

void MyAppBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ThemeUtils::getBackgroundThemeColor());
}

}  // namespace tallora
