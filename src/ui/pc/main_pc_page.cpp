/*
 * Builds the PC main window from a top bar, a rail of titles and a stack with one page per title;
 * an index means the same title in the rail, the stack and the provider. A rail click and a home
 * key both end in selectTitle, which sets the provider's index and then the stack's. The
 * provider's changed signal refreshes the rail and the quick bar. Events from the bus arrive in
 * onOperation, which refreshes the part concerned or replaces the whole page.
 */
#include "ui/pc/main_pc_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/setting_utils.h"
#include "core/utils/when_called.h"
#include "ui/pages/main/main_home_body_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/shell_routes.h"
#include "ui/pc/main_body_view.h"
#include "ui/pc/navigation_text_button.h"
#include "ui/pc/quick_item_row.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/image_utils.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

constexpr int kRailNarrow = 60;
constexpr int kRailExtended = 156;

// One title of the rail: the icon drawn white and, on the wide rail, the caption beside it.
class RailDestination : public TapButton {
 public:
  RailDestination(const HomeItem& item, NavigationRail* rail) : TapButton(rail), item_(item), rail_(rail) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const QString caption = item_.title.value_or(QString());
    // The caption pads short titles with spaces to line them up ("首    页  [E]"); a reader
    // would pause at each, so it hears the title without them.
    const QString spoken = QString(caption).remove(QLatin1Char(' '));
    Spoken::set(this, spoken, spoken);
    setFixedHeight(24 + 30);
  }
  // Set by NavigationRail::refresh, which also asks for the repaint.
  bool selected = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString caption = item_.title.value_or(QString());
    const bool wide = rail_->extended();
    if (selected || hasFocus() || isHovered()) {
      // The indicator of the selected title; a lighter one for focus and hover.
      const QRectF pill = wide ? QRectF(6, 8, width() - 12, height() - 16)
                               : QRectF((width() - 48) / 2.0, 8, 48, height() - 16);
      p.setPen(Qt::NoPen);
      // Selection wins over focus and hover, so a selected title keeps the stronger fill while the
      // pointer is on it.
      p.setBrush(QColor(255, 255, 255, selected ? 70 : 30));
      p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    const QPixmap pm = menuIcon(item_.icon.value_or(QString()), caption, 24, Qt::white);
    // On the narrow rail this gives (60 - 24) / 2 = 18, the same as the wide value, so the icons
    // stay in place when the rail widens.
    const qreal iconX = wide ? 18 : (width() - 24) / 2.0;
    p.drawPixmap(QPointF(iconX, (height() - 24) / 2.0), pm);
    if (wide) {
      QFont f = font();
      f.setPixelSize(14);
      f.setBold(selected);
      p.setFont(f);
      p.setPen(Qt::white);
      // On the rail of 156 the caption starts at 50 and is 102 wide, which leaves 4 pixels free at
      // the right.
      p.drawText(QRectF(iconX + 32, 0, width() - iconX - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
    }
  }

 private:
  HomeItem item_;
  NavigationRail* rail_;
};

}  // namespace

// ---- rail ----

NavigationRail::NavigationRail(MainPcProvider* provider, std::function<void(int)> onSelected,
                               std::function<void()> onSearch, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setFixedWidth(kRailNarrow);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 8, 0, 20);
  lay->setSpacing(0);

  auto* bars = new PaintedIcon(PaintedIcon::Kind::menu, 24);
  bars->setColor(Qt::white);
  auto* menu = new SemanticsIcon(bars, [this] { setExtended(!extended_); }, QStringLiteral("菜单"));
  menu_ = menu;
  lay->addWidget(menu, 0, Qt::AlignHCenter);
  lay->addSpacing(8);

  const QList<HomeItem>& titles = MainPcProvider::main_titles;
  for (int i = 0; i < titles.size(); ++i) {
    auto* d = new RailDestination(titles[i], this);
    // The rail does not mark the clicked title itself; it reports the index and waits for refresh
    // to read the provider's.
    connect(d, &QAbstractButton::clicked, this, [onSelected, i] {
      if (onSelected) onSelected(i);
    });
    lay->addSpacing(15);
    lay->addWidget(d);
    lay->addSpacing(15);
    destinations_.append(d);
  }
  lay->addStretch(1);

  LoadAssetImage* searchIcon = ImageUtils::getSearchIcon(28, Qt::white);
  auto* search = new SemanticsIcon(searchIcon, [onSearch] {
    if (onSearch) onSearch();
  }, QStringLiteral("搜索"));
  search_ = search;
  lay->addWidget(search, 0, Qt::AlignHCenter);
  // Marks the provider's current title before the first paint, as no changed signal has reached
  // the rail yet.
  refresh();
}

