#include "ui/widgets/list_checkbox_select_dialog.h"

#include <QHBoxLayout>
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
    Spoken::setLabel(row, text);
    connect(row, &QAbstractButton::clicked, this, [this, i] { tapRow(i); });
    rowWidgets_.append(row);
    switches_.append(box);
    entries.append(row);
  }
  list_->setEntries(entries);
  // Tab visits a row, then its switch, then the next row.
  for (int i = 0; i < rowWidgets_.size(); ++i) {
    QWidget::setTabOrder(rowWidgets_[i], switches_[i]);
    if (i + 1 < rowWidgets_.size()) QWidget::setTabOrder(switches_[i], rowWidgets_[i + 1]);
  }
  // The first row at once; the title 400 ms later, so that it is read first.
  if (!rowWidgets_.isEmpty()) Toast::focus(rowWidgets_.first(), true, 0);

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
