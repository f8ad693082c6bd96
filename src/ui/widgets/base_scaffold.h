#pragma once

// The frame of every page: its app bar and body, the guard against closing, and a help
// button when the page belongs to a catalogued function.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace tallora {

class MyAppBar;
class Navigator;
class SemanticsInkWell;

struct BaseScaffoldOptions {
  MyAppBar* appBar = nullptr;
  QColor backgroundColor;          // invalid: the theme's page background
  QString routeName;               // empty: the route that shows the page
  std::function<void(bool didPop)> onPopInvoked;  // given: back and Escape do not close
  bool resizeToAvoidBottomInset = true;
};

// What the help button needs of the function catalogue, the help document and the
// content page; the owners of those install them.
struct ScaffoldHelp {
  struct Item {
    QString title;
    QString text;
  };
  // The name of the first catalogued function whose route equals the route.
  std::function<std::optional<QString>(const QString& route)> findFunction;
  // The help document's item for a function name.
  std::function<std::optional<Item>(const QString& functionName)> findHelpItem;
  std::function<void(QWidget* context, const QString& title, const QString& text, double widthSize)>
      openContentPage;
};

class BaseScaffold : public QWidget {
  Q_OBJECT
 public:
  using Options = BaseScaffoldOptions;
  BaseScaffold(QWidget* body, Options options = {}, QWidget* parent = nullptr);
  ~BaseScaffold() override;

  static ScaffoldHelp& help();

  MyAppBar* appBar() const { return options_.appBar; }
  QWidget* body() const { return body_; }
  // The matched function's name; none until a route matched.
  std::optional<QString> functionName() const { return function_; }
  SemanticsInkWell* helpButton() const { return helpButton_; }
  // The help button's action.
  void checkHelp();

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void findFunction();
  void placeHelp();

  Options options_;
  QWidget* body_;
  std::optional<QString> function_;
  SemanticsInkWell* helpButton_ = nullptr;
  QPointer<Navigator> guarded_;
};

}  // namespace tallora
