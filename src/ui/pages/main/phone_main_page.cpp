/*
 * Shows the phone-size main frame: a stack of tab pages above a bottom bar, with most tabs filled
 * by grids of function tiles. The tile lists come from phone_menus, ShopFunctionModule turns them
 * into PhoneTile widgets, and a click goes to MainPcProvider::openItem. Constructors build the
 * widgets, while initState fills in the tiles and subscribes to notices, so a grid is empty until
 * initState has run. The home tab lays its bar and tile strip over the scroll area and derives
 * their geometry from the scroll value. Store names are read from GlobalInfo::store each time they
 * are shown, and callbacks that may outlive a page hold it through a QPointer.
 */
#include "ui/pages/main/phone_main_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/setting_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/hot_keys.h"
#include "ui/framework/page_request.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/main/phone_look.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/shell_routes.h"
#include "ui/pages/work_queue/work_queue_page.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/double_tap_back_exit_app.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/image_utils.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_flexible_space_bar.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

constexpr int kTabBarHeight = 56;
constexpr int kTabIcon = 21;
constexpr int kTopTileHeight = 64;

// The fill of a focused or hovered tile or tab: the theme's selected-row colour, which in the
// dark look would leave light text on a light field, so a faint white there.
QColor focusFill() { return ThemeUtils::isDark() ? QColor(255, 255, 255, 36) : ThemeExtension::selectItemColor(); }

// A widget that only paints its backdrop; its children are laid out by its owner.
class Backdrop : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QWidget*)>;
  // The function is kept and run on every paint, so it reads size and theme at that moment;
  // anything it captures must live as long as the widget.
  Backdrop(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, this);
  }

 private:
  Paint paint_;
};

// One tab of the bottom bar: its icon over its title, marked while its page shows.
class TabButton : public TapButton {
 public:
  TabButton(int index, const QString& title, QWidget* parent = nullptr)
      : TapButton(parent), index_(index), title_(title) {
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    // Auto-exclusive buttons exclude each other only under the same parent, so all tabs must sit
    // directly in one bar. Checking one then unmarks the previous one.
    setAutoExclusive(true);
    Spoken::setLabel(this, title_);
    setToolTip(title_);
    setMinimumHeight(kTabBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || isHovered()) p.fillRect(rect().adjusted(2, 2, -2, -2), focusFill());
    const QColor label = isChecked() ? ThemeExtension::primaryColor() : phone_look::inactiveTabColor();
    const QColor icon = isChecked() ? phone_look::activeTabTint() : phone_look::inactiveTabColor();
    const qreal top = 9;
    // In the 56-pixel bar the icon takes 9 to 30 and the title 33 to 47.
    phone_look::paintTabIcon(p, index_, QRectF((width() - kTabIcon) / 2.0, top, kTabIcon, kTabIcon), icon);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(label);
    p.drawText(QRectF(0, top + kTabIcon + 3, width(), 14), Qt::AlignHCenter | Qt::AlignTop, title_);
  }

 private:
  int index_;
  QString title_;
};

// The bottom bar's sheet: the page's background, lifted by a soft shadow along its top.
void paintTabBar(QPainter& p, const QWidget* w) {
  p.fillRect(w->rect(), ThemeExtension::backgroundColor());
  QLinearGradient shade(0, 0, 0, 5);
  shade.setColorAt(0, QColor(0, 0, 0, ThemeUtils::isDark() ? 90 : 38));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRect(0, 0, w->width(), 5), shade);
}

// The settings header's refresh icon, drawn in the text colour.
class RefreshIcon : public QWidget {
 public:
  explicit RefreshIcon(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(30, 30);
    // Hidden from the screen reader because the button around it carries the spoken label.
    Spoken::hide(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    phone_look::paintRefreshIcon(p, QRectF(rect()), ThemeUtils::getTextColor());
  }
};

// The statistics tab's card around a section: white at 20 % (transparent in the dark look).
void paintSectionCard(QPainter& p, const QWidget* w) {
  if (ThemeUtils::isDark()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 51));
  p.drawRoundedRect(QRectF(w->rect()).adjusted(4, 0, -4, 0), 6, 6);
}

