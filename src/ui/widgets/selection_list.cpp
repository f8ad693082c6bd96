/*
 * Builds the search row of a selection dialog and a scroll area that stacks entry widgets in a
 * column. setEntries lays the widgets out, chains their tab order and puts the list on each as an
 * event filter; eventFilter then turns Up and Down into a focus move through neighbour(), which
 * passes over entries where focusTarget() finds nothing to focus. The entries are held as guarded
 * pointers, so one deleted by its owner reads as null and is skipped.
 */
#include "ui/widgets/selection_list.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

SelectionSearch SelectionSearch::make(QObject* owner, qreal height, std::function<void(const QString&)> onChanged) {
  TextEditController::Options o;
  o.hintText = QStringLiteral("请输入关键字、拼音或拼音首字母");
  o.textAlign = Qt::AlignLeft;
  SelectionSearch s;
  s.controller = new TextEditController(QStringLiteral("search"), QStringLiteral("搜索"), o, owner);
  TextFieldItem::Options ro;
  ro.height = height;
  ro.onChanged = std::move(onChanged);
  s.row = new TextFieldItem(s.controller, ro);
  return s;
}

namespace {

// The widget of an entry that takes the keyboard focus: the entry itself, else its first
// child that takes it (a form row's editor).
QWidget* focusTarget(QWidget* entry) {
  // Visibility is asked relative to the parent, so an entry that has been shown counts even while
  // its dialog is not on screen.
  if (!entry || !entry->isVisibleTo(entry->parentWidget()) || !entry->isEnabled()) return nullptr;
  if (entry->focusPolicy() & Qt::TabFocus) return entry;
  const QList<QWidget*> kids = entry->findChildren<QWidget*>();
  for (QWidget* w : kids) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(entry) && w->isEnabled()) return w;
  }
  return nullptr;
}

}  // namespace

SelectionList::SelectionList(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  setBackgroundRole(QPalette::NoRole);
  viewport()->setAutoFillBackground(false);
  body_ = new QWidget(this);
  body_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(body_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The stretch stays last because setEntries inserts from index 0; it takes up spare height below
  // the entries.
  column_->addStretch(1);
  setWidget(body_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SelectionList::setSpacing(int spacing) { column_->setSpacing(spacing); }

void SelectionList::setEntries(const QList<QWidget*>& entries) {
  // A dropped entry leaves the layout but remains a child of body_, so it is destroyed with the
  // list unless its owner deletes or moves it first.
  for (const QPointer<QWidget>& old : entries_) {
    if (old && !entries.contains(old.data())) {
      column_->removeWidget(old);
      old->hide();
    }
  }
  // Taken out and put back in order: the layout's order is the order on screen.
  for (QWidget* w : entries) column_->removeWidget(w);
  int at = 0;
  for (QWidget* w : entries) {
    // setParent hides a widget, so entries already in place are left alone and show() follows for
    // the others.
    if (w->parentWidget() != body_) w->setParent(body_);
    column_->insertWidget(at++, w);
    w->show();
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
  entries_.clear();
  for (QWidget* w : entries) entries_.append(w);
  // The keyboard order follows the screen's order, also for entries made later.
  QWidget* prev = nullptr;
  for (QWidget* w : entries) {
    QWidget* t = focusTarget(w);
    // prev stays as it was for an entry that cannot take focus: with A, a plain label and B, the
    // one link made is A to B.
    if (!t) continue;
    if (prev) QWidget::setTabOrder(prev, t);
    prev = t;
  }
  updateGeometry();
}

// QScrollArea limits its own hint by the font height, which would make a long list scroll before
// the dialog runs out of room.
QSize SelectionList::sizeHint() const {
  const QSize body = body_->sizeHint();
  return {body.width(), body.height() + 2 * frameWidth()};
}

QSize SelectionList::minimumSizeHint() const { return {0, 0}; }

QWidget* SelectionList::neighbour(QWidget* from, int step) const {
  int at = -1;
  for (int i = 0; i < entries_.size(); ++i) {
    QWidget* e = entries_[i];
    // `from` may be an editor deep inside a row, so ancestors count as well as the entry itself.
    if (e && (e == from || e->isAncestorOf(from))) {
      at = i;
      break;
    }
  }
  if (at < 0) return nullptr;
  for (int i = at + step; i >= 0 && i < entries_.size(); i += step) {
    if (QWidget* t = focusTarget(entries_[i])) return t;
  }
  return nullptr;
}

bool SelectionList::eventFilter(QObject* obj, QEvent* ev) {
  auto* w = qobject_cast<QWidget*>(obj);
  if (w && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    // macOS sets the keypad modifier on arrow keys, so that bit is ignored; arrows with Shift,
    // Ctrl or Alt pass through.
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      // A key that an inner editor ignored arrives here through its entry, so the focused widget
      // is preferred as the starting point.
      QWidget* from = QWidget::focusWidget() ? QWidget::focusWidget() : w;
      if (QWidget* next = neighbour(from, k->key() == Qt::Key_Down ? 1 : -1)) {
        next->setFocus(k->key() == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        ensureWidgetVisible(next, 0, 0);
      }
      // Consumed even at either end of the list, so the scroll area does not scroll on the same
      // key.
      return true;
    }
  }
  if (w && ev->type() == QEvent::FocusIn) {
    // The entry (or its editor) gained the focus: bring it into view.
    ensureWidgetVisible(w, 0, 0);
  }
  return QScrollArea::eventFilter(obj, ev);
}

}  // namespace tallora
