/*
 * Builds the main window's desktop frame for work by keyboard: a menu bar with popup menus, a bar
 * of quick items with a search button, and up to five home lists in resizable columns. Keys take
 * three paths: the event filter serves the bar, its titles and the menus, the installed hot keys
 * jump to a menu or a list, and focusNextPrevChild steers Tab through the lists. The menu paths
 * share openIndex_, the open menu or -1, while headers_ and lists_ are keyed by the lists'
 * shortcut letters. Pane sizes are stored as shares of the whole, and events from the bus update
 * the window title, the quick items or the entire frame.
 */
#include "ui/pc/main_blind_pc_page.h"

#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/setting_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/when_called.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/shell_routes.h"
#include "ui/pc/navigation_text_button.h"
#include "ui/pc/quick_item_row.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

// The lists' Tab order: the left column top to bottom, the middle, the right top to bottom.
constexpr int kListOrder[] = {Qt::Key_Q, Qt::Key_U, Qt::Key_W, Qt::Key_R, Qt::Key_B};

constexpr int kBarHeight = 32;
constexpr int kSaveEveryMs = 300;
constexpr int kReminderDelayMs = 3000;

// A title of the menu bar: its icon and caption; spoken as its caption.
class MenuTitleButton : public TapButton {
 public:
  MenuTitleButton(const HomeItem& item, QWidget* parent) : TapButton(parent), item_(item) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kBarHeight);
    Spoken::set(this, caption(), caption());
  }
  QString caption() const { return item_.title.value_or(QString()); }
  QSize sizeHint() const override {
    // The text starts at 27 (6 of margin, the 15 wide icon, a gap of 6), which leaves 12 free on
    // the right: 27 + 12 is the 39 added here. A caption 32 wide gives a button 71 wide. Change
    // these together with paintEvent.
    return QSize(fontMetrics().horizontalAdvance(caption()) + 15 + 24, kBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (hasFocus()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    const QString icon = item_.icon.value_or(QString());
    p.drawPixmap(QPointF(6, (height() - 15) / 2.0), menuIcon(icon, caption(), 15));
    p.setPen(ThemeUtils::getTextColor());
    p.drawText(rect().adjusted(27, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption());
  }

 private:
  HomeItem item_;
};

// The bar behind the titles: the selection colour while it or a title has the focus.
class MenuBarView : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const bool focused = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    p.fillRect(rect(), focused ? ThemeExtension::selectItemColor() : ThemeExtension::backgroundColor());
  }
};

// The header of a home list: focusable, highlighted while focused; tapping does nothing.
class ListHeader : public TapButton {
 public:
  ListHeader(const QString& caption, QWidget* parent) : TapButton(parent), caption_(caption) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(30);
    Spoken::set(this, caption, caption);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (hasFocus()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    QFont f = font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ThemeUtils::getTextColor());
    p.drawText(rect().adjusted(20, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
  }

 private:
  QString caption_;
};

}  // namespace

