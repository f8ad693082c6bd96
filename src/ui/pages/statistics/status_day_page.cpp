#include "ui/pages/statistics/status_day_page.h"

#include "core/utils/string_ex.h"
#include "ui/framework/base_list_item.h"

namespace tallora {

void StatusDayValuePagePresenter::loadData(const std::optional<BaseEntity<StatusDayValueEntity>>& envelope) {
  const bool first = !envelope || !envelope->page || isFirstPage(envelope->page->page.value_or(1));
  if (first) {
    std::optional<BaseEntity<StatusDayValueEntity>> withTotal = envelope;
    if (withTotal && withTotal->items && !withTotal->items->isEmpty())
      withTotal->items->prepend(StatusDayValueEntity::totalOf(*withTotal->items));
    StatListPresenter::loadData(withTotal);
    return;
  }
  StatListPresenter::loadData(envelope);
  // The days so far, behind the total row of the first page (if it had days).
  QList<StatusDayValueEntity> days;
  for (int i = 0; i < items.size(); ++i)
    if (!items[i].isTotal) days.append(items[i]);
  if (days.isEmpty()) return;
  if (!items.isEmpty() && items[0].isTotal)
    items.replace(0, StatusDayValueEntity::totalOf(days));
  else
    items.insert(0, StatusDayValueEntity::totalOf(days));
}

StatusDayPage::StatusDayPage(QWidget* parent) : StatPeriodPage<StatusDayValueEntity>(parent) {}

QueryPeriod* StatusDayPage::period() {
  StatusDayValuePagePresenter* p = dayPresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> StatusDayPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("时间"), QStringLiteral("time")),
                             ColumnEntity(QStringLiteral("顾客人次"), QStringLiteral("count")),
                             ColumnEntity(QStringLiteral("销售总额"), QStringLiteral("money")),
                             ColumnEntity(QStringLiteral("服务销售"), QStringLiteral("service")),
                             ColumnEntity(QStringLiteral("商品销售"), QStringLiteral("goods")),
                             ColumnEntity(QStringLiteral("明细"), QStringLiteral("remark"))};
}

QPair<QString, QString> StatusDayPage::rowTexts(int index) const {
  const StatusDayValueEntity* day = rowAt(index);
  if (!day) return {};
  // The total row's payments lose their last "，"; a day's keep it, the day following on a
  // line of its own.
  if (day->isTotal)
    return {QStringLiteral("总计，") + day->getItem(), StringEx::toStrWithoutSubComma(day->getDescription())};
  return {day->getItem(), day->getDescription() + QStringLiteral("\n") + day->time.value_or(QString())};
}

QWidget* StatusDayPage::createBuildItem(int index) {
  const auto [title, description] = rowTexts(index);
  BaseListItem::Options o;
  o.item = rowAt(index);
  o.title = title;
  o.description = description;
  o.tag = QString();
  // A row the keyboard reaches and the screen reader reads; it opens nothing.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

}  // namespace tallora