// The card behind the top group of tiles.
void paintTopCard(QPainter& p, const QWidget* w) {
  p.setRenderHint(QPainter::Antialiasing);
  // The bottom inset of 1.5 leaves room for the shadow, which is the same shape moved down by 1.5;
  // without it the shadow would be cut off at the widget's edge.
  const QRectF box = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, ThemeUtils::isDark() ? 0 : 22));
  p.drawRoundedRect(box.translated(0, 1.5), 8, 8);
  p.setBrush(phone_look::cardColor());
  p.drawRoundedRect(box, 8, 8);
}

// The scroll area takes ownership of the content but is returned without a parent, so the caller
// has to put it in a layout or give it one. Being resizable, it fits the content to the viewport's
// width.
QScrollArea* scrolled(QWidget* content) {
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

FocusText* heading(const QString& text, int size) {
  auto* t = new FocusText(text);
  t->setTextFormat(Qt::PlainText);  // a store name is outside text
  t->setStyle(size, QColor(), true);
  return t;
}

}  // namespace

// Icon and title as one block, in the middle of the tile.
PhoneTile::PhoneTile(const HomeItem& item, QWidget* parent)
    : IconTile({.iconSide = 30, .textPixels = 12, .iconTop = std::nullopt, .lineHeight = 16, .gap = 4, .roundedFill = true},
               parent),
      item_(item) {
  // An item without a title gets an empty label and tooltip.
  Spoken::setLabel(this, item_.title.value_or(QString()));
  setToolTip(item_.title.value_or(QString()));
}

// The dark look prefers the dark icon and falls back to the ordinary one, then to an empty string.
QString PhoneTile::tileIcon() const {
  return ThemeUtils::isDark() ? item_.darkIcon.value_or(item_.icon.value_or(QString())) : item_.icon.value_or(QString());
}

QColor PhoneTile::focusColor() const { return focusFill(); }

// ---- ShopFunctionModule ----

ShopFunctionModule::ShopFunctionModule(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 4, 8, 4);
  grid->setSpacing(4);
}

// The height is also remembered for tiles made later, so it may be set before or after setItems.
void ShopFunctionModule::setTileHeight(int height) {
  tileHeight_ = height;
  for (PhoneTile* t : tiles_) t->setFixedHeight(height);
}

// Replaces the whole grid. Old tiles are deleted at once, which also takes them out of the layout,
// so the new ones start again at the first cell. Pointers obtained earlier from tiles() do not
// survive this call.
void ShopFunctionModule::setItems(const QList<HomeItem>& items) {
  auto* grid = static_cast<QGridLayout*>(layout());
  for (PhoneTile* t : tiles_) delete t;
  tiles_.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* tile = new PhoneTile(items.at(i));
    tile->setFixedHeight(tileHeight_);
    // The click handler keeps its own copy of the item, so it does not depend on the caller's
    // list.
    const HomeItem item = items.at(i);
    connect(tile, &QAbstractButton::clicked, this, [this, item] { MainPcProvider::openItem(item, this); });
    // Four tiles to a row: index 5 goes to row 1, column 1.
    grid->addWidget(tile, i / 4, i % 4);
    tiles_ << tile;
  }
  // All four columns get the same stretch even when some are empty, so two tiles take a quarter of
  // the width each and do not spread over the row.
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
}

QStringList ShopFunctionModule::titles() const {
  QStringList out;
  for (PhoneTile* t : tiles_) out << t->item().title.value_or(QString());
  return out;
}

// ---- the tabs' common part ----

BasePresenter* PhoneTabPage::createPresenter() { return nullptr; }

QString PhoneTabPage::shopName() {
  // A missing store, a missing name and an empty name all lead to the same fallback, so the result
  // is never empty.
  const QString name = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  return name.isEmpty() ? QStringLiteral("Tallora通用版") : name;
}