// The order matters in places: topBar fills quick_ before rebuildQuickBar uses it, and the event
// filter on the bar, titles and menus sends their keys to this page's handleKey.
MainBlindPcPage::MainBlindPcPage(QWidget* parent) : BaseHotKeyPage(parent) {
  provider_ = new MainPcProvider(true, this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  // The menu bar.
  auto* bar = new MenuBarView();
  bar_ = bar;
  bar->setFixedHeight(kBarHeight);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->installEventFilter(this);
  auto* barLay = new QHBoxLayout(bar);
  barLay->setContentsMargins(0, 0, 0, 0);
  barLay->setSpacing(0);
  const QList<HomeItem>& titles = MainPcProvider::main_titles;
  const QString first = titles.isEmpty() ? QString() : titles.first().title.value_or(QString());
  Spoken::set(bar, first + QStringLiteral("，由此菜单"));
  bar->setAccessibleDescription(QString());
  // Position i means the same title in main_titles, menuButtons_ and menus_; openMenuByIndex and
  // the arrow keys rely on the three lists staying in step.
  for (int i = 0; i < titles.size(); ++i) {
    auto* button = new MenuTitleButton(titles[i], bar);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::clicked, this, [this, i] { openMenuByIndex(i); });
    barLay->addWidget(button);
    menuButtons_.append(button);
    auto* menu = new QMenu(this);
    menu->setAccessibleName(titles[i].title.value_or(QString()));
    menu->installEventFilter(this);
    for (const HomeItem& item : provider_->findItemsByIndex(i)) {
      QAction* a = menu->addAction(QIcon(menuIcon(item.icon.value_or(QString()), item.title.value_or(QString()), 20)),
                                   item.title.value_or(QString()));
      connect(a, &QAction::triggered, this, [this, item] { MainPcProvider::openItem(item, this); });
    }
    // The check keeps a menu that closes late from clearing the index of another one that has
    // opened meanwhile.
    connect(menu, &QMenu::aboutToHide, this, [this, i] {
      if (openIndex_ == i) openIndex_ = -1;
      bar_->update();
    });
    menus_.append(menu);
  }
  barLay->addStretch(1);
  lay->addWidget(bar);
  // Focus moving from one title to another repaints the titles but not the bar behind them, so the
  // bar is updated on any focus change. With the bar as context, the connection ends with it.
  connect(qApp, &QApplication::focusChanged, bar, [bar] { bar->update(); });

  // The top bar: quick items, then the search button.
  QHBoxLayout* topLay = nullptr;
  // Hands back the quick row and the layout through its two pointers; the search button is then
  // added to that same layout.
  QWidget* top = QuickItemRow::topBar(this, &quick_, &topLay);
  auto* search = new NavigationTextButton([this] { pushRoute(this, QuickSearchMainRoute{}); },
                                          QStringLiteral("搜索"), QColor(), 16);
  Spoken::set(search, QStringLiteral("搜索"), QStringLiteral("搜索"));
  search_ = search;
  topLay->addWidget(search);
  topLay->addStretch(1);
  lay->addWidget(top);

  auto* area = new QWidget();
  buildLists(area);
  lay->addWidget(area, 1);

  connect(provider_, &MainPcProvider::changed, this, [this] { rebuildQuickBar(); });
  keys_.install(this, [this](int key) { onKey(key); }, true);
  subscription_ = EventBus::instance().subscribe<OperationType>(this, [this](const OperationType& t) { onOperation(t); });
  provider_->updateQuickItems();
  // Fills the bar directly, so its first content does not depend on the provider emitting changed.
  rebuildQuickBar();
  updateShopName();
}

MainBlindPcPage::~MainBlindPcPage() = default;

const QList<NavigationTextButton*>& MainBlindPcPage::quickButtons() const { return quick_->buttons(); }

QList<double> MainBlindPcPage::defaultShares(int panes) {
  if (panes == 3) return {0.3, 0.45, 0.25};
  if (panes == 2) return {0.5, 0.5};
  return {1.0};
}

// The saved text counts only if it is an array of exactly `panes` numbers above 0; otherwise the
// defaults apply as a whole. "[0.6,0.4]" gives 0.6 and 0.4 for two panes, but for three it gives
// 0.3, 0.45 and 0.25, as happens when another list is shown than at the time of saving. A pane
// saved with share 0 also brings back the defaults.
QList<double> MainBlindPcPage::sharesFor(const QString& saved, int panes) {
  if (saved.isEmpty()) return defaultShares(panes);
  QList<double> out;
  try {
    const Json j = Json::parse(saved.toStdString());
    if (!j.is_array() || static_cast<int>(j.size()) != panes) return defaultShares(panes);
    for (const Json& v : j) {
      if (!v.is_number() || !(v.get<double>() > 0)) return defaultShares(panes);
      out.append(v.get<double>());
    }
  } catch (const std::exception&) {
    // Text that is not JSON makes the parser throw and ends here; shares read before are dropped.
    return defaultShares(panes);
  }
  return out;
}

