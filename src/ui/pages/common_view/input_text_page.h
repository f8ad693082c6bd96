#pragma once

// The text input pages any page opens through a route: "/inputTextPage" edits one longer
// text (a remark) and returns it with "完成" or Ctrl+S; "/InputTextAction" shows a stored
// text (an SMS template) with "菜单" to edit or delete it, and refuses an empty text.
// Neither has a presenter or sends a request; the back arrow returns nothing.

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/entity/page_arguments.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/common_view/common_view_routes.h"
#include "ui/pages/shell_routes.h"

class QStackedWidget;

namespace tallora {

class FocusText;
class MyButton;
class SemanticsTextField;

class InputTextPage : public BasePage {
  Q_OBJECT
 public:
  explicit InputTextPage(const InputTextRoute& route, QWidget* parent = nullptr);

  QString text() const { return text_; }
  SemanticsTextField* field() const { return field_; }
  MyButton* actionButton() const { return action_; }
  // "完成": returns the current text, whatever it holds.
  void done();
  void keyCtrlS2SaveData() override { done(); }

 protected:
  BasePresenter* createPresenter() override { return nullptr; }

 private:
  QString text_;
  SemanticsTextField* field_ = nullptr;
  MyButton* action_ = nullptr;
};

class InputTextActionPage : public BasePage {
  Q_OBJECT
 public:
  explicit InputTextActionPage(InputTextActionRoute route, QWidget* parent = nullptr);

  int action() const { return action_; }
  bool viewing() const { return action_ == 2; }
  QString text() const { return text_; }
  SemanticsTextField* field() const { return field_; }
  FocusText* viewer() const { return viewer_; }
  MyButton* actionButton() const { return button_; }
  // The app bar's action: the menu while viewing, else "完成".
  void onAction();
  // From viewing to editing, once.
  void startEditing();

 protected:
  BasePresenter* createPresenter() override { return nullptr; }

 private:
  void complete();
  QCoro::Task<> askDelete();
  SemanticsTextField* makeField();

  InputTextPageArgumentsData args_;
  int action_ = 0;
  QString text_;
  QStackedWidget* body_ = nullptr;
  FocusText* viewer_ = nullptr;
  SemanticsTextField* field_ = nullptr;
  MyButton* button_ = nullptr;
};

}  // namespace tallora
