/*
 * Builds its controls once, in the constructor, and exposes them through plain accessors, while
 * the typed text leaves through a single callback.
 */
#pragma once

// A top bar with a back control, a search field and a "搜索" button.

#include <QWidget>
#include <functional>

class QLineEdit;

namespace tallora {

class MyButton;
class SemanticsIcon;

class MySearchBar : public QWidget {
  Q_OBJECT
 public:
  explicit MySearchBar(std::function<void(const QString&)> onSearch, QWidget* parent = nullptr);
  // Keeps the width of the base hint; the height matches the fixed 48 px set in the constructor.
  QSize sizeHint() const override { return {QWidget::sizeHint().width(), 48}; }

  QLineEdit* field() const { return field_; }
  SemanticsIcon* backButton() const { return back_; }
  SemanticsIcon* clearButton() const { return clear_; }
  MyButton* searchButton() const { return search_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void runSearch(const QString& text);
  void applyTheme();

  // May be empty; runSearch checks it before calling.
  std::function<void(const QString&)> onSearch_;
  QLineEdit* field_;
  QWidget* fieldBox_;
  SemanticsIcon* back_;
  SemanticsIcon* clear_;
  MyButton* search_;
};

}  // namespace tallora
