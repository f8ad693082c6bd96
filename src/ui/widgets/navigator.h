#pragma once

// The one stack of pages and dialogs of the main window. Every page pushed and every
// dialog opened is an entry of it, so "is anything open above this page?" has one answer.
// An entry is closed through its own handle (`close(entry)`), never as "the top one"
// unless the user asked for that with back or Escape (`maybePop`).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QStackedWidget;
class QWidget;

namespace tallora {

class Navigator : public QObject {
  Q_OBJECT
 public:
  enum class EntryKind { page, dialog };
  using ResultCallback = std::function<void(const QVariant& result)>;
  // Makes a closed entry go away (hide it, delete it later).
  using Closer = std::function<void(QWidget* entry, const QVariant& result)>;

  // `pageHost` shows the full pages; without one, pages can only be registered.
  explicit Navigator(QWidget* window, QStackedWidget* pageHost = nullptr);
  ~Navigator() override;

  // The application's root navigator; none before the main window exists.
  static Navigator* root();
  static void setRoot(Navigator* navigator);
  // The navigator of the context's window, else the root one.
  static Navigator* of(const QWidget* context);

  QWidget* window() const { return window_; }
  QStackedWidget* pageHost() const { return pageHost_; }

  // Replaces the whole stack by this page, which back and Escape never close.
  void setRootPage(QWidget* page);
  QWidget* rootPage() const { return rootPage_; }
  // Shows a full page over the others; `onResult` receives what it closes with.
  void pushPage(QWidget* page, ResultCallback onResult = {});
  // Registers an entry that shows itself (a dialog) on top of the stack.
  void registerEntry(QWidget* entry, EntryKind kind, Closer closer, ResultCallback onResult = {});

  // Closes that entry only. A valid `result` goes to the entry's result callback.
  // False when it is not on the stack (already closed) or is the root page.
  bool close(QWidget* entry, const QVariant& result = QVariant());
  // Back or Escape: closes the top entry unless it is the root page or a pop guard of it
  // refuses (the guard's handler then runs with false).
  bool maybePop();
  bool canPop() const;

  QWidget* top() const;
  // The entry that holds `w` (w itself or one of its ancestors in the same window).
  QWidget* entryOf(const QWidget* w) const;
  bool contains(const QWidget* entry) const;
  EntryKind kindOf(const QWidget* entry) const;
  // True when w's entry is the top of the stack: nothing is open above it.
  bool isTopMostAndVisible(const QWidget* w) const;
  // The same through the context's own navigator: false for none; a widget outside any
  // navigator entry counts as on top.
  static bool onTop(const QWidget* context);
  bool hasAbove(const QWidget* w) const { return !isTopMostAndVisible(w); }
  int depth() const { return static_cast<int>(entries_.size()); }
  QList<QWidget*> entries() const;

  // The route an entry was opened for ("/CustomerMain?id=3"), kept by whoever opened it.
  void setRouteName(QWidget* entry, const QString& route);
  // The route of the entry that holds `w`; empty when it has none.
  QString routeNameOf(const QWidget* w) const;

  // While `owner` lives inside an entry, back and Escape do not close that entry;
  // `onPopInvoked(false)` runs instead and decides.
  void addPopGuard(QWidget* owner, std::function<void(bool didPop)> onPopInvoked);
  void removePopGuard(QWidget* owner);

 Q_SIGNALS:
  void entryPushed(QWidget* entry);
  // `entry` has left the stack (it still exists); `uncovered` was directly below it.
  void entryRemoved(QWidget* entry, QWidget* uncovered);

 private:
  struct Entry {
    QPointer<QWidget> widget;
    QWidget* raw = nullptr;  // identity, also once the widget is gone
    EntryKind kind = EntryKind::page;
    Closer closer;
    ResultCallback onResult;
    QString route;
  };
  struct Guard {
    QPointer<QWidget> owner;
    std::function<void(bool)> onPopInvoked;
  };

  int indexOf(const QWidget* entry) const;
  void add(Entry e);
  void forget(QWidget* raw);
  void closePage(QWidget* page);

  QWidget* window_;
  QStackedWidget* pageHost_;
  QPointer<QWidget> rootPage_;
  QList<Entry> entries_;
  QList<Guard> guards_;
};

}  // namespace tallora
