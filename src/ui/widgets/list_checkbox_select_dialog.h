#pragma once

// Work shifts of a day with a switch each ("当天班次时间段"). The switches set the shifts'
// `choosed` flags; "确定" hands the dialog to the confirm action, which reads the flags and
// closes the dialog itself. Tapping a row (beside its switch) hands that shift to the row
// action. The switches are one Tab stop: Up and Down move between them.

#include <QList>
#include <QWidget>
#include <functional>

#include "core/entity/zelto/shift_entity.h"

namespace tallora {

class BaseDialog;
class CheckBoxButton;
class SelectionList;
class TapButton;
class ListCheckBoxSelectDialog;

struct ListCheckBoxSelectDialogOptions {
  // Runs on "确定"; the dialog stays open until it calls close().
  std::function<void(ListCheckBoxSelectDialog& dialog)> confirmPressed{};
  bool needBack = true;  // a row tap closes the dialog before the row action
  QString title{};
  QList<ShiftEntity> items{};
  std::function<void(const ShiftEntity& shift)> onRowTap{};
  QString tips{};  // not shown
};

class ListCheckBoxSelectDialog : public QWidget {
  Q_OBJECT
 public:
  using Options = ListCheckBoxSelectDialogOptions;

  explicit ListCheckBoxSelectDialog(Options options, QWidget* parent = nullptr);

  // The shifts with their flags as the switches left them.
  const QList<ShiftEntity>& rows() const { return rows_; }
  void close();

  // The parts, for tests.
  BaseDialog* frame() const { return frame_; }
  int rowCount() const { return static_cast<int>(rowWidgets_.size()); }
  TapButton* rowWidget(int index) const { return rowWidgets_.value(index); }
  CheckBoxButton* switchOf(int index) const { return switches_.value(index); }
  // The text of a row: name, "：", arrival, "至", leaving.
  static QString rowText(const ShiftEntity& shift);
  // A tap on the row beside its switch.
  void tapRow(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Options options_;
  QList<ShiftEntity> rows_;
  QList<TapButton*> rowWidgets_;
  QList<CheckBoxButton*> switches_;
  BaseDialog* frame_ = nullptr;
  SelectionList* list_ = nullptr;
  bool closed_ = false;
};

}  // namespace tallora
