#include "ui/framework/list_row_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "ui/framework/base_list_item.h"
#include "ui/widgets/my_app_bar.h"

namespace tallora {

namespace {

// The page's rows that take the focus, in the order they are shown.
QList<BaseListItem*> rowKeysRowsOf(QWidget* page) {
  QList<BaseListItem*> rows;
  for (BaseListItem* r : page->findChildren<BaseListItem*>())
    // Rows on their way out are hidden on purpose; new ones may not be shown yet.
    if (!(r->testAttribute(Qt::WA_WState_ExplicitShowHide) && r->testAttribute(Qt::WA_WState_Hidden)) &&
        r->focusPolicy() != Qt::NoFocus)
      rows << r;
  std::stable_sort(rows.begin(), rows.end(), [page](BaseListItem* a, BaseListItem* b) {
    return a->mapTo(page, QPoint(0, 0)).y() < b->mapTo(page, QPoint(0, 0)).y();
  });
  return rows;
}

class ListRowKeys : public QObject {
 public:
  explicit ListRowKeys(QWidget* page) : QObject(page), page_(page) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress || !page_) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->modifiers() != Qt::NoModifier || (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down)) return false;
    auto* row = qobject_cast<BaseListItem*>(obj);
    if (!row || !page_->isAncestorOf(row)) return false;
    const QList<BaseListItem*> rows = rowKeysRowsOf(page_);
    const qsizetype at = rows.indexOf(row);
    const qsizetype next = at + (k->key() == Qt::Key_Down ? 1 : -1);
    if (at < 0 || next < 0 || next >= rows.size()) return true;
    rows[next]->setFocus(k->key() == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

 private:
  QPointer<QWidget> page_;
};

}  // namespace

void installRowKeys(QWidget* page) {
  if (page) new ListRowKeys(page);
}

namespace {
constexpr int kRowKeysAfterTitleMs = 250;
}  // namespace

void focusFirstRow(QWidget* page) {
  QPointer<QWidget> p(page);
  // After the rows view has been rebuilt, and after the app bar's title has had the keyboard
  // (200 ms after the page's first frame), so that the title is read first and the row keeps
  // the keyboard however fast the rows arrive.
  QTimer::singleShot(kRowKeysAfterTitleMs, page, [p] {
    // A page in a tab not shown (or already closed) leaves the keyboard where it is.
    if (!p || !p->isVisible()) return;
    // A dialog over the page (a window of its own) or one of its rows has the keyboard.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() != p->window()) return;
    // While no window is active (another program's, or the progress box has just closed and
    // the activation is not back yet) the page's window still knows what the user reached.
    if (!focused) focused = p->window()->focusWidget();
    if (focused && qobject_cast<BaseListItem*>(focused)) return;
    // Something of the page the user reached (a search field, a button) keeps it; the app
    // bar's title only had it so that the page is read from its title.
    if (focused && p->isAncestorOf(focused)) {
      const MyAppBar* bar = nullptr;
      for (QWidget* w = focused; w && w != p; w = w->parentWidget())
        if ((bar = qobject_cast<MyAppBar*>(w))) break;
      if (!bar) return;
    }
    const QList<BaseListItem*> rows = rowKeysRowsOf(p);
    if (!rows.isEmpty()) rows.first()->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace tallora
