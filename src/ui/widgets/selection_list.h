#pragma once

// The scrolling column of the selection dialogs: it is as high as its entries (up to what
// the dialog frame leaves it, then it scrolls), keeps the keyboard order equal to the order
// on screen, and moves the focus between the focusable entries with Up and Down. A focused
// entry is scrolled into view.

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

namespace tallora {

class TextEditController;
class TextFieldItem;

// The search field of the selection dialogs (key "search", title "搜索", the keyword and
// pinyin hint): its controller belongs to `owner`; every edit runs `onChanged`.
struct SelectionSearch {
  TextEditController* controller = nullptr;
  TextFieldItem* row = nullptr;
  static SelectionSearch make(QObject* owner, qreal height, std::function<void(const QString&)> onChanged);
};

class SelectionList : public QScrollArea {
  Q_OBJECT
 public:
  explicit SelectionList(QWidget* parent = nullptr);

  // Shows exactly these entries, in this order; entries shown before and not listed now
  // are hidden (their owner keeps or deletes them). Entries are taken over.
  void setEntries(const QList<QWidget*>& entries);
  const QList<QPointer<QWidget>>& entries() const { return entries_; }
  // Gaps between entries (0 by default).
  void setSpacing(int spacing);
  QWidget* body() const { return body_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  // The next focusable entry from `from` in `step` direction; none at the ends.
  QWidget* neighbour(QWidget* from, int step) const;

  QWidget* body_;
  QVBoxLayout* column_;
  QList<QPointer<QWidget>> entries_;
};

}  // namespace tallora