// Returns a row without a parent, which the caller has to adopt. The row is empty when neither
// action applies. The conditions are read once, so a later change of rights or preference does not
// alter a row already built.
QWidget* PhoneTabPage::barActions(const QColor& colour) {
  auto* row = new QWidget();
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // The handlers are plain functions that are not tied to the page's life, so each checks this
  // weak pointer first.
  QPointer<PhoneTabPage> self(this);
  const auto icon = [&](LoadAssetImage* image, const QString& label, std::function<void()> onPressed) {
    auto* b = new SemanticsIcon(image, std::move(onPressed), label);
    b->setToolTip(label);
    if (colour == QColor(Qt::white)) b->setFocusColor(QColor(255, 255, 255, 70));  // on the colour band
    lay->addWidget(b);
  };
  if (MainPcProvider::hasSelectShop()) {
    icon(ImageUtils::getChangeShopIcon(colour), QStringLiteral("切换店铺"), [self] {
      if (!self) return;
      // The page may close while the dialog is open, hence the second check inside. After a switch
      // the main route is opened afresh, so the tabs are built again for the new store.
      DialogSelectUtils::updateShop(self, [self] {
        if (self) NavigatorUtils::pushAndClear(self, routeText(PhoneMainRoute{}));
      });
    });
  }
  if (SpUtil::get(Prefs::phoneMainSearchShow)) {
    icon(ImageUtils::getSearchIcon(30, colour), QStringLiteral("搜索"), [self] {
      if (self) pushRoute(self, QuickSearchMainRoute{});
    });
  }
  return row;
}

// ---- HomePage ----

HomePage::HomePage(QWidget* parent) : PhoneTabPage(parent) {
  // The overlays come first in the focus order: the title and its actions, the top tiles,
  // then the list under them.
  bar_ = new Backdrop([](QPainter& p, const QWidget* w) {
    // Pinned: the backdrop moves up as the bar collapses.
    phone_look::paintBarBackdrop(p, QRectF(0, w->height() - phone_look::kBarExpanded, w->width(), 125));
  }, this);
  title_ = new MyFlexibleSpaceBar(shopName(), nullptr, true, MyFlexibleSpaceBar::CollapseMode::pin, bar_);
  title_->setTitleColor(Qt::white);
  title_->setFocusPolicy(Qt::StrongFocus);
  actions_ = barActions(Qt::white);
  // The actions sit in no layout; layoutHeader sizes and places them by hand.
  actions_->setParent(bar_);

  strip_ = new Backdrop([](QPainter& p, const QWidget* w) { phone_look::paintStripBackdrop(p, QRectF(w->rect())); }, this);
  card_ = new Backdrop(&paintTopCard, strip_);
  auto* cardLay = new QVBoxLayout(card_);
  cardLay->setContentsMargins(0, 0, 0, 0);
  top_ = new ShopFunctionModule();
  top_->setObjectName(QStringLiteral("topTiles"));
  top_->setTileHeight(kTopTileHeight);
  // These margins replace the module's wider ones so that the row fits its card: 1 + 64 + 1 = 66,
  // which is the strip's 70 less the 4 taken off in layoutHeader.
  top_->layout()->setContentsMargins(4, 1, 4, 1);
  cardLay->addWidget(top_);

  auto* column = new QWidget();
  column->setAutoFillBackground(false);
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 0, 0, 0);
  // Keeps 100 + 70 = 170 pixels free at the top of the list, so at scroll 0 the lower tiles begin
  // below the two overlays.
  cl->addSpacing(phone_look::kBarExpanded + phone_look::kStripHeight);
  lower_ = new ShopFunctionModule();
  lower_->setObjectName(QStringLiteral("lowerTiles"));
  cl->addWidget(lower_);
  cl->addStretch(1);
  scroll_ = scrolled(column);
  scroll_->setParent(this);
  // Viewport and column stay unfilled so that the background and band painted by the page show
  // through.
  scroll_->viewport()->setAutoFillBackground(false);
  // Each scroll step changes the bar's height and with it the strip's position.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutHeader(); });
  // The scroll area became a child after the overlays and would cover them. Raising them corrects
  // the stacking while the creation order, which the focus order follows, stays as it is.
  bar_->raise();
  strip_->raise();
  // The wheel over the bar or the strip scrolls the list, as it would on one sheet.
  bar_->installEventFilter(this);
  strip_->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The new focus widget is null when focus leaves the application; focus outside the lower
    // tiles needs no scrolling.
    if (!now || !lower_->isAncestorOf(now)) return;
    // After the scroll area's own ensure-visible, which knows nothing of the overlays.
    QTimer::singleShot(0, this, [this, tile = QPointer<QWidget>(now)] {
      // The tile may have been deleted by a rebuild before the timer fires.
      if (tile) keepClearOfHeader(tile);
    });
  });
}

