#pragma once

// A labelled switch row; its spoken tooltip carries the state words, and Space toggles it.

#include "ui/widgets/tap_button.h"
#include <functional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace tallora {

class SwitchTrack;

struct CheckBoxButtonOptions {
  QString subTitle{};
  QString valueText{};
  bool enable = true;
  QString confirmText{};  // when not empty, a confirmation asks before the change
  bool alignEnd = false;
  int wordType = 0;
  // Awaited with the current value; the change goes ahead only when it answers true.
  std::function<QCoro::Task<bool>(bool current)> beforeChange{};
  bool speakState = false;
};

class CheckBoxButton : public TapButton {
  Q_OBJECT
 public:
  using Options = CheckBoxButtonOptions;

  CheckBoxButton(const QString& title, bool value, std::function<void(bool)> onChanged,
                 Options options = {}, QWidget* parent = nullptr);

  bool value() const { return value_; }
  QString title() const { return title_; }
  // The page built the row again with this configured value: one that differs from the
  // previous configured value replaces the state.
  void setValue(bool value);
  // Sets the box to checked.
  void updateState();
  // The texts under the title and beside the switch changed (a state the page shows in words).
  void setSubTitle(const QString& subTitle);
  void setValueText(const QString& valueText);
  // Toggles as a tap does (asking first when configured).
  void toggle();

  // The row's accessible name: title, subtitle and value text. The checked state is the
  // check box's own, so the reader says it in its own words.
  QString spokenName() const;
  // The spoken tooltip: state words (with speakState), title, subtitle, value text.
  QString spokenTooltip() const;
  // The words a disabled row shows for its state.
  static QString stateWords(int wordType, bool checked);
  // What a disabled row shows as its value.
  QString readOnlyText() const;
  bool isEnabledRow() const { return options_.enable; }

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent*) override;

 private:
  QCoro::Task<void> runToggle();
  void refresh();

  QString title_;
  bool value_;
  bool configured_;
  std::function<void(bool)> onChanged_;
  Options options_;
  bool busy_ = false;
  QLabel* titleLabel_ = nullptr;
  QLabel* subLabel_ = nullptr;
  QLabel* valueLabel_ = nullptr;
  SwitchTrack* switch_ = nullptr;
};

}  // namespace tallora