// Widening takes 96 pixels from the page beside the rail while the window keeps its width. A tile
// page therefore keeps its column count and narrows its tiles, through the resize of its viewport.
void NavigationRail::setExtended(bool on) {
  extended_ = on;
  setFixedWidth(on ? kRailExtended : kRailNarrow);
  for (QWidget* d : destinations_) d->update();
}

int NavigationRail::selectedIndex() const { return provider_->index(); }

void NavigationRail::refresh() {
  for (int i = 0; i < destinations_.size(); ++i) {
    // The cast holds because the constructor fills destinations_ with RailDestination objects.
    auto* d = static_cast<RailDestination*>(destinations_[i]);
    d->selected = i == provider_->index();
    d->update();
  }
}

void NavigationRail::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ThemeUtils::getAppBarThemeColor());
}

// ---- the window ----

MainPcPage::MainPcPage(QWidget* parent) : BaseHotKeyPage(parent) {
  // The provider comes first: the rail reads its index and the stack its items while they are
  // being built.
  provider_ = new MainPcProvider(false, this);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  QWidget* top = QuickItemRow::topBar(this, &quick_, nullptr);
  lay->addWidget(top);

  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  rail_ = new NavigationRail(
      provider_, [this](int i) { selectTitle(i); }, [this] { onSearch(); });
  row->addWidget(rail_);
  body_ = new QStackedWidget();
  const int titles = static_cast<int>(MainPcProvider::main_titles.size());
  for (int i = 0; i < titles; ++i) {
    // Title 0 has the home page instead of a tile grid, so the pages of the stack are not all of
    // one type.
    if (i == 0) {
      homeBody_ = new MainHomeBodyPage(provider_->findItemsByIndex(0));
      body_->addWidget(homeBody_);
    } else {
      body_->addWidget(new MainBodyView(provider_->findItemsByIndex(i)));
    }
  }
  row->addWidget(body_, 8);
  lay->addLayout(row, 1);

  // Connected before the first updateQickItems below, so that a change signalled during that call
  // already reaches the quick bar.
  connect(provider_, &MainPcProvider::changed, this, [this] {
    rail_->refresh();
    rebuildQuickBar();
  });

  // The keys lead to selectTitle, which uses the provider and the stack, so both must exist before
  // the keys are installed.
  keys_.install(this, [this](int key) { onKey(key); }, false);
  initEvent();
  updateQickItems();
  updateShopName();
}

MainPcPage::~MainPcPage() = default;

const QList<NavigationTextButton*>& MainPcPage::quickButtons() const { return quick_->buttons(); }

// Null for the home page and for an index outside the stack, so callers must check the result.
MainBodyView* MainPcPage::bodyView(int i) const { return qobject_cast<MainBodyView*>(body_->widget(i)); }

void MainPcPage::showEvent(QShowEvent* e) {
  BaseHotKeyPage::showEvent(e);
  // A window can be shown again after being hidden; the start-up steps below belong to the first
  // show only.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!started_) {
    started_ = true;
    didChangeDependencies();
  }
  if (homeBody_) homeBody_->ensureStarted();
  // The timer has this page as its context, so nothing runs if the page is destroyed within the
  // half second.
  if (!GlobalInfo::remindShown) {
    // The reminder about the store's remaining SMS count, once per run and store.
    QTimer::singleShot(500, this, [] { runDetached(SettingUtils::showSmsCountDialog(), "sms reminder"); });
  }
}

void MainPcPage::initEvent() {
  subscription_ = EventBus::instance().subscribe<OperationType>(this, [this](const OperationType& t) { onOperation(t); });
}

