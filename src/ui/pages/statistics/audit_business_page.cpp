#include "ui/pages/statistics/audit_business_page.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The lines are text rows on every window; the presenter asks for them its own way.
QueryList<ObjectItemEntity> businessReport() {
  QueryList<ObjectItemEntity> d;
  d.title = QStringLiteral("营业状况统计");
  d.url = endpoints::kAudit2Querybusinessaudit.url();
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  d.phoneRow = [](const ObjectItemEntity& line) {
    return std::pair<QString, QString>(line.item.value_or(QString()), line.description.value_or(QString()));
  };
  d.rowTag = false;
  return d;
}

}  // namespace

bool AuditBusinessMainPagePresenter::showsNewMembers() {
  if (GlobalInfo::role == RoleEnum::BOSS) return true;
  const bool mayAsk = GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::CASHIER;
  return mayAsk && GlobalInfo::hasAuth(AllAuth::show_vip_business);
}

QCoro::Task<ListLoad> AuditBusinessMainPagePresenter::load(std::optional<Json>, int) {
  // Every load is a first page: the answer of one a newer load overtook is dropped.
  const quint64 generation = beginRequest(1);
  auto loading = pageRequest<AuditBusinessEntity>(getBaseRequestUrl(), period() ? period()->fields() : Json::object());
  const NetResult<BaseEntity<AuditBusinessEntity>> r = co_await loading;
  // A presenter gone or a page closed meanwhile gets the cancel: nothing of it runs, and the
  // page's callbacks are not called.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  if (isStale(generation)) co_return ListLoad::dropped;
  if (!r.ok() || !r.value().object) {
    // A success without the audit is no answer for the period: nothing on screen changes.
    if (r.ok()) Toast::show(QStringLiteral("数据为空"));
    co_return ListLoad::failed;
  }
  // Built whole before they replace the lines shown.
  BaseEntity<ObjectItemEntity> lines;
  lines.code = 200;
  lines.result = QString();
  lines.items = stat_cells::businessLines(*r.value().object, showsNewMembers());
  QPointer<ListPagePresenterBase> alive(this);
  loadData(lines);
  co_return shownBy(alive);
}

AuditBusinessMainPage::AuditBusinessMainPage(QWidget* parent) : QueryListPage(businessReport(), parent) {}

}  // namespace tallora
