#include "ui/pages/sms/customer_mass_sms_log_page.h"

#include "core/endpoints/account/service_endpoints.h"
#include "core/global/global_info.h"
#include "ui/pages/sms/sms_cells.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

using Log = SMSExamineLogEntity;

QueryList<Log> broadcastLog() {
  QueryList<Log> d;
  d.title = QStringLiteral("群发短信记录");
  d.url = endpoints::account::kInnerQuerysmsbroadcastlog.url();
  d.accountServer = true;
  d.fields = [](const Json&) { return Json{{"cloudId", GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0}}; };
  d.columns = sms_cells::broadcasts();
  d.icon = ListItemIcon::circle;
  d.onOpen = [](QueryListPage<Log>& page, const Log& row, int) {
    if (!CustomerMassSmsLogPage::canResend(row)) return;
    QPointer<QueryListPage<Log>> self(&page);
    // With a query: the bare route is the catalogue's boss-only tile.
    pushRouteResult(&page, CustomerMassSmsRoute{.from = QStringLiteral("log"), .broadcast = row}, [self](const QVariant& r) {
      if (self && r.isValid() && self->listPresenter()) self->listPresenter()->onRefresh();
    });
  };
  return d;
}

}  // namespace

CustomerMassSmsLogPage::CustomerMassSmsLogPage(QWidget* parent) : QueryListPage(broadcastLog(), parent) {}

bool CustomerMassSmsLogPage::canResend(const SMSExamineLogEntity& item) {
  return item.examineStatus == ExamineState::status_2 || item.examineStatus == ExamineState::status_3;
}

}  // namespace tallora