// Besides building the card it registers the header and the page under the shortcut key: the
// header for the letter keys and the Tab order, the page for finding which Tab stops belong to the
// list.
QWidget* MainBlindPcPage::listCard(const HomeItem& item) {
  auto* card = new QWidget();
  card->setAutoFillBackground(true);
  QPalette pal = card->palette();
  pal.setColor(QPalette::Window, ThemeExtension::backgroundColor());
  card->setPalette(pal);
  auto* lay = new QVBoxLayout(card);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->setSpacing(4);
  const int key = item.shortcutKey.value_or(0);
  auto* header = new ListHeader(item.title.value_or(QString()), card);
  lay->addWidget(header);
  QWidget* page = home_list::makePage(item);
  lay->addWidget(page, 1);
  headers_.insert(key, header);
  lists_.insert(key, page);
  return card;
}

// Lays out the lists by their letters: Q over U on the left, W in the middle, R over B on the
// right. Items without a shortcut key are left out, and of two with the same key the later one
// wins. A column with a single list gets no splitter, and one with none is not added.
void MainBlindPcPage::buildLists(QWidget* area) {
  QHash<int, HomeItem> shown;
  for (const HomeItem& item : MainPcProvider::findHomeManagerItem())
    if (item.shortcutKey) shown.insert(*item.shortcutKey, item);
  auto* lay = new QHBoxLayout(area);
  lay->setContentsMargins(0, 0, 0, 0);
  mainSplit_ = new QSplitter(Qt::Horizontal);
  mainSplit_->setHandleWidth(8);
  mainSplit_->setStyleSheet(QStringLiteral("QSplitter::handle { background: rgba(255, 255, 255, 31); }"));
  lay->addWidget(mainSplit_);

  // A column of two lists, one, or none.
  auto column = [&](int topKey, int bottomKey, QSplitter** split, const Pref<QString>& pref) -> QWidget* {
    const bool a = shown.contains(topKey), b = shown.contains(bottomKey);
    if (a && b) {
      auto* s = new QSplitter(Qt::Vertical);
      s->setHandleWidth(8);
      s->addWidget(listCard(shown[topKey]));
      s->addWidget(listCard(shown[bottomKey]));
      // Compared by address to recognise the right column: only its lists cannot be dragged shut.
      if (&pref == &Prefs::pcMainResizablePart3) s->setChildrenCollapsible(false);
      *split = s;
      // Must follow both addWidget calls, since watchSplit takes the number of shares from the
      // panes already there.
      watchSplit(s, pref);
      return s;
    }
    if (a) return listCard(shown[topKey]);
    if (b) return listCard(shown[bottomKey]);
    return nullptr;
  };
  // Tab order of the lists: Q, U, W, R, B.
  if (QWidget* left = column(Qt::Key_Q, Qt::Key_U, &leftSplit_, Prefs::pcMainResizablePart1)) mainSplit_->addWidget(left);
  if (shown.contains(Qt::Key_W)) mainSplit_->addWidget(listCard(shown[Qt::Key_W]));
  if (QWidget* right = column(Qt::Key_R, Qt::Key_B, &rightSplit_, Prefs::pcMainResizablePart3)) mainSplit_->addWidget(right);
  // With a single column there is nothing to divide, so no shares are read or saved.
  if (mainSplit_->count() > 1) watchSplit(mainSplit_, Prefs::pcMainResizableMain);
  QWidget* previous = nullptr;
  // Links the headers that exist, across the gaps: with only Q and R shown, R follows Q directly.
  for (int key : kListOrder) {
    QWidget* h = headers_.value(key);
    if (!h) continue;
    if (previous) QWidget::setTabOrder(previous, h);
    previous = h;
  }
}

