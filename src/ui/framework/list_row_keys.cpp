#include "ui/framework/list_row_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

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
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool homeOrEnd = k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
    if (mods != Qt::NoModifier && !(mods == Qt::ControlModifier && homeOrEnd)) return false;
    auto* row = qobject_cast<BaseListItem*>(obj);
    if (!row || !page_->isAncestorOf(row)) return false;
    const QList<BaseListItem*> rows = rowKeysRowsOf(page_);
    const qsizetype at = rows.indexOf(row);
    if (at < 0) return false;
    const qsizetype last = rows.size() - 1;
    // A page of rows: as many as the page's height holds, one at least.
    const qsizetype page = std::max<qsizetype>(1, page_->height() / std::max(1, row->height()));
    qsizetype next = at;
    switch (k->key()) {
      case Qt::Key_Up: next = at - 1; break;
      case Qt::Key_Down: next = at + 1; break;
      case Qt::Key_Home: next = 0; break;
      case Qt::Key_End: next = last; break;
      case Qt::Key_PageUp: next = std::max<qsizetype>(0, at - page); break;
      case Qt::Key_PageDown: next = std::min(last, at + page); break;
      default: return false;
    }
    if (next < 0 || next > last || next == at) return true;
    rows[next]->setFocus(next > at ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
  focusRowAfterTitle(
      page, [](QWidget* focused) { return qobject_cast<BaseListItem*>(focused) != nullptr; },
      [page] {
        const QList<BaseListItem*> rows = rowKeysRowsOf(page);
        if (!rows.isEmpty()) rows.first()->setFocus(Qt::OtherFocusReason);
      });
}

void focusRowAfterTitle(QWidget* page, std::function<bool(QWidget*)> isRow, std::function<void()> focusRow) {
  QPointer<QWidget> p(page);
  // After the rows view has been rebuilt, and after the app bar's title has had the keyboard
  // (200 ms after the page's first frame), so that the title is read first and the row keeps
  // the keyboard however fast the rows arrive.
  QTimer::singleShot(kRowKeysAfterTitleMs, page, [p, isRow = std::move(isRow), focusRow = std::move(focusRow)] {
    // A page in a tab not shown (or already closed) leaves the keyboard where it is.
    if (!p || !p->isVisible()) return;
    // A dialog over the page (a window of its own) or one of its rows has the keyboard.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() != p->window()) return;
    // While no window is active (another program's, or the progress box has just closed and
    // the activation is not back yet) the page's window still knows what the user reached.
    if (!focused) focused = p->window()->focusWidget();
    if (focused && isRow(focused)) return;
    // Something of the page the user reached (a search field, a button) keeps it; the app
    // bar's title only had it so that the page is read from its title.
    if (focused && p->isAncestorOf(focused)) {
      const MyAppBar* bar = nullptr;
      for (QWidget* w = focused; w && w != p; w = w->parentWidget())
        if ((bar = qobject_cast<MyAppBar*>(w))) break;
      if (!bar) return;
    }
    focusRow();
  });
}

}  // namespace tallora
