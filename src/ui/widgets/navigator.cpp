/*
 * Keeps an ordered list of open pages and dialogs, the last being the top, and tells listeners
 * through signals when it changes. Entries come in through pushPage or registerEntry, which both
 * end in add, and leave through close, through setRootPage, or through forget when a widget is
 * destroyed from outside. On every way out the entry is off the list before entryRemoved is
 * emitted, so handlers see the new stack. A static list of all navigators lets of() find the one a
 * widget belongs to.
 */
#include "ui/widgets/navigator.h"

#include <QLoggingCategory>
#include <QStackedWidget>
#include <QWidget>

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcNav, "tallora.ui.navigator")
QPointer<Navigator> g_root;
QList<QPointer<Navigator>>& allNavigators() {
  static QList<QPointer<Navigator>> list;
  return list;
}
}  // namespace

// The first navigator created becomes the root unless one is already set.
Navigator::Navigator(QWidget* window, QStackedWidget* pageHost)
    : QObject(window), window_(window), pageHost_(pageHost) {
  allNavigators().append(this);
  if (!g_root) g_root = this;
}

Navigator::~Navigator() {
  allNavigators().removeAll(this);
  allNavigators().removeAll(nullptr);
  if (g_root == this) g_root = nullptr;
}

Navigator* Navigator::root() { return g_root; }
void Navigator::setRoot(Navigator* navigator) { g_root = navigator; }

Navigator* Navigator::of(const QWidget* context) {
  if (context) {
    const QWidget* w = context->window();
    for (const auto& n : allNavigators()) {
      if (!n) continue;
      if (n->window_ && n->window_->window() == w) return n;
      // A dialog's window belongs to the navigator that registered it.
      for (const auto& e : n->entries_)
        if (e.widget && e.widget->window() == w) return n;
    }
  }
  return g_root;
}

int Navigator::indexOf(const QWidget* entry) const {
  for (int i = 0; i < entries_.size(); ++i)
    if (entries_[i].raw == entry) return i;
  return -1;
}

// The raw pointer is captured because the entry's QPointer is already null when destroyed fires.
void Navigator::add(Entry e) {
  QWidget* raw = e.raw;
  connect(raw, &QObject::destroyed, this, [this, raw] { forget(raw); });
  entries_.append(std::move(e));
  Q_EMIT entryPushed(raw);
}

// Neither the closer nor the result callback runs here, as the widget is already being destroyed;
// raw serves as an identity only. An entry taken out by close is not found and is ignored.
void Navigator::forget(QWidget* raw) {
  const int i = indexOf(raw);
  if (i < 0) return;
  QWidget* uncovered = i > 0 ? entries_[i - 1].raw : nullptr;
  entries_.removeAt(i);
  Q_EMIT entryRemoved(raw, uncovered);
}

// removeWidget does not delete the page, and deletion is deferred so that a handler of the page
// that asked for the close can still return.
void Navigator::closePage(QWidget* page) {
  if (pageHost_ && pageHost_->indexOf(page) >= 0) pageHost_->removeWidget(page);
  page->hide();
  page->deleteLater();
}

void Navigator::setRootPage(QWidget* page) {
  // Everything below goes, dialogs included, without results.
  while (!entries_.isEmpty()) {
    Entry e = entries_.takeLast();
    // Otherwise the later deletion of the widget would call forget for an entry already reported
    // as removed.
    disconnect(e.raw, &QObject::destroyed, this, nullptr);
    QWidget* uncovered = entries_.isEmpty() ? nullptr : entries_.last().raw;
    Q_EMIT entryRemoved(e.raw, uncovered);
    if (e.widget && e.closer) e.closer(e.widget, QVariant());
  }
  // Set before the push, so that entryPushed handlers already see the new root page.
  rootPage_ = page;
  if (page) pushPage(page);
}

void Navigator::pushPage(QWidget* page, ResultCallback onResult) {
  if (!page) return;
  // On the stack before it is shown: a page that starts when shown finds its entry.
  Entry e;
  e.widget = page;
  e.raw = page;
  e.kind = EntryKind::page;
  e.closer = [this](QWidget* w, const QVariant&) { closePage(w); };
  e.onResult = std::move(onResult);
  add(std::move(e));
  if (pageHost_) {
    pageHost_->addWidget(page);
    pageHost_->setCurrentWidget(page);
  }
}

void Navigator::registerEntry(QWidget* entry, EntryKind kind, Closer closer,
                              ResultCallback onResult) {
  // A widget can be registered once; a repeated call leaves the first entry and its callbacks in
  // place.
  if (!entry || indexOf(entry) >= 0) return;
  Entry e;
  e.widget = entry;
  e.raw = entry;
  e.kind = kind;
  e.closer = std::move(closer);
  e.onResult = std::move(onResult);
  add(std::move(e));
}

