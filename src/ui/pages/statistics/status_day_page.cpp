/*
 * Builds the money flow report as a declared list query and words its rows for the narrow layout.
 * The presenter's loadData keeps a computed total at index 0, above the days, and rebuilds it when
 * a further page arrives. The isTotal mark ties the parts together: loadData uses it to leave the
 * old total out of a new sum, and rowTextsOf to word that row differently.
 */
#include "ui/pages/statistics/status_day_page.h"

#include "core/utils/string_ex.h"
#include "ui/pages/statistics/statistics_cells.h"

namespace tallora {

void StatusDayValuePagePresenter::loadData(const std::optional<BaseEntity<StatusDayValueEntity>>& envelope) {
  const bool first = !envelope || !envelope->page || isFirstPage(envelope->page->page.value_or(1));
  if (first) {
    // The total goes into a copy, as the envelope is const, and in before the base call, so the
    // base loads it like any other first row. An empty page gets no total.
    std::optional<BaseEntity<StatusDayValueEntity>> withTotal = envelope;
    if (withTotal && withTotal->items && !withTotal->items->isEmpty())
      withTotal->items->prepend(StatusDayValueEntity::totalOf(*withTotal->items));
    QueryListPresenter::loadData(withTotal);
    return;
  }
  QueryListPresenter::loadData(envelope);
  // The days so far, behind the total row of the first page (if it had days).
  QList<StatusDayValueEntity> days;
  // The old total is skipped, or its sums would count twice: days of 10 and 20 under a total of
  // 30, plus a new day of 5, give 35 and not 65.
  for (int i = 0; i < items.size(); ++i)
    if (!items[i].isTotal) days.append(items[i]);
  if (days.isEmpty()) return;
  if (!items.isEmpty() && items[0].isTotal)
    items.replace(0, StatusDayValueEntity::totalOf(days));
  else
    items.insert(0, StatusDayValueEntity::totalOf(days));
}

namespace {

QueryList<StatusDayValueEntity> moneyFlowReport() {
  using E = StatusDayValueEntity;
  QueryList<E> d;
  d.title = QStringLiteral("资金流统计");
  d.url = endpoints::kAudit2Auditbusinessbyday.url();
  d.columns = stat_cells::moneyFlow();
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.phoneRow = [](const E& day) {
    const auto [title, description] = StatusDayPage::rowTextsOf(day);
    return std::pair<QString, QString>(title, description);
  };
  d.rowTag = false;
  return d;
}

}  // namespace

StatusDayPage::StatusDayPage(QWidget* parent) : QueryListPage(moneyFlowReport(), parent) {}

QPair<QString, QString> StatusDayPage::rowTexts(int index) const {
  // An index without a row gives two empty texts.
  const StatusDayValueEntity* day = rowAt(index);
  return day ? rowTextsOf(*day) : QPair<QString, QString>();
}

QPair<QString, QString> StatusDayPage::rowTextsOf(const StatusDayValueEntity& day) {
  // The total row's payments lose their last "，"; a day's keep it, the day following on a
  // line of its own.
  if (day.isTotal)
    return {QStringLiteral("总计，") + day.getItem(), StringEx::toStrWithoutSubComma(day.getDescription())};
  return {day.getItem(), day.getDescription() + QStringLiteral("\n") + day.time.value_or(QString())};
}

}  // namespace tallora