int HomePage::barHeight() const { return bar_->height(); }

void HomePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The fill comes first because paintBand leaves the dark look unpainted.
  p.fillRect(rect(), ThemeExtension::backgroundColor());
  phone_look::paintBand(p, QRectF(0, 0, width(), phone_look::kBandHeight));
}

void HomePage::resizeEvent(QResizeEvent* e) {
  PhoneTabPage::resizeEvent(e);
  // The list takes the whole page, including the part under the overlays, so a scroll value means
  // the same whatever the bar's current height.
  scroll_->setGeometry(rect());
  layoutHeader();
}

bool HomePage::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == bar_ || watched == strip_) && e->type() == QEvent::Wheel) {
    // The scroll bar handles the event in place of the overlay; returning true afterwards keeps
    // the overlay from handling it as well.
    QCoreApplication::sendEvent(scroll_->verticalScrollBar(), e);
    return true;
  }
  return PhoneTabPage::eventFilter(watched, e);
}

// Places the overlays for the current scroll value. It runs on every resize and scroll and works
// only from the current width and value, so repeated calls do no harm.
void HomePage::layoutHeader() {
  const int w = width();
  const int h = phone_look::barHeightAt(scroll_->verticalScrollBar()->value());
  bar_->setGeometry(0, 0, w, h);
  title_->setGeometry(0, 0, w, h);
  title_->setScreenWidth(w);
  title_->setExtents(h, phone_look::kBarCollapsed, phone_look::kBarExpanded);
  actions_->adjustSize();
  // Centred in the collapsed height of 56 and not in the current one, so the icons stay still
  // while the bar shrinks.
  actions_->move(w - actions_->width() - 6, (phone_look::kBarCollapsed - actions_->height()) / 2);
  actions_->raise();
  // The strip hangs directly under the bar: its top moves from 100 to 56 and then stays.
  strip_->setGeometry(0, h, w, phone_look::kStripHeight);
  card_->setGeometry(10, 2, w - 20, phone_look::kStripHeight - 4);
}

// Scrolls so that a focused tile is hidden neither by the viewport's lower edge nor by the
// overlays. y is in content coordinates, so y - v is the tile's place on screen. Example: a tile
// at y 300 with scroll 200 shows at 100, under a header of 56 + 70 = 126; the scroll becomes 174
// and the tile lands at 126. The header test comes last, so the tile's top wins when both ends
// cannot fit.
void HomePage::keepClearOfHeader(QWidget* tile) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int y = tile->mapTo(scroll_->widget(), QPoint(0, 0)).y();
  const int viewport = scroll_->viewport()->height();
  int v = bar->value();
  if (y + tile->height() - v > viewport) v = y + tile->height() - viewport;
  // Below the pinned bar and strip: once scrolled, the bar is collapsed.
  if (y - v < phone_look::barHeightAt(v) + phone_look::kStripHeight)
    v = std::max(0, y - phone_look::kBarCollapsed - phone_look::kStripHeight);
  // A changed value triggers layoutHeader through valueChanged; an unchanged one does nothing.
  bar->setValue(v);
}

