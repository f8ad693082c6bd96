#include "ui/pages/data_search/member_money_pages.h"

#include <QPointer>
#include <memory>

#include "core/endpoints/statistics_endpoints.h"
#include "core/endpoints/wechat_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/data_search/customer_log_pages.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/data_search/record_reprints.h"

namespace tallora {

namespace {

using TransferRow = SecureLogEntity;
using Transfers = QueryListPage<TransferRow>;
using PayRow = WxhOrderPayEntity;
using PayTotals = std::shared_ptr<std::optional<PayRow>>;

// ---- 会员转账记录 ----

QueryList<TransferRow> tmDeclaration() {
  QueryList<TransferRow> d;
  d.title = QStringLiteral("会员转账记录");
  d.url = endpoints::kQueryQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  // Money received (8) and given (9), in the session's store.
  d.where = [](const std::optional<QString>& period, const Json&) -> std::optional<QString> {
    return CriterionUtils::and_({period.value_or(QString()),
                                 CriterionUtils::or_(CriterionUtils::eq(QStringLiteral("action"), 8),
                                                     CriterionUtils::eq(QStringLiteral("action"), 9)),
                                 sessionStoreTerm()});
  };
  d.columns = data_search_cells::transfers();
  d.phoneRow = [](const TransferRow& r) {
    return std::pair<QString, QString>(r.getTitle(), r.findFixDescription());
  };
  d.menuTitle = QStringLiteral("操作菜单");
  auto resend = [](bool wx) {
    return [wx](Transfers& page, const TransferRow& r, int) {
      if (auto* p = page.queryPresenter())
        whileOpen(&page, p->fixTransferSendSmsOrWx(&page, r.customer ? std::optional(*r.customer) : std::nullopt,
                                                   r.id.value_or(0), wx));
    };
  };
  d.menu = {{QStringLiteral("补发短信"), &CustomerLogPage1::messageable, resend(false)},
            {QStringLiteral("补发微信消息"), &CustomerLogPage1::messageable, resend(true)},
            {QStringLiteral("打印票据"), {}, [](Transfers& page, const TransferRow& r, int) {
               whileOpen(&page, TranslateMoneyPageState::printRecord(r));
             }}};
  // The accountant looks at the list only.
  d.onOpen = [](Transfers& page, const TransferRow& r, int index) {
    if (GlobalInfo::role != RoleEnum::ACCOUNTING) page.showMenu(r, index);
  };
  return d;
}

// ---- 会员微信充值记录, 会员微信消费记录 ----

bool wxhRecharges(const QString& kind) { return kind == QLatin1String("Activity"); }

// The total of the period, as the sum request answered it: the first row of a first page.
PayRow wxhTotalsRow(const QString& kind, const Json& sums) {
  const Json v = sums.is_object() ? sums.value(kind.toStdString(), Json()) : Json();
  QString text;
  if (v.is_string())
    text = QString::fromStdString(v.get<std::string>());
  else if (v.is_number())
    text = doubleEx::toStrWithSuffix(v.get<double>());
  PayRow row;
  row.customerName = QStringLiteral("总计");
  row.payMoney = Money::fromText(text).value_or(Money());
  row.item = (wxhRecharges(kind) ? QStringLiteral("会员充值总额") : QStringLiteral("会员消费总额")) +
             (text.isEmpty() ? QStringLiteral("0") : text) + QStringLiteral("元");
  return row;
}

bool wxhIsTotals(const PayRow& r) { return !r.id; }

QueryList<PayRow> wxhDeclaration(const QString& kind, PayTotals totals) {
  const bool recharge = wxhRecharges(kind);
  const QString word = recharge ? QStringLiteral("充值") : QStringLiteral("消费");
  QueryList<PayRow> d;
  d.title = recharge ? QStringLiteral("会员微信充值记录") : QStringLiteral("会员微信消费记录");
  d.url = endpoints::kWxhpayorderQuerylist.url();
  d.period = QueryPeriod{};
  d.fields = [kind](const Json&) { return Json{{"style", kind.toStdString()}}; };
  d.arrived = [totals, word](BaseEntity<PayRow>& answer) {
    if (!answer.items) answer.items = QList<PayRow>();
    for (PayRow& r : *answer.items) {
      QStringList parts;
      for (const auto& part : {r.customerName, r.customerSerial, r.customerTel, r.gradeName})
        if (part && !part->isEmpty()) parts << *part;
      parts << word + doubleEx::toMoney(r.payMoney);
      if (r.summary && !r.summary->isEmpty()) parts << *r.summary;
      r.item = parts.join(QStringLiteral("，"));
    }
    const bool first = !answer.page || ListPagePresenterBase::isFirstPage(answer.page->page.value_or(1));
    if (first && *totals) answer.items->prepend(**totals);
  };
  d.columns = data_search_cells::wechatPayments(recharge);
  d.phoneRow = [word](const PayRow& r) {
    if (wxhIsTotals(r)) return std::pair<QString, QString>(r.item.value_or(QString()), QString());
    return std::pair<QString, QString>(r.getTitle(), word + doubleEx::toMoney(r.payMoney) + QStringLiteral("，\n") +
                                                         r.summary.value_or(QString()) + QStringLiteral("，\n") +
                                                         r.getDescription());
  };
  d.onOpen = [](QueryListPage<PayRow>&, const PayRow&, int) {};
  return d;
}

// Every list request asks for the period's total first; a refused total asks for no rows.
class WxhPayPresenter : public QueryListPresenter<PayRow> {
 public:
  WxhPayPresenter(QueryList<PayRow> list, QString kind, PayTotals totals)
      : QueryListPresenter(std::move(list)), kind_(std::move(kind)), totals_(std::move(totals)) {}

  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override {
    PageRequestOptions o;
    o.isShow = false;
    Json form = Json::object();
    if (criteria && !criteria->isEmpty()) form["criteria"] = criteria->toStdString();
    auto summing = pageRequest<Json>(endpoints::kWxhpayorderSummoney.url(), std::move(form), o);
    const NetResult<BaseEntity<Json>> sum = co_await summing;
    // A presenter or page gone meanwhile gets the cancel, and nothing of it runs.
    if (!sum.ok()) co_return sum.error().code == ExceptionHandle::kCancel ? ListLoad::dropped : ListLoad::failed;
    *totals_ = wxhTotalsRow(kind_, sum.value().object.value_or(Json()));
    auto loading = QueryListPresenter::load(std::move(params), page);
    co_return co_await loading;
  }

 private:
  QString kind_;
  PayTotals totals_;
};

PayTotals wxhNoTotals() { return std::make_shared<std::optional<PayRow>>(); }

}  // namespace

TranslateMoneyPage::TranslateMoneyPage(QWidget* parent) : QueryListPage(tmDeclaration(), parent) {}

WXHRechargePage::WXHRechargePage(WxhRechargeRoute route, QWidget* parent)
    : QueryListPage(wxhDeclaration(route.kind, wxhNoTotals()), parent), kind_(route.kind) {}

BasePresenter* WXHRechargePage::createPresenter() {
  PayTotals totals = wxhNoTotals();
  return new WxhPayPresenter(wxhDeclaration(kind_, totals), kind_, totals);
}

}  // namespace tallora
