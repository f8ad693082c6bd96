#pragma once

// The two lists over the sixteen theme colours (Colours::themeStyleTags, in that order):
// "主题样式" chooses the client's theme, stored and applied at once, then closes; "颜色设置"
// is a colour picker whose every tap announces the colour as a ColorEvent and stays open.

#include <QList>
#include <QString>
#include <functional>

#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/widgets/tap_button.h"

namespace tallora {

// One colour of the lists: its description, and a box bordered in the colour that is
// checked on the chosen row. The reader hears the row alone: the description (also its
// tooltip) and the checked state; the parts inside take no focus.
class ThemeColorRow : public TapButton {
  Q_OBJECT
 public:
  ThemeColorRow(const QString& tag, std::function<void()> onTap, QWidget* parent = nullptr);

  const QString& tag() const { return tag_; }
  QString description() const;
  // The tag's colour; blue when the table has none.
  static QColor colorOf(const QString& tag);

 protected:
  // Only the page decides which row is checked.
  void nextCheckState() override {}
  void paintEvent(QPaintEvent*) override;

 private:
  QString tag_;
};

// The page frame both lists share: the title bar with its back button and the rows with
// dividers between them.
class ThemeListPage : public BasePage {
  Q_OBJECT
 public:
  const QList<ThemeColorRow*>& rows() const { return rows_; }
  // The row of the tag; none for a tag not in the table.
  ThemeColorRow* rowOf(const QString& tag) const;

 protected:
  ThemeListPage(const QString& title, QWidget* parent);
  BasePresenter* createPresenter() override;
  virtual void onTap(int index) = 0;
  // Checks the row at `index` alone (none outside the rows).
  void markChecked(int index);

 private:
  QList<ThemeColorRow*> rows_;
};

class ThemePage : public ThemeListPage {
  Q_OBJECT
 public:
  explicit ThemePage(QWidget* parent = nullptr);

 protected:
  void onTap(int index) override;
};

class BgColorPage : public ThemeListPage {
  Q_OBJECT
 public:
  explicit BgColorPage(QWidget* parent = nullptr);
  // The row last tapped in this page; none at start.
  int tappedIndex() const { return tapped_; }

 protected:
  void onTap(int index) override;

 private:
  int tapped_ = -1;
};

}  // namespace tallora