void HomePage::initState() {
  PhoneTabPage::initState();
  initDate();
  // The two notices do different work: one reads the tiles again, the other only the store name in
  // the title.
  listen<OperationType>([this](const OperationType& type) {
    if (type == OperationType::REFRESH_MAIN_BOSS_BODY) initDate();
    if (type == OperationType::REFRESH_MAIN_PAGE) title_->setTitle(shopName());
  });
  // This relies on initDate having filled the grid above; the test guards first() when the session
  // has no top tiles.
  if (!top_->tiles().isEmpty()) Toast::focus(top_->tiles().first(), true, 600);
  if (!GlobalInfo::remindShown) runDetached(SettingUtils::showSmsCountDialog(), "sms balance");
}

void HomePage::initDate() {
  // Both grids are filled from a single call, so they reflect the same state of the session.
  const PhoneHomeTiles tiles = phone_menus::sessionHomeTiles();
  top_->setItems(tiles.top);
  lower_->setItems(tiles.lower);
}

// ---- SettingPage ----

SettingPage::SettingPage(QWidget* parent) : PhoneTabPage(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  MyAppBar::Options bar;
  bar.showBack = false;
  QWidget* actions = barActions(ThemeUtils::getTextColorInThemeColor());
  if (actions->layout()->count() > 0) bar.actions = {actions};
  lay->addWidget(new MyAppBar(std::move(bar)));

  // The header: the store's name with its refresh; the row as a whole opens "/myInfo".
  auto* row = new QWidget();
  row->setFixedHeight(56);
  auto* rl = new QHBoxLayout(row);
  rl->setContentsMargins(16, 0, 12, 0);
  rl->setSpacing(6);
  auto* nameBox = new QWidget();
  auto* nl = new QHBoxLayout(nameBox);
  nl->setContentsMargins(0, 0, 0, 0);
  name_ = Spoken::partLabel(nameBox, 24);
  QFont f = name_->font();
  f.setBold(true);
  name_->setFont(f);
  nl->addWidget(name_);
  // Created with an empty label; showHeader supplies the spoken text.
  header_ = new SemanticsInkWell(nameBox, QString());
  header_->setOnTap([this] { pushRoute(this, MyInfoRoute{}); });
  rl->addWidget(header_);
  refresh_ = new SemanticsIcon(new RefreshIcon(), [this] { whileOpen(this, getShopInfo()); },
                               QStringLiteral("刷新"), QMargins(4, 4, 4, 4));
  refresh_->setToolTip(QStringLiteral("刷新"));
  rl->addWidget(refresh_);
  // The rest of the row, up to the arrow, opens the same page by mouse; the keyboard and
  // the screen reader reach it through the name, so it is no control of its own.
  auto* restBox = new QWidget();
  auto* restLay = new QHBoxLayout(restBox);
  restLay->setContentsMargins(0, 0, 0, 0);
  restLay->addStretch(1);
  restLay->addWidget(new PaintedIcon(PaintedIcon::Kind::chevronRight, 24));
  restBox->setCursor(Qt::PointingHandCursor);
  // The box is a plain widget without a click signal, so eventFilter turns its mouse release into
  // a tap.
  restBox->installEventFilter(this);
  rest_ = restBox;
  rl->addWidget(restBox, 1);
  lay->addWidget(row);
  lay->addWidget(makeDivider(false));

  tiles_ = new ShopFunctionModule();
  auto* column = new QWidget();
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 4, 0, 0);
  cl->addWidget(tiles_);
  cl->addStretch(1);
  lay->addWidget(scrolled(column), 1);
  // Has to come after name_ and header_ exist, since it writes to both.
  showHeader();
}

QString SettingPage::headerText() const { return name_->text(); }