// The order matters: the entry leaves the list, the page below is shown, listeners are told, and
// only then does the closer dispose of the widget. The result callback comes last and is skipped
// for an invalid result.
bool Navigator::close(QWidget* entry, const QVariant& result) {
  const int i = indexOf(entry);
  if (i < 0) return false;
  if (entry == rootPage_) return false;
  Entry e = entries_.takeAt(i);
  disconnect(e.raw, &QObject::destroyed, this, nullptr);
  QWidget* uncovered = i > 0 ? entries_[i - 1].raw : nullptr;
  if (pageHost_ && e.kind == EntryKind::page) {
    // The page below becomes the one shown.
    for (int k = static_cast<int>(entries_.size()) - 1; k >= 0; --k) {
      // Dialogs are skipped. With root, page A and dialog D open, closing A passes over D and
      // shows root.
      if (entries_[k].kind == EntryKind::page && entries_[k].widget) {
        if (pageHost_->indexOf(entries_[k].widget) >= 0)
          pageHost_->setCurrentWidget(entries_[k].widget);
        break;
      }
    }
  }
  Q_EMIT entryRemoved(e.raw, uncovered);
  if (e.widget && e.closer) e.closer(e.widget, result);
  if (e.onResult && result.isValid()) {
    try {
      // A standard exception from the callback is logged and goes no further; the entry is closed
      // by then, so the answer stays true.
      e.onResult(result);
    } catch (const std::exception& ex) {
      qCWarning(lcNav) << "result callback failed:" << ex.what();
    }
  }
  return true;
}

// With a root page set, a stack holding just that page gives false. Without one, any entry can be
// popped.
bool Navigator::canPop() const {
  if (entries_.isEmpty()) return false;
  return entries_.last().raw != rootPage_.data() || !rootPage_;
}

bool Navigator::maybePop() {
  if (!canPop()) return false;
  QWidget* t = entries_.last().widget;
  if (!t) return false;
  // Guards whose owner has been destroyed are dropped first, so they cannot block the entry.
  guards_.removeIf([](const Guard& g) { return !g.owner; });
  for (const auto& g : guards_) {
    // The owner may be the entry itself or a widget inside it. The first match in registration
    // order decides, and later guards are not asked.
    if (g.owner == t || t->isAncestorOf(g.owner)) {
      if (g.onPopInvoked) g.onPopInvoked(false);
      return false;
    }
  }
  return close(t);
}

QWidget* Navigator::top() const { return entries_.isEmpty() ? nullptr : entries_.last().widget.data(); }

QWidget* Navigator::entryOf(const QWidget* w) const {
  if (!w) return nullptr;
  // Searched from the top down, so the uppermost matching entry wins.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    QWidget* e = entries_[i].widget;
    if (e && (e == w || e->isAncestorOf(w))) return e;
  }
  return nullptr;
}

bool Navigator::contains(const QWidget* entry) const { return indexOf(entry) >= 0; }

Navigator::EntryKind Navigator::kindOf(const QWidget* entry) const {
  const int i = indexOf(entry);
  // A widget that is not an entry is reported as a page; use contains to tell the two apart.
  return i < 0 ? EntryKind::page : entries_[i].kind;
}

bool Navigator::onTop(const QWidget* context) {
  if (!context) return false;
  Navigator* nav = of(context);
  if (!nav || !nav->entryOf(context)) return true;
  return nav->isTopMostAndVisible(context);
}

bool Navigator::isTopMostAndVisible(const QWidget* w) const {
  QWidget* e = entryOf(w);
  return e && e == top();
}

QList<QWidget*> Navigator::entries() const {
  QList<QWidget*> out;
  for (const auto& e : entries_)
    if (e.widget) out.append(e.widget);
  return out;
}

void Navigator::setRouteName(QWidget* entry, const QString& route) {
  const int i = indexOf(entry);
  if (i >= 0) entries_[i].route = route;
}

QString Navigator::routeNameOf(const QWidget* w) const {
  const QWidget* e = entryOf(w);
  const int i = e ? indexOf(e) : -1;
  return i >= 0 ? entries_[i].route : QString();
}

// One guard per owner: a new one replaces the old and moves to the end of the order.
void Navigator::addPopGuard(QWidget* owner, std::function<void(bool)> onPopInvoked) {
  removePopGuard(owner);
  guards_.append({owner, std::move(onPopInvoked)});
}

void Navigator::removePopGuard(QWidget* owner) {
  guards_.removeIf([owner](const Guard& g) { return !g.owner || g.owner == owner; });
}

}  // namespace tallora
