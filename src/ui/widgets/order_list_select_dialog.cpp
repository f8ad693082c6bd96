#include "ui/widgets/order_list_select_dialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/utils/string_ex.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

OrderListCheckBoxSelectDialog::OrderListCheckBoxSelectDialog(Confirm onConfirm, const QString& title,
                                                             const QList<ObjectItemEntity>& items,
                                                             bool singleChoose, QWidget* parent)
    : BaseHotKeyPage(parent), onConfirm_(std::move(onConfirm)), singleChoose_(singleChoose), items_(items) {
  ElasticDialogRoute::markBackdrop(this);
  setFocusPolicy(Qt::ClickFocus);
  for (int i = 0; i < items_.size(); ++i) visible_.append(i);
  if (items_.size() >= kSearchFrom) {
    const SelectionSearch s = SelectionSearch::make(this, 40, [this](const QString& text) { search(text); });
    searchController_ = s.controller;
    searchRow_ = s.row;
  }
  for (int i = 0; i < items_.size(); ++i) {
    CheckBoxButton::Options bo;
    bo.subTitle = items_[i].description.value_or(QString());
    // The switch shows its new state by itself; the flag goes into the row.
    auto* box = new CheckBoxButton(items_[i].item.value_or(QString()), items_[i].selected(),
                                   [this, i](bool on) { items_[i].entity = on; }, bo);
    switches_.append(box);
  }
  list_ = new SelectionList();
  refreshRows();

  BaseDialog::Options fo;
  fo.confirmBtnText = StringEx::withCtrlS(QStringLiteral("确定"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new BaseDialog(list_, [this] { handleSave(); }, title, std::move(fo), this);
  lay->addWidget(frame_);
  Toast::focus(this, true, 0);
}

OrderListCheckBoxSelectDialog::~OrderListCheckBoxSelectDialog() {
  if (searchController_) searchController_->dispose();
}

void OrderListCheckBoxSelectDialog::showEvent(QShowEvent* e) {
  BaseHotKeyPage::showEvent(e);
  if (!started_) {
    started_ = true;
    // On top of the navigator from now on: the save key comes here.
    didChangeDependencies();
  }
}

void OrderListCheckBoxSelectDialog::keyPressEvent(QKeyEvent* e) {
  // Without the application's save key (no shell), Ctrl+S still saves here.
  if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier && !e->isAutoRepeat()) {
    e->accept();
    handleSave();
    return;
  }
  BaseHotKeyPage::keyPressEvent(e);
}

void OrderListCheckBoxSelectDialog::refreshRows() {
  QList<QWidget*> entries;
  if (searchRow_) entries.append(searchRow_);
  for (int i : visible_) entries.append(switches_[i]);
  list_->setEntries(entries);
}

void OrderListCheckBoxSelectDialog::search(const QString& text) {
  visible_.clear();
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i].isPair(text)) visible_.append(i);
  refreshRows();
}

void OrderListCheckBoxSelectDialog::handleSave() {
  if (saved_) return;
  saved_ = true;
  QList<ObjectItemEntity> checked;
  for (const ObjectItemEntity& r : items_)
    if (r.selected()) checked.append(r);
  const Confirm onConfirm = onConfirm_;
  closeDialogOf(this);
  if (onConfirm) onConfirm(checked);
}

}  // namespace tallora