bool SettingPage::eventFilter(QObject* watched, QEvent* e) {
  if (watched == rest_ && e->type() == QEvent::MouseButtonPress) return true;  // the release is ours
  if (watched == rest_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // Only a release inside the box counts, so dragging off the row before letting go opens
    // nothing. The event is consumed in either case.
    if (rest_->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
      pushRoute(this, MyInfoRoute{});
    return true;
  }
  return PhoneTabPage::eventFilter(watched, e);
}

// Sets the visible name, the spoken label and the tooltip together so that they cannot drift
// apart.
void SettingPage::showHeader() {
  const QString name = shopName();
  name_->setText(name);
  header_->setLabel(name + QStringLiteral("，点击进入我的信息"));
  header_->setToolTip(name);
}

void SettingPage::initState() {
  PhoneTabPage::initState();
  tiles_->setItems(phone_menus::settingTiles());
  // The notice renews only the header; the tiles stay as they were set above.
  listen<OperationType>([this](const OperationType& type) {
    if (type == OperationType::REFRESH_MAIN_PAGE) showHeader();
  });
}

// Shown again (another tab was on), it draws the session's store as it is now: a reload
// by the change notices may have renamed it meanwhile.
void SettingPage::showEvent(QShowEvent* e) {
  PhoneTabPage::showEvent(e);
  showHeader();
}

QCoro::Task<> SettingPage::getShopInfo() {
  // Taken before the first suspension, because the page may be destroyed while the store list
  // loads. After the co_await the code uses only locals and this pointer.
  QPointer<SettingPage> self(this);
  page_detail::ProgressGuard progress(this, true);
  auto loading = CommonService::queryStoreList(true);
  co_await loading;
  progress.close();
  // A failure was shown; the current store keeps its record, so the name stays.
  if (self) self->showHeader();
}

// ---- TileSectionsPage ----

TileSectionsPage::TileSectionsPage(const QString& title, std::function<Sections()> sections, bool showBack,
                                   QWidget* parent)
    : PhoneTabPage(parent), source_(std::move(sections)) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  MyAppBar::Options bar;
  bar.title = title;
  bar.showBack = showBack;
  lay->addWidget(new MyAppBar(std::move(bar)));
  auto* column = new QWidget();
  column_ = new QVBoxLayout(column);
  column_->setContentsMargins(0, 8, 0, 4);
  column_->setSpacing(4);
  // The stretch stays the last item and holds the cards at the top; rebuild inserts its cards in
  // front of it.
  column_->addStretch(1);
  lay->addWidget(scrolled(column), 1);
}

void TileSectionsPage::initState() {
  PhoneTabPage::initState();
  rebuild();
}

void TileSectionsPage::rebuild() {
  // Old cards are deleted later, from the event loop, and may still be in the column during this
  // pass. The new ones are inserted from position 0, so they come before the old ones and the
  // stretch.
  for (QWidget* card : std::as_const(cards_)) card->deleteLater();
  cards_.clear();
  // The grids listed here are children of the old cards, so the list must be dropped together with
  // them.
  sections_.clear();
  int at = 0;
  for (const auto& [title, tiles] : source_()) {
    // A section whose tiles were all left out shows no empty card.
    if (tiles.isEmpty()) continue;
    auto* card = new Backdrop(&paintSectionCard, nullptr);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(4, 8, 4, 4);
    cl->setSpacing(2);
    FocusText* head = heading(title, 16);
    head->setPadding(12);
    cl->addWidget(head);
    auto* grid = new ShopFunctionModule();
    grid->setItems(tiles);
    cl->addWidget(grid);
    // The position advances only for cards really added: with an empty first section, the second
    // goes to 0 and the third to 1.
    column_->insertWidget(at++, card);
    cards_ << card;
    sections_ << qMakePair(title, grid);
  }
}

// Lists what is displayed, in display order; sections skipped as empty do not appear.
QList<QPair<QString, QStringList>> TileSectionsPage::sections() const {
  QList<QPair<QString, QStringList>> out;
  for (const auto& [title, grid] : sections_) out << qMakePair(title, grid->titles());
  return out;
}

