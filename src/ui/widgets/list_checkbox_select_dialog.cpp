#include "ui/widgets/list_checkbox_select_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// A shift's row: 60 high, the switch row inside, a divider under it unless it is the last.
class ShiftRow : public TapButton {
 public:
  ShiftRow(CheckBoxButton* box, bool divider, QWidget* parent = nullptr)
      : TapButton(parent), divider_(divider) {
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(8 + 10, 0, 10, divider ? 1 : 0);
    box->setParent(this);
    lay->addWidget(box);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (hasFocus()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    if (divider_) p.fillRect(QRect(0, height() - 1, width(), 1), ThemeExtension::dividerColor());
  }

 private:
  bool divider_;
};

}  // namespace

QString ListCheckBoxSelectDialog::rowText(const ShiftEntity& shift) {
  return shift.name.value_or(QString()) + QStringLiteral("：") + BaseItemEntity::getTime(shift.arriveTime.value_or(0)) +
         QStringLiteral("至") + BaseItemEntity::getTime(shift.leaveTime.value_or(0));
}

ListCheckBoxSelectDialog::ListCheckBoxSelectDialog(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), rows_(options_.items) {
  ElasticDialogRoute::markBackdrop(this);
  options_.items.clear();
  list_ = new SelectionList();
  QList<QWidget*> entries;
  for (int i = 0; i < rows_.size(); ++i) {
    const QString text = rowText(rows_[i]);
    auto* box = new CheckBoxButton(text, rows_[i].choosed, [this, i](bool on) { rows_[i].choosed = on; });
    auto* row = new ShiftRow(box, i + 1 < rows_.size());
    // The switches are the choice, one Tab stop as a group: Up and Down move between them,
    // Space switches, Tab leaves the group. The row beside a switch takes a click only.
    row->setFocusPolicy(Qt::NoFocus);
    Spoken::setLabel(row, text);
    box->installEventFilter(this);
    connect(row, &QAbstractButton::clicked, this, [this, i] { tapRow(i); });
    rowWidgets_.append(row);
    switches_.append(box);
    entries.append(row);
  }
  list_->setEntries(entries);
  // The first switch at once; the title 400 ms later, so that it is read first.
  if (!switches_.isEmpty()) Toast::focus(switches_.first(), true, 0);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new BaseDialog(
      list_,
      [this] {
        if (options_.confirmPressed) options_.confirmPressed(*this);
      },
      options_.title, {}, this);
  lay->addWidget(frame_);
}

bool ListCheckBoxSelectDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<CheckBoxButton*>(watched);
  auto* k = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  if (!k || !box || !switches_.contains(box) || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
    return QWidget::eventFilter(watched, event);
  const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
  // Past the group's last switch (or before its first) to the next stop outside it.
  QWidget* w = back ? switches_.first()->previousInFocusChain() : switches_.last()->nextInFocusChain();
  for (; w && w != switches_.first() && w != switches_.last();
       w = back ? w->previousInFocusChain() : w->nextInFocusChain()) {
    const bool outside = !switches_.contains(qobject_cast<CheckBoxButton*>(w));
    if (outside && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return true;
    }
  }
  return true;
}

void ListCheckBoxSelectDialog::close() {
  closed_ = true;
  closeDialogOf(this);
}

void ListCheckBoxSelectDialog::tapRow(int index) {
  if (closed_ || index < 0 || index >= rows_.size()) return;
  const ShiftEntity shift = rows_[index];
  const auto onRowTap = options_.onRowTap;
  if (options_.needBack) {
    close();
    if (onRowTap) onRowTap(shift);
    return;
  }
  if (shift.id == -1) {
    close();
    return;
  }
  if (onRowTap) onRowTap(shift);
}

}  // namespace tallora
