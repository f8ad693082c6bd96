#include "ui/pages/sms/customer_mass_sms_log_page.h"

#include "core/global/global_info.h"
#include "ui/framework/base_list_item.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void CustomerMassSmsLogPresenter::requestData(int page) {
  const qint64 cloudId = GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0;
  const quint64 generation = beginRequest(page);
  QPointer<CustomerMassSmsLogPresenter> self(this);
  auto run = [](QPointer<CustomerMassSmsLogPresenter> p, int page, qint64 cloudId, quint64 generation) -> QCoro::Task<> {
    PageRequestOptions o;
    o.isShow = p->isShow;
    o.showError = p->isShowErrorMsg;
    o.dio = &DioUtils::zelraDio();
    auto loading = p->pageRequest<SMSExamineLogEntity>(s("api/inner/querysmsbroadcastlog.do"),
                                                       Json{{"page", page}, {"cloudId", cloudId}}, o);
    const NetResult<BaseEntity<SMSExamineLogEntity>> r = co_await loading;
    if (!p || p->isStale(generation)) co_return;
    if (r.ok()) {
      p->loadData(r.value());
      co_return;
    }
    if (r.error().code == 1007) co_return;
    p->failed(r.error().code, page, isFirstPage(page), {}, {});
  };
  runDetached(run(self, page, cloudId, generation), "mass SMS log");
}

std::optional<QList<ColumnEntity>> CustomerMassSmsLogPage::findColumnEntity() {
  return QList<ColumnEntity>{
      ColumnEntity(s("创建时间"), s("cdate")),        ColumnEntity(s("发送短信条数"), s("count")),
      ColumnEntity(s("短信内容"), s("content")),      ColumnEntity(s("发送结果"), s("status")),
      ColumnEntity(s("审批状态"), s("examineStatus")), ColumnEntity(s("审核时间"), s("examineTime")),
      ColumnEntity(s("备注"), s("failReason")),       ColumnEntity(s("退还短信条数"), s("backCount")),
  };
}

QWidget* CustomerMassSmsLogPage::createBuildItem(int index) {
  BaseListItem::Options o;
  o.item = rowAt(index);
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

bool CustomerMassSmsLogPage::canResend(const SMSExamineLogEntity& item) {
  return item.examineStatus == ExamineState::status_2 || item.examineStatus == ExamineState::status_3;
}

void CustomerMassSmsLogPage::onTapEdit(const SMSExamineLogEntity& item, int index) {
  Q_UNUSED(index);
  if (!canResend(item)) return;
  QPointer<CustomerMassSmsLogPage> self(this);
  // With a query: the bare route is the catalogue's boss-only tile.
  NavigatorUtils::pushResult(
      this, s("/CustomerMassSms?from=log"),
      [self](const QVariant& r) {
        if (self && r.isValid() && self->listPresenter()) self->listPresenter()->onRefresh();
      },
      QVariant::fromValue(item));
}

}  // namespace tallora
