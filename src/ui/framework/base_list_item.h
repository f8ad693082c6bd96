#pragma once

// The two row views the pages share: the standard tappable row of phone lists, pickers and
// forms (title, subtitle, description, leading picture or icon, tag), and the picture row of
// an uploaded image. Both are plain views; the page builds them again when its rows change.

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "ui/widgets/tap_button.h"

class QLabel;

namespace tallora {

class LoadImage;

// The leading icons a row can show when it has no picture.
enum class ListItemIcon { accessTime, circle };

// Paints one of the row icons in a colour.
class ListItemIconView : public QWidget {
  Q_OBJECT
 public:
  ListItemIconView(ListItemIcon icon, int size, QColor color, QWidget* parent = nullptr);
  ListItemIcon icon() const { return icon_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ListItemIcon icon_;
  int size_;
  QColor color_;
};

struct BaseListItemOptions {
  bool showImg = false;
  QString title;                       // empty: the record's getItem()
  QString subtitle;
  std::optional<QString> description;  // none: the record's getDescription()
  QString icon;                        // picture address or path
  ListItemIcon iconData = ListItemIcon::accessTime;  // shown when `icon` is empty
  double iconSize = 20;
  const BaseItemEntity* item = nullptr;  // copied by the row
  std::optional<QString> tag;            // none: the record's getItemTag()
  std::function<void()> onTapMenu;
  std::optional<QColor> backgroudColor;
  std::optional<QColor> textColor;
  bool nonColor = false;  // the picture keeps its own colours
};

class BaseListItem : public TapButton {
  Q_OBJECT
 public:
  using Options = BaseListItemOptions;
  explicit BaseListItem(Options options, QWidget* parent = nullptr);
  ~BaseListItem() override;

  QString title() const { return title_; }
  QString subtitle() const { return options_.subtitle; }
  QString description() const { return description_; }
  QString tag() const { return tag_; }
  const BaseItemEntity* item() const { return item_.get(); }
  // Pages set these again before the row is shown anew.
  void setTitle(const QString& title);
  void setDescription(const QString& description);

  // What the row shows (for its tests and the screen reader).
  QLabel* titleLabel() const { return titleLabel_; }
  QLabel* subtitleLabel() const { return subtitleLabel_; }
  QLabel* descriptionLabel() const { return descriptionLabel_; }
  QLabel* tagLabel() const { return tagLabel_; }
  QWidget* leading() const { return leading_; }
  // Inner spacing above and below: 12 without a description, else 6.
  int verticalPadding() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void rebuild();
  void applyTexts();
  void tapped();

  Options options_;
  std::unique_ptr<BaseItemEntity> item_;
  QString title_;
  QString description_;
  QString tag_;
  QWidget* leading_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* subtitleLabel_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QLabel* tagLabel_ = nullptr;
  QWidget* descriptionGap_ = nullptr;
};

// A picture row 200 high: an uploaded image (web address or local file; none: the
// placeholder) that speaks its label and reacts to a tap.
class BaseImageItem : public TapButton {
  Q_OBJECT
 public:
  BaseImageItem(const QString& label, const QString& imagePath, std::function<void()> onTap,
                QWidget* parent = nullptr);
  QString label() const { return label_; }
  QString imagePath() const { return imagePath_; }
  LoadImage* image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString label_;
  QString imagePath_;
  std::function<void()> onTap_;
  LoadImage* image_ = nullptr;
};

}  // namespace tallora
