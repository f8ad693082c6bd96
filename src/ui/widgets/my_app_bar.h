#pragma once

// The title bar of nearly every page: back or close, the title with an optional subtitle,
// a search icon, up to two text actions and extra controls; or, for list pages, a filter
// line under the bar with the current criteria and the time range.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace tallora {

class FocusText;
class MergeSemanticsLayout;
class MyButton;
class SemanticsIcon;

struct MyAppBarOptions {
  QString title;       // the page title
  QString fixedTitle;  // when not empty at set-up, shown instead of the page title
  QString subTitle;
  bool showBack = true;
  bool centerTitle = false;
  bool showSearch = false;
  std::optional<QString> searchHint;
  std::function<void()> onSearch;
  QString actionName;
  std::function<void()> onPressed;
  QString actionName2;
  std::function<void()> onPressed2;
  QList<QWidget*> actions;
  bool headerInBarBottom = false;
  std::function<void(int)> onTapBottomMenuClick;
};

class MyAppBar : public QWidget {
  Q_OBJECT
 public:
  using Options = MyAppBarOptions;
  explicit MyAppBar(Options options, QWidget* parent = nullptr);

  // 108 high with the filter line, else 48.
  int preferredHeight() const { return options_.headerInBarBottom ? 108 : 48; }
  QSize sizeHint() const override;

  // The displayed subtitle and search hint change only through these.
  void refresh(const QString& subTitle, const QString& searchHint);
  void updateSubTitle(const QString& subTitle);
  void updateSearchHint(const QString& searchHint);
  QString subTitle() const { return subTitle_; }
  QString searchHint() const { return searchHint_; }

  SemanticsIcon* backButton() const { return back_; }
  FocusText* titleText() const { return title_; }
  FocusText* subTitleText() const { return sub_; }
  SemanticsIcon* searchIcon() const { return search_; }
  MyButton* actionButton() const { return action1_; }
  MyButton* actionButton2() const { return action2_; }
  MyButton* filterButton() const { return filter_; }
  MyButton* timeButton() const { return time_; }
  QWidget* filterLine() const { return filterLine_; }
  MergeSemanticsLayout* titleGroup() const { return titleGroup_; }
  // True when the toolbar shows any action (search, text actions or extra controls).
  bool hasActions() const;

  // The close/back rule: pops the route the bar is on, when it is the top one.
  void goBack();

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void applyTexts();
  void applyTheme();
  void updateBackIcon();

  Options options_;
  QString titleText_;
  QString subTitle_;
  QString searchHint_;
  bool tabletIcon_ = true;
  SemanticsIcon* back_ = nullptr;
  FocusText* title_ = nullptr;
  FocusText* sub_ = nullptr;
  MergeSemanticsLayout* titleGroup_ = nullptr;
  SemanticsIcon* search_ = nullptr;
  MyButton* action1_ = nullptr;
  MyButton* action2_ = nullptr;
  QWidget* actionsRow_ = nullptr;
  QWidget* filterLine_ = nullptr;
  MyButton* filter_ = nullptr;
  MyButton* time_ = nullptr;
};

}  // namespace tallora
