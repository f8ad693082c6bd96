#include "ui/pages/statistics/audit_business_page.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/widgets/toast.h"

namespace tallora {

void AuditBusinessMainPagePresenter::initState() {
  period = QueryPeriod::today(QueryPeriod::Form::months);
  BaseListPagePresenter::initState();
}

bool AuditBusinessMainPagePresenter::showsNewMembers() {
  if (GlobalInfo::role == RoleEnum::BOSS) return true;
  const bool mayAsk = GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::CASHIER;
  return mayAsk && GlobalInfo::hasAuth(AllAuth::show_vip_business);
}

QCoro::Task<ListLoad> AuditBusinessMainPagePresenter::load(std::optional<Json>, int) {
  auto loading = pageRequest<AuditBusinessEntity>(endpoints::kAudit2Querybusinessaudit.url(), period.fields());
  const NetResult<BaseEntity<AuditBusinessEntity>> r = co_await loading;
  // A presenter gone or a page closed meanwhile gets the cancel: nothing of it runs, and the
  // page's callbacks are not called.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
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

AuditBusinessMainPage::AuditBusinessMainPage(QWidget* parent) : StatPeriodPage<ObjectItemEntity>(parent) {}

QueryPeriod* AuditBusinessMainPage::period() {
  AuditBusinessMainPagePresenter* p = auditPresenter();
  return p ? &p->period : nullptr;
}

QWidget* AuditBusinessMainPage::createBuildItem(int index) {
  BaseListItem::Options o;
  const ObjectItemEntity* line = rowAt(index);
  o.item = line;
  o.title = line ? line->item.value_or(QString()) : QString();
  o.description = line ? line->description.value_or(QString()) : QString();
  o.tag = QString();
  // A row the keyboard reaches and the screen reader reads; it opens nothing.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

}  // namespace tallora
