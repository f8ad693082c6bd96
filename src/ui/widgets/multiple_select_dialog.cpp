/*
 * Shows one switch per row inside a dialog frame and keeps the choice as a list of row positions,
 * not of rows. The switches report to setChosen, which is also the entry for choosing from code,
 * so both routes edit the same list. Confirming turns the positions back into rows, passes them to
 * the callback and closes the dialog on a true answer, or straight away when there is no callback.
 */
#include "ui/widgets/multiple_select_dialog.h"

#include <QVBoxLayout>

#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/selection_list.h"

namespace tallora {

MultipleSelectDialogPage::MultipleSelectDialogPage(const QString& title,
                                                   const QList<ObjectItemEntity>& preselected,
                                                   const QList<ObjectItemEntity>& items,
                                                   Confirm onConfirm, QWidget* parent)
    : QWidget(parent), items_(items), onConfirm_(std::move(onConfirm)) {
  ElasticDialogRoute::markBackdrop(this);
  // The outer loop runs over the rows, so the starting order is row order: with rows A, B, C and
  // C, A preselected, the selection is 0, 2.
  for (int i = 0; i < items_.size(); ++i) {
    for (const ObjectItemEntity& p : preselected) {
      // A row preselected twice is still chosen once.
      if (items_[i].id == p.id && !selection_.contains(i)) selection_.append(i);
    }
  }
  list_ = new SelectionList();
  QList<QWidget*> entries;
  for (int i = 0; i < items_.size(); ++i) {
    auto* box = new CheckBoxButton(items_[i].item.value_or(QString()), selection_.contains(i),
                                   [this, i](bool on) { setChosen(i, on); });
    switches_.append(box);
    entries.append(box);
  }
  list_->setEntries(entries);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new BaseDialog(list_, [this] { confirm(); }, title, {}, this);
  lay->addWidget(frame_);
}

void MultipleSelectDialogPage::setChosen(int index, bool on) {
  if (index < 0 || index >= items_.size()) return;
  if (on && !selection_.contains(index)) selection_.append(index);
  if (!on) selection_.removeOne(index);
  CheckBoxButton* box = switches_.value(index);
  // The selection is updated before the toggle, so if the switch reports back here, the index is
  // already in place and is not added twice.
  if (box && box->value() != on) box->toggle();
}

QList<ObjectItemEntity> MultipleSelectDialogPage::chosen() const {
  QList<ObjectItemEntity> out;
  for (int i : selection_) out.append(items_[i]);
  return out;
}

void MultipleSelectDialogPage::confirm() {
  const bool close = onConfirm_ ? onConfirm_(chosen()) : true;
  if (close) closeDialogOf(this);
}

}  // namespace tallora
