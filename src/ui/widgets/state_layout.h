#pragma once

// What a list shows when it has no rows, and the footer of the phone list.

#include <QWidget>
#include <optional>

#include "core/enums/enum_traits.h"

class QLabel;

namespace tallora {

enum class StateType { list, data, network, message, account, loading, empty };

template <>
struct EnumTraits<StateType> {
  static constexpr const char* typeName = "StateType";
  static constexpr EnumEntry entries[] = {{"list", nullptr},    {"data", nullptr},
                                          {"network", nullptr}, {"message", nullptr},
                                          {"account", nullptr}, {"loading", nullptr},
                                          {"empty", nullptr}};
};

struct StateTypeInfo {
  // The picture under "state/" (empty for loading) and the type's own text.
  static QString image(StateType t);
  static QString text(StateType t);
};

class StateLayout : public QWidget {
  Q_OBJECT
 public:
  // `hintText` replaces the type's own text, also with an empty one.
  explicit StateLayout(StateType type, std::optional<QString> hintText = std::nullopt,
                       QWidget* parent = nullptr);
  StateType type() const { return type_; }
  void setType(StateType type, std::optional<QString> hintText = std::nullopt);
  QString shownText() const;
  // The picture's name, empty while the loading indicator shows.
  QString shownImage() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void rebuild();
  StateType type_;
  std::optional<QString> hint_;
  QWidget* imageOrIndicator_ = nullptr;
  QLabel* text_ = nullptr;
};

// The list footer: a spinner and "正在加载中..." while more rows come; afterwards
// "没有了哦！" once at least a page (20) of rows is shown, else nothing; "已加载全部" when the
// list stopped asking although the server offered more (`allLoaded`).
class MoreWidget : public QWidget {
  Q_OBJECT
 public:
  MoreWidget(int count, bool hasMore, int pageSize = 20, QWidget* parent = nullptr);
  void update(int count, bool hasMore, bool allLoaded = false);
  QString text() const;

 private:
  int pageSize_;
  QWidget* spinner_;
  QLabel* label_;
};

}  // namespace tallora