// Gives the Tab stops of the lists area as one sequence: a list's header, then its focusable
// widgets, then the next header. It is worked out afresh on each call, so rows created or removed
// since the last Tab are taken into account.
QList<QWidget*> MainBlindPcPage::listTraversal() const {
  // One walk of the window's chain sorts each list's Tab stops in their own order.
  QHash<int, QList<QWidget*>> stops;
  QWidget* top = window();
  // The focus chain is a ring, so the walk ends when it comes back to the window. Hidden and
  // disabled widgets are passed over, as focus could not rest on them.
  for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it)
      if (it.value() && it.value()->isAncestorOf(w)) stops[it.key()].append(w);
  }
  QList<QWidget*> order;
  for (int key : kListOrder) {
    QWidget* h = headers_.value(key);
    // A list whose header is absent or hidden drops out along with its rows.
    if (!h || !h->isVisible()) continue;
    order << h << stops.value(key);
  }
  return order;
}

bool MainBlindPcPage::focusNextPrevChild(bool next) {
  // Qt's chain puts rows created after the headers at its end, so Tab would skip every
  // list's rows; the lists area is walked in its own order instead, and leaving it goes on
  // to the menu bar (forward) or the search button (back), as the frame reads top to bottom.
  const QList<QWidget*> order = listTraversal();
  QWidget* focused = QApplication::focusWidget();
  const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  QWidget* target = nullptr;
  const int i = order.indexOf(focused);
  // With six stops, Tab on index 5 gives j = 6 and goes to the bar, and Shift+Tab on index 0 gives
  // -1 and goes to the search button. Focus outside the sequence has index -1 and enters it only
  // forward from the search button or back from the bar.
  if (i >= 0) {
    const int j = next ? i + 1 : i - 1;
    if (j >= 0 && j < order.size()) target = order[j];
    else target = next ? bar_ : search_;
  } else if (!order.isEmpty() && next && focused && focused == search_) {
    target = order.first();
  } else if (!order.isEmpty() && !next && focused && focused == bar_) {
    target = order.last();
  }
  // Anywhere else, or with no list visible, the normal focus chain decides.
  if (!target) return BaseHotKeyPage::focusNextPrevChild(next);
  target->setFocus(reason);
  return true;
}

// Restores the saved sizes and then watches for drags. The splitter must already hold its panes.
// Only the address of `pref` is kept for the timer, so it must outlive the splitter, as the Prefs
// members passed in do.
void MainBlindPcPage::watchSplit(QSplitter* split, const Pref<QString>& pref) {
  const QList<double> shares = sharesFor(SpUtil::get(pref), split->count());
  // Sizes in proportion to the shares; the splitter scales them to its size.
  QList<int> sizes;
  // Shares of 0.3, 0.45 and 0.25 become 3000, 4500 and 2500. The minimum of 1 matters for a tiny
  // share: 0.00001 would round to 0, and a size of 0 collapses the pane.
  for (double s : shares) sizes.append(qMax(1, qRound(s * 10000)));
  split->setSizes(sizes);
  // A drag reports every step; the preference is written at most every 300 ms.
  auto* timer = new QTimer(split);
  timer->setSingleShot(true);
  timer->setInterval(kSaveEveryMs);
  const Pref<QString>* p = &pref;
  connect(timer, &QTimer::timeout, split, [split, p] { saveShares(split, *p); });
  // A running timer is not restarted, so a long drag is also saved along the way. The sizes are
  // read when it fires, and a later step starts it again, so the final position is stored too.
  connect(split, &QSplitter::splitterMoved, timer, [timer] {
    if (!timer->isActive()) timer->start();
  });
}

