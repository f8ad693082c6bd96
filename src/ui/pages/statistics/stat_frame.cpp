/*
 * Builds the list item a report shows for one row on a phone, passing `open` on as its tap action
 * and leaving the tag empty.
 */
#include "ui/pages/statistics/stat_frame.h"

#include "ui/framework/base_list_item.h"

namespace tallora {

namespace stat_detail {

QWidget* textRow(const BaseItemEntity* row, const QString& title, const QString& description,
                 std::function<void()> open) {
  BaseListItem::Options o;
  o.item = row;
  o.title = title;
  o.description = description;
  o.tag = QString();
  o.onTapMenu = std::move(open);
  return new BaseListItem(std::move(o));
}

}  // namespace stat_detail

}  // namespace tallora