void MainPcPage::onOperation(OperationType type) {
  switch (type) {
    case OperationType::MAIN_DISPLAY:
      updateQickItems();
      break;
    case OperationType::SHOP_NAME:
      updateShopName();
      break;
    case OperationType::REFRESH_MAIN_PAGE:
      // A fresh window and catalogue for the new store; this page goes.
      NavigatorUtils::pushAndClear(this, routeText(MainPcRoute{}));
      break;
    case OperationType::REFRESH_MAIN_BOSS_BODY:
      provider_->setRefreshTag();
      refreshBossBody();
      break;
    // Only the function keys are registered again; the home keys stay as they were installed.
    case OperationType::REFRESH_QUICK_KEY:
      updateQickItems();
      keys_.reloadFunctionKeys(this);
      break;
    default:
      break;
  }
}

// Each missing part has its own fallback: with no store, role or account the title is the default
// shop name followed by " - 未知角色账号". An empty account name drops the comma as well.
QString MainPcPage::windowTitleText() {
  QString shop;
  if (GlobalInfo::store) shop = GlobalInfo::store->shopName.value_or(QString());
  if (shop.isEmpty()) shop = QStringLiteral("Tallora通用版");
  const QString role = GlobalInfo::role ? enumTitle(*GlobalInfo::role) : QStringLiteral("未知角色");
  QString title = shop + QStringLiteral(" - ") + role + QStringLiteral("账号");
  const QString name = GlobalInfo::account ? GlobalInfo::account->name.value_or(QString()) : QString();
  if (!name.isEmpty()) title += QStringLiteral("，") + name;
  return title;
}

void MainPcPage::updateShopName() {
  if (WindowManager* wm = WindowManager::current()) wm->setTitle(windowTitleText());
}

void MainPcPage::updateQickItems() { provider_->updateQuickItems(); }

void MainPcPage::rebuildQuickBar() { quick_->setItems(provider_->quickItems()); }

// An index outside the stack changes nothing. Choosing the title already on screen causes no show
// event, so the explicit focusFirst is what returns the focus to the first tile. The home page has
// no tile view, and its focus is left alone.
void MainPcPage::selectTitle(int i) {
  if (i < 0 || i >= body_->count()) return;
  provider_->setIndex(i);
  body_->setCurrentIndex(i);
  if (MainBodyView* view = bodyView(i)) view->focusFirst();
}

// The first title with a matching shortcut is chosen; a key that no title has is ignored.
void MainPcPage::onKey(int keyCode) {
  const QList<HomeItem>& titles = MainPcProvider::main_titles;
  for (int i = 0; i < titles.size(); ++i) {
    if (titles[i].shortcutKey == keyCode) {
      selectTitle(i);
      return;
    }
  }
}

void MainPcPage::refreshBossBody() {
  // The tiles of 我是老板 again, with the new unread count in their caption.
  const QList<HomeItem>& titles = MainPcProvider::main_titles;
  for (int i = 1; i < titles.size() && i < body_->count(); ++i) {
    // The title is found by its shortcut rather than a fixed position, so it may move within the
    // list, though not to index 0, where the home page is.
    if (titles[i].shortcutKey != Qt::Key_L) continue;
    QWidget* old = body_->widget(i);
    // Must be read before the swap, because removing the current page makes the stack show another
    // one.
    const bool shown = body_->currentIndex() == i;
    auto* fresh = new MainBodyView(provider_->findItemsByIndex(i));
    // Inserting at i pushes the old page to i + 1, and removing that one leaves the new page at i.
    // The positions of the other titles therefore still match the rail and the provider.
    body_->insertWidget(i, fresh);
    body_->removeWidget(old);
    // removeWidget only takes the page out of the stack and does not delete it. Deferring the
    // deletion lets an event still running in one of its tiles finish first.
    old->deleteLater();
    if (shown) body_->setCurrentIndex(i);
  }
}

void MainPcPage::onSearch() { pushRoute(this, QuickSearchMainRoute{}); }

void MainPcPage::dispose() {
  // The key handlers call into this page, so they are unregistered before the base class disposes
  // of it.
  keys_.clear();
  if (subscription_) EventBus::instance().cancel(subscription_);
  // Zero stands for no subscription, so a repeated dispose does not cancel it again.
  subscription_ = 0;
  BaseHotKeyPage::dispose();
}

}  // namespace tallora