// Sizes of 300, 450 and 250 are stored as 0.3, 0.45 and 0.25, which fit a window of another width
// as well. A splitter without any size yet saves nothing, which also avoids dividing by zero.
void MainBlindPcPage::saveShares(QSplitter* split, const Pref<QString>& pref) {
  const QList<int> sizes = split->sizes();
  double total = 0;
  for (int s : sizes) total += s;
  if (total <= 0) return;
  Json list = Json::array();
  for (int s : sizes) list.push_back(s / total);
  SpUtil::set(pref, QString::fromStdString(list.dump()));
}

// Showing the page again after it was hidden must not repeat the start or the reminder, so
// everything after the base call runs once.
void MainBlindPcPage::showEvent(QShowEvent* e) {
  BaseHotKeyPage::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!started_) {
    started_ = true;
    didChangeDependencies();
  }
  // The flag is read now, not when the timer fires. With the page as context, the reminder does
  // not start if the page is destroyed within the three seconds.
  if (!GlobalInfo::remindShown)
    QTimer::singleShot(kReminderDelayMs, this, [] { runDetached(SettingUtils::showSmsCountDialog(), "sms reminder"); });
}

// No case rebuilds the quick bar itself; that happens through the provider's changed signal
// connected in the constructor.
void MainBlindPcPage::onOperation(OperationType type) {
  switch (type) {
    case OperationType::MAIN_DISPLAY: provider_->updateQuickItems(); break;
    case OperationType::SHOP_NAME: updateShopName(); break;
    case OperationType::REFRESH_MAIN_PAGE:
      // Every route goes; a fresh frame and catalogue for the new store.
      NavigatorUtils::pushAndClear(this, routeText(MainBlindPcRoute{}));
      break;
    case OperationType::REFRESH_MAIN_BOSS_BODY:
      provider_->setRefreshTag();
      update();
      break;
    case OperationType::REFRESH_QUICK_KEY:
      provider_->updateQuickItems();
      keys_.reloadFunctionKeys(this);
      break;
    default: break;
  }
}

// Without a store, or with an empty name, the title falls back to the fixed one; without a current
// window manager nothing happens.
void MainBlindPcPage::updateShopName() {
  QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  if (shop.isEmpty()) shop = QStringLiteral("Tallora通用版");
  if (WindowManager* wm = WindowManager::current()) wm->setTitle(shop);
}

void MainBlindPcPage::rebuildQuickBar() { quick_->setItems(provider_->quickItems()); }

// With no quick items the search button takes the focus, so Tab from the menu bar still lands in
// the top bar.
void MainBlindPcPage::focusFirstQuickItem() {
  if (!quick_->buttons().isEmpty()) quick_->buttons().first()->setFocus(Qt::TabFocusReason);
  else if (search_) search_->setFocus(Qt::TabFocusReason);
}

void MainBlindPcPage::openMenuByIndex(int i) {
  // The other menus are hidden before openIndex_ is set, because hiding one runs its aboutToHide
  // handler, which may put the index back to -1.
  for (int k = 0; k < menus_.size(); ++k)
    if (k != i && menus_[k]->isVisible()) menus_[k]->hide();
  // An index out of range is the way to close: -1 hides any open menu and opens none.
  if (i < 0 || i >= menus_.size()) {
    openIndex_ = -1;
    return;
  }
  openIndex_ = i;
  QWidget* button = menuButtons_[i];
  // popup returns at once, so the bar is repainted while the menu is still open.
  menus_[i]->popup(button->mapToGlobal(QPoint(0, button->height())));
  bar_->update();
}

// Steps to the neighbouring menu and wraps at the ends: with six menus, forward from 5 gives 0 and
// back from 0 gives 5. With none open, the first one opens whatever the direction.
void MainBlindPcPage::arrowOpen(bool previous) {
  const int n = static_cast<int>(menus_.size());
  if (n == 0) return;
  int i = openIndex_;
  if (i == -1) {
    i = 0;
  } else if (previous) {
    i = i - 1 < 0 ? n - 1 : i - 1;
  } else {
    i = i + 1 >= n ? 0 : i + 1;
  }
  openMenuByIndex(i);
}

