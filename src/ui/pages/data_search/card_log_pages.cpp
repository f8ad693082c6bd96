/*
 * Declares three lists of card events and hands each to its page's constructor, so the pages hold
 * no logic of their own here. The two secure log lists build their criterion in where(), from the
 * period, the session's store and fixed action numbers, newest first. The once card list leaves
 * the choice of rows to its own endpoint and sends just the period.
 */
#include "ui/pages/data_search/card_log_pages.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"

namespace tallora {

namespace {

using Log = SecureLogEntity;

QueryList<Log> openedCards() {
  QueryList<Log> d;
  d.title = QStringLiteral("会员办卡记录");
  d.url = endpoints::kQueryQuerylist.url();
  d.fields = [](const Json&) { return Json{{"nvm", 1}, {"total", 0}}; };
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  // Cards opened (0) and members created (20).
  d.where = [](const std::optional<QString>& period, const Json&) -> std::optional<QString> {
    // The two actions are joined by "or" inside their own parentheses, so that the period and
    // store terms bind both of them.
    return CriterionUtils::and_(
        {period.value_or(QString()), QStringLiteral("(({alias}.action = 20) or ({alias}.action = 0))"), sessionStoreTerm()});
  };
  d.columns = data_search_cells::openedCards();
  d.phoneRow = [](const Log& log) { return std::pair<QString, QString>(log.getCreateCardTitle(), log.findFixDescription()); };
  return d;
}

QueryList<Log> changedCards() {
  QueryList<Log> d;
  d.title = QStringLiteral("会员换卡记录");
  d.url = endpoints::kQueryQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  // The starting value of the remark filter. where() passes the whole filter object to
  // remarkCriterion(), along with the condition that stands for a record with a remark.
  d.filters = Json{{"remark", 0}};
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    return CriterionUtils::and_({period.value_or(QString()), sessionStoreTerm(),
                                 remarkCriterion(f, QStringLiteral("({alias}.remark <> '')")),
                                 QStringLiteral("({alias}.action = 3)")});
  };
  d.columns = data_search_cells::changedCards();
  d.phoneRow = [](const Log& log) { return std::pair<QString, QString>(log.getTitle(), log.findFixDescription()); };
  return d;
}

QueryList<OnceCardLogEntity> onceCardLogs() {
  using L = OnceCardLogEntity;
  QueryList<L> d;
  d.title = QStringLiteral("次卡日志查询");
  d.url = endpoints::kQueryQueryoncecardloglist.url();
  // The period travels as bounds here, and no where() is declared to turn it into a criterion as
  // the other two lists do.
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.columns = data_search_cells::onceCardLogs();
  return d;
}

}  // namespace

CreateCardRecordPage::CreateCardRecordPage(QWidget* parent) : QueryListPage(openedCards(), parent) {}

ExchangeCardPage::ExchangeCardPage(QWidget* parent) : RemarkSearchPage(changedCards(), parent) {}

OnceCardLogPage::OnceCardLogPage(QWidget* parent) : QueryListPage(onceCardLogs(), parent) {}

}  // namespace tallora
