#pragma once

// The other rows of the edit and detail forms: a row that opens an editor or a picker
// (`ClickItem`, `ClickMultipleItem`), a plain label and value (`TextItem`), a group header
// (`DrawerItem`) and two rows side by side on wide windows (`RowSplitItem`). None of them
// touches the server; taps report through the callbacks.

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/widgets/semantics.h"

namespace tallora {

class PaintedIcon;

// A one-line label that ends in "…" when the text does not fit; a part of a row that the
// screen reader reads as a whole.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(int pixelSize = 14, QWidget* parent = nullptr);
  void setFullText(const QString& text);
  QString fullText() const { return full_; }
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void elide();
  QString full_;
};

struct ClickItemOptions {
  bool enabled = true;
  QColor titleColor{};       // invalid: the theme's text colour
  QColor backgroundColor{};  // invalid: none
  bool centerAlign = false;
  bool semantics = true;   // false: the row is hidden from the screen reader
  bool editHint = false;   // a plain editable entry: padding 8, no border, "轻点两下以编辑"
};

class ClickItem : public SemanticsInkWell {
  Q_OBJECT
 public:
  using Options = ClickItemOptions;

  ClickItem(const QString& title, const QString& content, std::function<void()> onTap,
            Options options = {}, QWidget* parent = nullptr);

  void setContent(const QString& content);
  QString content() const;
  QString title() const;
  PaintedIcon* chevron() const { return chevron_; }
  // What the screen reader says of the row.
  QString spokenText() const;
  // The tap: takes the focus off the last focused field, then runs `onTap` (enabled rows).
  void tap();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void updateSpoken();
  void applyAlignment();

  Options options_;
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
  ElidedLabel* content_ = nullptr;
  PaintedIcon* chevron_ = nullptr;
};

class ClickMultipleItem : public SemanticsInkWell {
  Q_OBJECT
 public:
  ClickMultipleItem(const QString& title, const QString& subTitle, std::function<void()> onTap,
                    bool enabled = true, QWidget* parent = nullptr);
  QString title() const { return title_; }
  QString subTitle() const { return subTitle_; }
  // The page built the row again with this value text: the row keeps its place and focus.
  void setSubTitle(const QString& subTitle);
  QString spokenText() const;
  PaintedIcon* chevron() const { return chevron_; }
  void tap();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<void()> onTap_;
  bool enabled_;
  QString title_;
  QString subTitle_;
  QLabel* subLabel_ = nullptr;
  PaintedIcon* chevron_ = nullptr;
};

class TextItem : public QWidget {
  Q_OBJECT
 public:
  // `maxLines` 0 or less: no limit.
  TextItem(const QString& title, const QString& content, int maxLines = 1,
           QWidget* parent = nullptr);
  QLabel* titleLabel() const { return title_; }
  QLabel* contentLabel() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void applyAlignment();
  QLabel* title_;
  QLabel* content_;
  int maxLines_;
};

struct DrawerItemOptions {
  bool showIcon = false;
  std::optional<bool> expanded{};
  bool clickable = true;  // false: a plain header named by its title, no tap, no focus
  QString hint{};           // spoken after the title when there is no expanded state
};

class DrawerItem : public SemanticsInkWell {
  Q_OBJECT
 public:
  using Options = DrawerItemOptions;

  DrawerItem(const QString& title, std::function<void()> onTap, Options options = {},
             QWidget* parent = nullptr);

  // The row changed state (the page expanded or collapsed the group).
  void setExpanded(std::optional<bool> expanded);
  QString title() const { return title_; }
  QString spokenText() const;
  PaintedIcon* icon() const { return icon_; }

 private:
  void refresh();
  QString title_;
  Options options_;
  PaintedIcon* icon_ = nullptr;
};

class RowSplitItem : public QWidget {
  Q_OBJECT
 public:
  // `horizontal` none: side by side on a tablet-size window. Takes both views over.
  RowSplitItem(QWidget* left, QWidget* right, std::optional<bool> horizontal = std::nullopt,
               QWidget* parent = nullptr);
  bool isSideBySide() const { return sideBySide_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void relayout();
  QPointer<QWidget> left_;
  QPointer<QWidget> right_;
  std::optional<bool> horizontal_;
  QWidget* divider_ = nullptr;
  bool sideBySide_ = false;
  bool laidOut_ = false;
  QPointer<QWidget> watched_;
};

}  // namespace tallora
