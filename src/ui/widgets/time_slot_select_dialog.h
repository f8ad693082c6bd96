#pragma once

// Asks for a start and an end: two rows that each open the date or time entry of the
// dialog's kind, and "确定", which closes the dialog and hands both values on as they are
// (an end before the start included: the callers take the pair unchanged).

#include <QDateTime>
#include <QWidget>
#include <functional>

namespace tallora {

class BaseDialog;
class ClickItem;

class TimeSlotSelectDialog : public QWidget {
  Q_OBJECT
 public:
  // Opens the entry for one end: whether it is a date entry, its action code, the title,
  // the row's value, and where the chosen value goes. The page framework supplies it.
  using Picker = std::function<void(bool dateEntry, int action, const QString& title,
                                    const QDateTime& initial,
                                    std::function<void(const QDateTime&)> onChosen)>;

  // Kinds 0 to 3 ask dates with the kind as action code, 4 to 6 times with the kind − 4;
  // any other kind shows and asks year-month-day.
  TimeSlotSelectDialog(int action, const QDateTime& start, const QDateTime& end,
                       std::function<void(const QDateTime&, const QDateTime&)> onConfirm,
                       Picker picker, QWidget* parent = nullptr);

  // How a kind shows its values ("yyyy-MM-dd", "HH:mm" …).
  static QString displayPattern(int action);

  BaseDialog* frame() const { return frame_; }
  ClickItem* startRow() const { return startRow_; }
  ClickItem* endRow() const { return endRow_; }
  QDateTime start() const { return _start; }
  QDateTime end() const { return _end; }

 private:
  void _selectTimeDialog(int which);
  void confirm();

  int _action;
  QDateTime _start;
  QDateTime _end;
  QString pattern_;
  std::function<void(const QDateTime&, const QDateTime&)> onConfirm_;
  Picker picker_;
  BaseDialog* frame_ = nullptr;
  ClickItem* startRow_ = nullptr;
  ClickItem* endRow_ = nullptr;
};

}  // namespace tallora