QList<ShopFunctionModule*> TileSectionsPage::grids() const {
  QList<ShopFunctionModule*> out;
  for (const auto& section : sections_) out << section.second;
  return out;
}

// Passes the function and not its result, so the sections are worked out anew at each rebuild.
DataStatisticsPage::DataStatisticsPage(QWidget* parent)
    : TileSectionsPage(QStringLiteral("数据统计"), &phone_menus::statisticsSections, false, parent) {}

// ---- DataSearchPage ----

DataSearchPage::DataSearchPage(bool showBack, QWidget* parent)
    : TileSectionsPage(QStringLiteral("数据查询"), &phone_menus::dataSearchSections, showBack, parent) {}

void DataSearchPage::initState() {
  TileSectionsPage::initState();
  // Another store has other rights, partners and WeChat settings.
  listen<ChangeShopEvent>([this](const ChangeShopEvent&) { rebuild(); });
}

// ---- MainPage ----

QStringList MainPage::tabTitles() {
  return {QStringLiteral("首页"), QStringLiteral("营业状态"), QStringLiteral("数据查询"), QStringLiteral("数据统计"),
          QStringLiteral("设置")};
}

MainPage::MainPage(QWidget* parent) : PhoneTabPage(parent) {
  auto* body = new QWidget();
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  pages_ = new QStackedWidget();
  // The order of the pages must match tabTitles, the icon numbers in paintTabIcon and the indexes
  // 1 and 2 tested in selectTab.
  pages_->addWidget(new HomePage());
  queue_ = new WorkQueuePage();
  pages_->addWidget(queue_);
  pages_->addWidget(new DataSearchPage(false));
  pages_->addWidget(new DataStatisticsPage());
  pages_->addWidget(new SettingPage());
  lay->addWidget(pages_, 1);
  auto* bar = new Backdrop(&paintTabBar, nullptr);
  bar->setFixedHeight(kTabBarHeight);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(0);
  const QStringList titles = tabTitles();
  for (int i = 0; i < titles.size(); ++i) {
    auto* tab = new TabButton(i, titles.at(i));
    connect(tab, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
    bl->addWidget(tab, 1);
    tabs_ << tab;
  }
  // The stack already shows its first page, so only the mark is set here; selectTab and its
  // refreshes do not run.
  tabs_.first()->setChecked(true);
  lay->addWidget(bar);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  guard_ = new DoubleTapBackExitApp(body);
  outer->addWidget(guard_);
}

MainPage::~MainPage() {
  // The remover is empty when initState never ran. Otherwise it takes the Escape handler away with
  // the page.
  if (escRemover_) escRemover_();
}

void MainPage::initState() {
  PhoneTabPage::initState();
  // The frame is the root page, so Escape would ask to quit the client: while nothing is
  // open over it, Escape is the frame's back instead (its hint, then the background).
  QPointer<MainPage> self(this);
  escRemover_ = HotKeys::registerEscInterceptor([self] {
    // False leaves Escape to others, which covers both a destroyed page and something open on top;
    // true marks it as handled.
    if (!self || !Utils::isTop(self)) return false;
    self->guard_->onBackPressed();
    return true;
  });
}

int MainPage::currentIndex() const { return pages_->currentIndex(); }

QWidget* MainPage::tabPage(int index) const { return pages_->widget(index); }

void MainPage::selectTab(int index) {
  // An index outside the stack is ignored, and the current tab stays.
  if (index < 0 || index >= pages_->count()) return;
  pages_->setCurrentIndex(index);
  // Needed when the tab is chosen from code and not by a click. setChecked does not emit clicked,
  // so this does not call selectTab again.
  tabs_.at(index)->setChecked(true);
  // The index is not compared with the current one, so choosing the same tab again repeats its
  // refresh; the same goes for the settle-day alert below.
  if (index == 1 && queue_) queue_->refreshData();
  if (index == 2) whileOpen(this, SettingUtils::settleDayAlert(this));
}

}  // namespace tallora
