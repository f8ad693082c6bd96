#pragma once

// Several choices with a switch per row, a search field for more than 10 rows and the save
// key Ctrl+S ("确定(Ctrl+S)"). Each row's `entity` holds its on/off flag; switching writes
// the new flag there. Saving closes the dialog and hands over every row switched on, in row
// order, also rows that the search hides.
//
// The dialog is a hot-key page of its own: while it is on top, the application's save key
// reaches it.

#include <QList>

#include "core/entity/object_item.h"
#include "ui/widgets/base_hot_key_page.h"

namespace tallora {

class BaseDialog;
class CheckBoxButton;
class SelectionList;
class TextEditController;
class TextFieldItem;

class OrderListCheckBoxSelectDialog : public BaseHotKeyPage {
  Q_OBJECT
 public:
  using Confirm = std::function<void(const QList<ObjectItemEntity>& checked)>;

  static constexpr int kSearchFrom = 11;

  OrderListCheckBoxSelectDialog(Confirm onConfirm, const QString& title,
                                const QList<ObjectItemEntity>& items, bool singleChoose = false,
                                QWidget* parent = nullptr);
  ~OrderListCheckBoxSelectDialog() override;

  void keyCtrlS2SaveData() override { handleSave(); }
  // The save behind "确定" and Ctrl+S.
  void handleSave();
  void search(const QString& text);

  const QList<ObjectItemEntity>& items() const { return items_; }
  // The positions (in items()) of the rows on show.
  const QList<int>& visible() const { return visible_; }
  CheckBoxButton* switchOf(int itemIndex) const { return switches_.value(itemIndex); }
  TextFieldItem* searchRow() const { return searchRow_; }
  TextEditController* searchController() const { return searchController_; }
  BaseDialog* frame() const { return frame_; }
  bool singleChoose() const { return singleChoose_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void refreshRows();

  Confirm onConfirm_;
  bool singleChoose_;
  QList<ObjectItemEntity> items_;
  QList<int> visible_;
  QList<CheckBoxButton*> switches_;
  TextEditController* searchController_ = nullptr;
  TextFieldItem* searchRow_ = nullptr;
  SelectionList* list_ = nullptr;
  BaseDialog* frame_ = nullptr;
  bool saved_ = false;
};

}  // namespace tallora
