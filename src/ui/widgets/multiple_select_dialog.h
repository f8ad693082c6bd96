#pragma once

// Several choices with a switch per row, some switched on beforehand (rows whose `id`
// equals a preselected row's). "确定" hands over the chosen rows in the order they were
// chosen (the preselected ones first, in row order); the dialog then closes unless the
// callback answers false.

#include <QList>
#include <QWidget>
#include <functional>

#include "core/entity/object_item.h"

namespace tallora {

class BaseDialog;
class CheckBoxButton;
class SelectionList;

class MultipleSelectDialogPage : public QWidget {
  Q_OBJECT
 public:
  // Answers whether the dialog may close.
  using Confirm = std::function<bool(const QList<ObjectItemEntity>& chosen)>;

  MultipleSelectDialogPage(const QString& title, const QList<ObjectItemEntity>& preselected,
                           const QList<ObjectItemEntity>& items, Confirm onConfirm,
                           QWidget* parent = nullptr);

  // The positions of the chosen rows, in the order they were chosen.
  const QList<int>& selection() const { return selection_; }
  QList<ObjectItemEntity> chosen() const;
  void setChosen(int index, bool on);
  void confirm();

  BaseDialog* frame() const { return frame_; }
  CheckBoxButton* switchOf(int index) const { return switches_.value(index); }

 private:
  QList<ObjectItemEntity> items_;
  QList<int> selection_;
  Confirm onConfirm_;
  QList<CheckBoxButton*> switches_;
  BaseDialog* frame_ = nullptr;
  SelectionList* list_ = nullptr;
};

}  // namespace tallora
