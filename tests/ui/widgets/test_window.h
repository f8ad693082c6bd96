#pragma once

// A main window with the navigator, as the client's window has it, for widget tests.

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "support/scoped_prefs.h"
#include "support/wait.h"
#include "ui/shell/key_options.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora::test {

// Dialogs are separate windows: tests take them down with their window, top first (a dialog
// owns the dialogs opened over it).
inline void deleteOpenDialogs(Navigator* nav) {
  QList<QPointer<QWidget>> open;
  for (QWidget* e : nav->entries()) open.prepend(e);
  for (const auto& e : open)
    if (auto* d = qobject_cast<ElasticDialogRoute*>(e.data())) delete d;
}

class TestWindow {
 public:
  explicit TestWindow(QSize size = QSize(1600, 900)) {
    KeyOptions::installKeyFilter();
    ConfirmDialog::setEscGuard(false);
    window = std::make_unique<QWidget>();
    window->resize(size);
    auto* lay = new QVBoxLayout(window.get());
    lay->setContentsMargins(0, 0, 0, 0);
    host = new QStackedWidget(window.get());
    lay->addWidget(host);
    nav = new Navigator(window.get(), host);
    Navigator::setRoot(nav);
    rootPage = new QWidget();
    nav->setRootPage(rootPage);
    window->show();
    window->activateWindow();
    waitFor([this] { return window->isVisible(); });
  }
  ~TestWindow() {
    deleteOpenDialogs(nav);
    window.reset();
    drainEvents();
  }

  QWidget* top() const { return nav->top(); }

  ElasticDialogRoute* topDialog() const { return qobject_cast<ElasticDialogRoute*>(nav->top()); }
  int dialogCount() const {
    int n = 0;
    for (QWidget* e : nav->entries())
      if (nav->kindOf(e) == Navigator::EntryKind::dialog) ++n;
    return n;
  }

  ScopedMemoryPrefs prefs;  // declared first: it outlives the widgets
  std::unique_ptr<QWidget> window;
  QStackedWidget* host = nullptr;
  Navigator* nav = nullptr;
  QWidget* rootPage = nullptr;
};

// The content of the dialog on top of the navigator, as T.
template <class T>
T* topContent(const TestWindow& w) {
  ElasticDialogRoute* r = w.topDialog();
  return r ? qobject_cast<T*>(r->content()) : nullptr;
}

// The message of the toast on top, closed after reading; empty when none shows.
inline QString takeToast(const TestWindow& w) {
  auto* t = topContent<ToastDialog>(w);
  if (!t) return QString();
  const QString text = t->messageText()->text();
  closeDialogOf(t);
  drainEvents();
  return text;
}

// The content of the dialog of type D open on the navigator (on top or not), if any.
template <class D>
D* openDialog(Navigator* nav) {
  for (QWidget* e : nav->entries())
    if (auto* route = qobject_cast<ElasticDialogRoute*>(e))
      if (auto* d = qobject_cast<D*>(route->content())) return d;
  return nullptr;
}

// The page of type P on top of the navigator, on its own or in the box a large window
// shows it in.
template <class P>
P* topPage(const TestWindow& w) {
  QWidget* top = w.nav->top();
  if (!top) return nullptr;
  if (auto* p = qobject_cast<P*>(top)) return p;
  return top->findChild<P*>();
}

// The open page of that class, in whichever window it shows (a box on a large window), as it
// is now: none until it has mounted.
template <class P>
P* findOpenPage() {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (P* p : top->findChildren<P*>())
      if (p->mounted()) return p;
  return nullptr;
}

// The texts of the rows of the list dialog on top; empty when none shows.
inline QStringList listDialogRows(const TestWindow& w) {
  QStringList rows;
  if (auto* menu = topContent<ListSelectDialog>(w))
    for (int i = 0; i < menu->visibleCount(); ++i) rows << menu->rowWidget(i)->shownText();
  return rows;
}

// Chooses the row of the list dialog on top that shows `text`; false when there is none.
inline bool chooseListRow(const TestWindow& w, const QString& text) {
  ListSelectDialog* menu = nullptr;
  if (!waitFor([&] { return (menu = topContent<ListSelectDialog>(w)) != nullptr; })) return false;
  for (int i = 0; i < menu->visibleCount(); ++i) {
    if (menu->rowWidget(i)->shownText() != text) continue;
    menu->activate(i);
    drainEvents();
    return true;
  }
  return false;
}

// Sends a key press and release to the focused widget of the active window.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) target = QApplication::activeModalWidget();
  if (!target && Navigator::root()) target = Navigator::root()->top();
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(target, &release);
}

}  // namespace tallora::test
