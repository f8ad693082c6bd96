#include "ui/pages/statistics/stat_frame.h"

#include "ui/framework/base_list_item.h"
#include "ui/framework/data_export.h"

namespace tallora {

namespace stat_detail {

QString searchHint(const QString& label) { return QStringLiteral("时间：") + label; }

void exportPeriod(const QString& endpoint, const QString& title, const QueryPeriod& period,
                  BasePagePresenter* presenter, const Json& more) {
  Json fields{{"xls", true}};
  const Json sent = period.fields();
  for (const Json* part : {&sent, &more})
    for (auto it = part->begin(); it != part->end(); ++it) fields[it.key()] = it.value();
  Export::dateExport(endpoint, title, fields, presenter);
}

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
