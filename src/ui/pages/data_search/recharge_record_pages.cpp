#include "ui/pages/data_search/recharge_record_pages.h"

#include <QPointer>

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/data_search/record_reprints.h"
#include "ui/pages/data_search/remark_search_page.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using Log = SecureLogEntity;
using Logs = QueryListPage<Log>;

QueryList<Log> recharges(bool renew) {
  const QString kind = renew ? QStringLiteral("续费") : QStringLiteral("充值");
  QueryList<Log> d;
  d.title = QStringLiteral("会员") + kind + QStringLiteral("记录");
  d.url = endpoints::kQueryQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  d.filters = Json{{"gradeId", 0}, {"remark", 0}};
  d.fields = [](const Json& f) {
    Json form{{"nvm", 1}, {"total", 1}};
    if (const qint64 grade = filterInt(f, "gradeId"); grade > 0) form["gradeId"] = grade;
    return form;
  };
  // Renewals (37) or recharges (5) of the session's store.
  d.where = [renew](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    return CriterionUtils::and_({period.value_or(QString()),
                                 CriterionUtils::eq(QStringLiteral("action"), renew ? 37 : 5), sessionStoreTerm(),
                                 remarkCriterion(f, QStringLiteral("(length({alias}.remark) > 0)"))});
  };
  d.arrived = [](BaseEntity<Log>& answer) {
    if (answer.items && !answer.items->isEmpty() && isTotalsRow(answer.items->first()))
      answer.items->first().entryCount = answer.page ? answer.page->total.value_or(0) : qint64(0);
  };
  d.columns = data_search_cells::recharges(renew);
  d.phoneRow = [](const Log& log) { return std::pair<QString, QString>(log.getCustomerRecharge(), log.findFixDescription()); };
  // Returned as a QString: a deduced return type would hand out a string builder that
  // refers to this lambda's own temporaries.
  d.editRoute = [renew](const Log&) { return routeText(CustomerRechargeEditRoute{.model = 1, .renew = renew ? 1 : 0}); };
  d.menuTitle = QStringLiteral("操作菜单");
  auto resend = [](bool wx) {
    return [wx](Logs& page, const Log& log, int) {
      const std::optional<CustomerEntity> member = log.customer ? std::optional(*log.customer) : std::nullopt;
      if (wx && (!member || !member->wx.value_or(false))) {
        Toast::show(QStringLiteral("会员未绑定微信，无法补发微信消息"));
        return;
      }
      if (auto* p = page.queryPresenter())
        whileOpen(&page, p->fixChargeSendSmsOrWx(&page, member, log.id.value_or(0), wx));
    };
  };
  d.menu = {
      {QStringLiteral("查看") + kind + QStringLiteral("记录"), {},
       [](Logs& p, const Log& r, int i) { p.onTapEditWithAction(r, i, PageMode::kViewing); }},
      {renew ? QStringLiteral("修改续费记录") : QStringLiteral("修改/删除充值记录"),
       [](const Log&) { return GlobalInfo::hasAuth(AllAuth::udrr); },
       [](Logs& p, const Log& r, int i) { p.onTapEditWithAction(r, i, PageMode::kEditing); }},
      {QStringLiteral("查看员工提成"), {},
       [](Logs& p, const Log& r, int) {
         pushRoute(&p, RechargeReferRoute{.secureId = QString::number(r.id.value_or(0))});
       }},
      {QStringLiteral("补发") + kind + QStringLiteral("记录短信"), {}, resend(false)},
      {QStringLiteral("补发") + kind + QStringLiteral("记录微信消息"), {}, resend(true)},
      {QStringLiteral("打印票据"), {},
       [](Logs& p, const Log& r, int) { whileOpen(&p, CustomerRechargePageState::beginPrint(r)); }},
  };
  d.onOpen = openOrMenu<Log>;
  return d;
}

}  // namespace

CustomerRechargePage::CustomerRechargePage(CustomerRechargeRoute route, QWidget* parent)
    : QueryListPage(recharges(route.isRenew), parent), isRenew_(route.isRenew) {
  ObjectItemEntity grade(9, QStringLiteral("按会员卡查"), QStringLiteral("所有卡"));
  grade.entity = qint64(0);
  searchMap.insert(QStringLiteral("gradeId"), std::move(grade));
  ObjectItemEntity remark(1, QStringLiteral("按备注查"), QStringLiteral("不关心是否有备注"));
  remark.entity = qint64(0);
  searchMap.insert(QStringLiteral("remark"), std::move(remark));
  // The conditions belong to the page; the list's answer is handed over only while it is open.
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] {
    searchFilters(filtersOfMap(searchMap), [this] { updateMyBar(); });
  });
}

QString CustomerRechargePage::getSubTitle() {
  const QString text = searchMap.find(QStringLiteral("gradeId"))->description.value_or(QString());
  return text.isEmpty() ? QStringLiteral("所有卡") : text;
}

void CustomerRechargePage::onTapAdd() { conditions_->onDataSearch(0); }

QWidget* CustomerRechargePage::buildFooter() {
  return new ExportFooter([this] { exportRecords(); });
}

void CustomerRechargePage::exportRecords() {
  exportList(*this, endpoints::kExcelQueryrechargelog.url(),
             QStringLiteral("会员") + (isRenew_ ? QStringLiteral("续费") : QStringLiteral("充值")) + QStringLiteral("记录"),
             false);
}

}  // namespace tallora
