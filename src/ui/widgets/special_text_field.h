#pragma once

// The wrapper of every text field of the client. In blind mode it speaks what the caret
// passes over and what Backspace and Delete remove, says when the caret reaches the start
// or the end, speaks the line (or the whole text) on ArrowUp and ArrowDown and hands those
// two keys of a one-line field to its owner. It gives the field its screen-reader tooltip.
// A masked field gets no feedback, no tooltip and no key callback.

#include <QWidget>
#include <functional>

class QKeyEvent;

namespace tallora {

class TextField;

// Speech of the text controls: handed to the speech layer, not waited for.
namespace fieldSpeech {
// With `symbolNames` a symbol is read by its spoken name (a single character at the caret).
void speak(const QString& text, bool symbolNames = false);
}  // namespace fieldSpeech

struct SpecialTextFieldOptions {
  QString tooltip{};
  bool hasMulLength = false;  // several lines: Enter and the vertical arrows speak lines
  // The release of ArrowUp or ArrowDown in a one-line field, in blind mode.
  std::function<void(QKeyEvent*)> onKeyEvent{};
};

class SpecialTextField : public QWidget {
  Q_OBJECT
 public:
  using Options = SpecialTextFieldOptions;

  // Takes the field over.
  explicit SpecialTextField(TextField* field, Options options = {}, QWidget* parent = nullptr);

  TextField* field() const { return field_; }
  // The tooltip is the one given at creation until an owner replaces it here.
  QString tooltip() const { return tooltip_; }
  void setTooltip(const QString& tooltip);
  void setOnKeyEvent(std::function<void(QKeyEvent*)> fn) { options_.onKeyEvent = std::move(fn); }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  bool feedbackOn() const;
  void keyPressed(int key);
  void keyReleased(QKeyEvent* e);

  TextField* field_;
  Options options_;
  QString tooltip_;
};

}  // namespace tallora
