#pragma once

// A titled block of several lines of text with a character counter and a clear icon (the
// agreement title and body of the WeChat recharge agreement, for example).
//
// Ownership: the controller stays the page's; the block never deletes it.

#include <QPointer>
#include <QWidget>


namespace tallora {

class PaintedText;
class DrawerItem;
class SemanticsIcon;
class TextEditingController;
class TextField;

class InputTextItem : public QWidget {
  Q_OBJECT
 public:
  // `maxLength` 0: 30 characters.
  InputTextItem(TextEditingController* controller, const QString& title, int maxLength = 0,
                bool autofocus = false, QWidget* parent = nullptr);

  int maxLength() const { return _maxLength; }
  TextField* field() const { return field_; }
  DrawerItem* heading() const { return heading_; }
  PaintedText* counter() const { return counter_; }
  SemanticsIcon* clearIcon() const { return clear_; }
  // What the counter would say; the counter itself stays outside the screen reader's view.
  QString counterSpokenText() const;

 private:
  void updateCounter();

  int _maxLength;
  QPointer<TextEditingController> controller_;
  DrawerItem* heading_ = nullptr;
  TextField* field_ = nullptr;
  PaintedText* counter_ = nullptr;
  SemanticsIcon* clear_ = nullptr;
};

}  // namespace tallora
