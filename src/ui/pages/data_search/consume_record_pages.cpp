#include "ui/pages/data_search/consume_record_pages.h"

#include "core/entity/zelto/display_mask.h"
#include "core/utils/criteria_utils.h"

namespace tallora {

namespace {

QString newestFirst() { return CriterionUtils::order(QStringLiteral("cdate"), false); }

QueryList<ConsumeDetailEntity> consumeDetails() {
  using L = ConsumeDetailEntity;
  QueryList<L> d;
  d.title = QStringLiteral("消费详单");
  d.url = QStringLiteral("api/excel/queryconsumedetaillog.do");
  d.order = newestFirst();
  d.period = QueryPeriod{.bounds = true};
  // The line's full cells are those of the tag.
  d.eachRow = [](L& line) { line.type = QStringLiteral("consume_detail"); };
  d.columns = {keyColumn<L>("技师", "ename"),
               keyColumn<L>("服务", "sname"),
               keyColumn<L>("服务次数", "serviceCount"),
               keyColumn<L>("折合钟数", "hours"),
               keyColumn<L>("上钟类型", "assignType"),
               shownIf(keyColumn<L>("提成", "deduct"), &DisplayMask::commissionVisible),
               keyColumn<L>("应收", "shouldPay"),
               keyColumn<L>("实收", "realPay"),
               keyColumn<L>("本金", "realMoney"),
               keyColumn<L>("顾客", "cname"),
               keyColumn<L>("消费时间", "time")};
  d.phoneRow = [](const L& line) {
    return std::pair<QString, QString>(line.consumeDetailItem(), line.consumeDetailItemDescription());
  };
  return d;
}

QueryList<ConsumeEntity> employeeBills(const QString& start, const QString& end, const QString& employeeId) {
  QueryList<ConsumeEntity> d;
  d.title = QStringLiteral("员工消费明细记录");
  d.url = QStringLiteral("api/consume/querylistbyemployee.do");
  d.order = newestFirst();
  d.fields = [start, end, employeeId] {
    return Json{{"start", start.toStdString()}, {"end", end.toStdString()}, {"employeeid", employeeId.toStdString()}};
  };
  // No columns: the phone rows on every window.
  d.phoneRow = [](const ConsumeEntity& bill) {
    return std::pair<QString, QString>(bill.getConsumeDetailTitle(), bill.getConsumeDetailSubTitle());
  };
  return d;
}

}  // namespace

ConsumeDetailPage::ConsumeDetailPage(QWidget* parent) : QueryListPage(consumeDetails(), parent) {}

EmployeeConsumeRecordPage::EmployeeConsumeRecordPage(const QString& start, const QString& end,
                                                     const QString& employeeId, QWidget* parent)
    : QueryListPage(employeeBills(start, end, employeeId), parent) {}

}  // namespace tallora
