#pragma once

// Single choice from a list of rows, with extra controls above the rows, expandable groups
// (a row whose `entity` holds a QList<ObjectItemEntity> opens and closes its sub-rows) and,
// for more than 10 rows when searching is allowed, a search field that matches the text,
// its pinyin initials or its full pinyin.
//
// The dialog keeps its own objects of the rows it was given. `items()` reaches them, so
// that an opener that changes a row and calls `rebuild()` through the dialog's key shows
// the change.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/entity/object_item.h"
#include "ui/widgets/tap_button.h"

class QLabel;

namespace tallora {

class BaseDialog;
class ListSelectDialog;
class PaintedIcon;
class SelectionList;
class TextEditController;
class TextFieldItem;

// Lets the opener reach the open dialog (and rebuild it); empty once it closed.
struct ListSelectDialogKey {
  QPointer<ListSelectDialog> dialog;
};

struct ListSelectDialogOptions {
  std::shared_ptr<ListSelectDialogKey> key{};
  // When set, the bottom buttons "确定" (runs it, closing is left to it) and "取消".
  std::function<void()> confirmPressed{};
  bool needBack = true;  // the dialog closes before the pick callback runs
  QString title{};       // handed to the frame, which hides it
  QList<ObjectItemEntity> items{};
  QList<QWidget*> moreItems{};  // taken over; shown above the rows
  std::function<void(const ObjectItemEntity& row)> onSelect{};
  bool search = false;
  std::optional<int> focusIndex{};  // over moreItems and rows; unset counts as 0
  QString tips{};                   // not shown
};

// One row of the list: its text on one line, the description below, a trailing arrow.
class ListSelectRow : public TapButton {
  Q_OBJECT
 public:
  explicit ListSelectRow(QWidget* parent = nullptr);
  // `open` only matters for a group.
  void showRow(const ObjectItemEntity& row, bool group, bool open, bool highlighted);
  QString shownText() const;
  QString shownDescription() const;
  bool arrowDown() const;
  bool highlighted() const { return highlighted_; }
  bool isGroup() const { return group_; }
  QColor fillColor() const;

 Q_SIGNALS:
  void focused();

 protected:
  void paintEvent(QPaintEvent*) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  QLabel* text_;
  QLabel* description_;
  PaintedIcon* arrow_;
  bool group_ = false;
  bool highlighted_ = false;
};

class ListSelectDialog : public QWidget {
  Q_OBJECT
 public:
  using Options = ListSelectDialogOptions;

  static constexpr int kSearchFrom = 11;  // rows needed for the search field

  explicit ListSelectDialog(Options options, QWidget* parent = nullptr);
  ~ListSelectDialog() override;

  // The rows the dialog was created with (its own objects, for the opener to change).
  QList<ObjectItemEntity*> items() const;
  // Shows the rows again after the opener changed them.
  void rebuild();

  // The rows on show, in order.
  QList<const ObjectItemEntity*> visibleRows() const;
  int visibleCount() const { return static_cast<int>(visible_.size()); }
  ListSelectRow* rowWidget(int visibleIndex) const;
  // Picks or toggles the visible row, as a tap on it does.
  void activate(int visibleIndex);
  // Runs the search as an edit of the search text does.
  void search(const QString& text);
  // A group whose first sub-row is on show.
  bool hasOpenMoreItem(const ObjectItemEntity& row) const;

  TextFieldItem* searchRow() const { return searchRow_; }
  TextEditController* searchController() const { return searchController_; }
  BaseDialog* frame() const { return frame_; }
  SelectionList* list() const { return list_; }
  QWidget* firstFocus() const { return firstFocus_; }
  const QList<QWidget*>& moreItems() const { return moreItems_; }
  // The row that last gained the focus.
  const ObjectItemEntity* highlightedRow() const { return highlighted_; }

 private:
  using Row = std::shared_ptr<ObjectItemEntity>;

  const QList<Row>& childrenOf(const Row& row);
  bool isGroup(const ObjectItemEntity& row) const;
  void activateRow(const Row& row);
  void onRowFocused(const ObjectItemEntity* row);
  void refreshRows();
  void makeSearchController();

  Options options_;
  QList<Row> items_;
  QList<Row> visible_;
  QHash<const ObjectItemEntity*, QList<Row>> children_;
  QHash<const ObjectItemEntity*, ListSelectRow*> widgets_;
  QList<QWidget*> moreItems_;
  const ObjectItemEntity* highlighted_ = nullptr;
  QPointer<QWidget> firstFocus_;
  TextEditController* searchController_ = nullptr;
  TextFieldItem* searchRow_ = nullptr;
  SelectionList* list_ = nullptr;
  BaseDialog* frame_ = nullptr;
  bool closed_ = false;
};

}  // namespace tallora
