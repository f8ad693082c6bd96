#pragma once

// The rows of an edit page, laid out again at every change of its state without losing the
// row that has the focus; and the scrolling column under an app bar they usually fill.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QVBoxLayout;
class QWidget;

namespace tallora {

class MyAppBar;

// The rows of a page kept by key from one layout pass to the next: a row asked for again
// under its key keeps its widget (its focus, and the reader's place), the page updates its
// texts; a row not asked for goes. The part of a key before "@" names the row: a row made
// anew under another "@" part (a new mode or state) takes over the focus of the old one.
class KeyedRows {
 public:
  explicit KeyedRows(QVBoxLayout* layout) : layout_(layout) {}

  // The row under `key` for this pass, made by `make` when there is none.
  template <class W, class Make>
  W* row(const QString& key, Make make) {
    if (auto* kept = dynamic_cast<W*>(kept_.value(key).data())) {
      pass_.append({key, kept});
      return kept;
    }
    W* w = make();
    w->setObjectName(key);
    pass_.append({key, w});
    return w;
  }
  // A row showing `value` that runs `onTap` when tapped; enabled and disabled it is two rows
  // under one name (made anew as it turns on or off, the focus passing from one to the other).
  void tapRow(const QString& key, const QString& title, const QString& value, bool enabled,
              std::function<void()> onTap);
  // Ends the pass: the rows asked for, in that order.
  void place();

  // A scrolling column of rows under `bar` as the whole of `page` (which gets its layout).
  static std::unique_ptr<KeyedRows> inScaffold(QWidget* page, MyAppBar* bar);

 private:
  QVBoxLayout* layout_;
  QHash<QString, QPointer<QWidget>> kept_;
  QList<QPair<QString, QWidget*>> pass_;
};

}  // namespace tallora