// `mode` says where the key arrived: 0 the bar itself, 1 a title, 2 an open menu. True consumes
// the event; false lets it go on to the widget, which is how menus keep their own handling of the
// keys not taken here.
bool MainBlindPcPage::handleKey(QKeyEvent* key, int mode) {
  const bool down = key->type() == QEvent::KeyPress;
  switch (key->key()) {
    case Qt::Key_Tab:
      // Shift+Tab is left alone, so going back from the bar reaches focusNextPrevChild and the
      // last stop of the lists.
      if (!down || (key->modifiers() & Qt::ShiftModifier)) return false;
      // The menu closes before the focus moves on, so that it does not stay open over the quick
      // items.
      if (mode == 2 && openIndex_ != -1) openMenuByIndex(-1);
      focusFirstQuickItem();
      return true;
    case Qt::Key_Left:
      if (!down) return false;
      arrowOpen(true);
      return true;
    case Qt::Key_Right:
      if (!down) return false;
      // Counts from title 0 when nothing is open, so the step below opens title 1, whereas Left in
      // the same state opens title 0.
      if (openIndex_ == -1) openIndex_ = 0;
      arrowOpen(false);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Inside an open menu these keys must stay with the menu, which moves through its entries
      // with them.
      if (!down || mode != 0) return false;
      arrowOpen(true);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mode != 0) return false;
      if (down) {
        // The press only remembers which menu was open, and the release opens it. Pressed with
        // none open, this stores -1, which the release turns into 0, the first menu.
        enterIndex_ = openIndex_;
        return false;
      }
      if (enterIndex_ == -1) enterIndex_ = 0;
      openMenuByIndex(enterIndex_);
      enterIndex_ = -1;
      return true;
    default: return false;
  }
}

bool MainBlindPcPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key sends repeated releases; passing over them keeps a held Enter from opening the
    // menu again and again. Repeated presses still get through, so a held arrow key walks along
    // the menus.
    if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease) return false;
    int mode = -1;
    // Compared as objects: the watched one may be neither a button nor a menu.
    const auto holds = [watched](const auto& list) {
      return std::any_of(list.begin(), list.end(), [watched](const QObject* o) { return o == watched; });
    };
    if (watched == bar_) mode = 0;
    else if (holds(menuButtons_)) mode = 1;
    else if (holds(menus_)) mode = 2;
    // Whatever handleKey does not consume, and any event from another object, goes on to the base
    // class.
    if (mode >= 0 && handleKey(key, mode)) return true;
    // Enter on a title opens its menu (after the bar's own rule on the bar itself).
  }
  return BaseHotKeyPage::eventFilter(watched, event);
}

// The letters fall into two groups: the first opens the menu of the title carrying that shortcut,
// the second moves the focus to the header of that list. W, for example, focuses the header of the
// middle list; if that list is not shown, nothing happens.
void MainBlindPcPage::onKey(int keyCode) {
  const QList<HomeItem>& titles = MainPcProvider::main_titles;
  switch (keyCode) {
    case Qt::Key_D: case Qt::Key_E: case Qt::Key_H: case Qt::Key_L: case Qt::Key_S: case Qt::Key_Y:
      for (int i = 0; i < titles.size(); ++i)
        if (titles[i].shortcutKey == keyCode) openMenuByIndex(i);
      return;
    case Qt::Key_B: case Qt::Key_Q: case Qt::Key_R: case Qt::Key_U: case Qt::Key_W:
      if (QWidget* h = headers_.value(keyCode)) h->setFocus(Qt::ShortcutFocusReason);
      return;
    default: return;
  }
}

void MainBlindPcPage::dispose() {
  keys_.clear();
  // Zero stands for no subscription; resetting it keeps a second dispose from cancelling the same
  // one again.
  if (subscription_) EventBus::instance().cancel(subscription_);
  subscription_ = 0;
  BaseHotKeyPage::dispose();
}

}  // namespace tallora
