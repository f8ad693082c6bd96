/*
 * Keeps a start and an end value, shows each in a row formatted by the kind's pattern, and lets
 * the supplied picker replace either one. Pressing a row runs _selectTimeDialog, which turns the
 * kind into the picker's arguments; the answer comes back through a callback that updates the
 * stored value and the row text together. The pair leaves the dialog only through confirm.
 */
#include "ui/widgets/time_slot_select_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/form_items.h"

namespace tallora {

QString TimeSlotSelectDialog::displayPattern(int action) {
  switch (action) {
    case 1: return QStringLiteral("yyyy-MM");
    case 2: return QStringLiteral("MM-dd");
    case 3: return QStringLiteral("MM-dd HH:mm:ss");
    case 4: return QStringLiteral("HH:mm:ss");
    case 5: return QStringLiteral("HH:mm");
    case 6: return QStringLiteral("mm:ss");
    default: return QStringLiteral("yyyy-MM-dd");
  }
}

TimeSlotSelectDialog::TimeSlotSelectDialog(
    int action, const QDateTime& start, const QDateTime& end,
    std::function<void(const QDateTime&, const QDateTime&)> onConfirm, Picker picker,
    QWidget* parent)
    : QWidget(parent),
      _action(action),
      _start(start),
      _end(end),
      pattern_(displayPattern(action)),
      onConfirm_(std::move(onConfirm)),
      picker_(std::move(picker)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 5, 0, 8);
  col->setSpacing(16);
  startRow_ = new ClickItem(QStringLiteral("开始时间"), _start.toString(pattern_),
                            [this] { _selectTimeDialog(0); });
  endRow_ = new ClickItem(QStringLiteral("结束时间"), _end.toString(pattern_),
                          [this] { _selectTimeDialog(1); });
  col->addWidget(startRow_);
  col->addWidget(endRow_);
  frame_ = new BaseDialog(body, [this] { confirm(); }, QStringLiteral("时间段选择"), {}, this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(frame_);
}

void TimeSlotSelectDialog::_selectTimeDialog(int which) {
  if (!picker_) return;
  const bool time = _action >= 4 && _action <= 6;
  // Kind 5 is a time and goes out as action 1, the hour-minute code of TimeHmsInputDialog, which
  // matches its "HH:mm" row. Kind 9 or -1 goes out as date action 0, in step with the default
  // pattern.
  const int action = time ? _action - 4 : (_action >= 0 && _action <= 3 ? _action : 0);
  // The choice may arrive after this dialog is destroyed, so the callback holds a guarded pointer
  // and drops a late answer.
  QPointer<TimeSlotSelectDialog> self(this);
  picker_(!time, action, time ? QStringLiteral("选择时间") : QStringLiteral("选择日期"),
          which == 0 ? _start : _end, [self, which](const QDateTime& chosen) {
            if (!self) return;
            if (which == 0) {
              self->_start = chosen;
              self->startRow_->setContent(chosen.toString(self->pattern_));
            } else {
              self->_end = chosen;
              self->endRow_->setContent(chosen.toString(self->pattern_));
            }
          });
}

void TimeSlotSelectDialog::confirm() {
  // Copied first because closing may destroy the dialog and its members. When closeDialogOf
  // returns false, nothing is delivered.
  const auto onConfirm = onConfirm_;
  const QDateTime start = _start, end = _end;
  if (!closeDialogOf(this)) return;
  if (onConfirm) onConfirm(start, end);
}

}  // namespace tallora
