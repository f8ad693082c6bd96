#include "ui/pages/data_search/record_reprints.h"

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/socket/remote_operation_intance.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"

namespace tallora {

namespace {

const CustomerGradeEntity* cachedGrade(qint64 id) {
  for (const auto& g : GlobalInfo::grades)
    if (g.id == id) return &g;
  return nullptr;
}

QString receiptDate(std::optional<qint64> ms) {
  return intEx::toTime(ms.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

template <class T>
QCoro::Task<std::optional<T>> fetchById(QString url, qint64 id) {
  auto loading = DioUtils::instance().fetch<T>(std::move(url), {.params = Json{{"id", id}}}, false);
  auto answer = co_await loading;
  if (!answer) co_return std::nullopt;
  co_return answer.value().object;
}

}  // namespace

std::pair<QString, Json> ConsumeRecordPageState::printData(const ConsumeEntity& bill, QString* onceCardDesc,
                                                           bool quickCheckout) {
  const CustomerGradeEntity* grade = cachedGrade(bill.gradeId);
  const bool once = !quickCheckout && grade && grade->cardType == CardType::ONCE_CARD;
  Money goodsDebt;
  Json goodsLines = Json::array();
  for (const auto& supply : bill.supplys) {
    goodsDebt += supply.debt;
    for (const auto& line : supply.supplyExpenses) goodsLines.push_back(line.toJson());
  }
  Json details = Json::array();
  for (const auto& line : bill.consumeDetail) details.push_back(line.toJson());
  const Money realPay = once ? Money() : bill.realPay;
  Json map = {
      {"date", receiptDate(bill.cdate).toStdString()},
      {"consumeDetail", details},
      {"supplyDetail", goodsLines},
      {"shouldPay", bill.shouldPay.toJson()},
      {"realPay", realPay.toJson()},
      {"majorPayment", once ? Money().toJson() : bill.majorPaymentValue.value_or(Money()).toJson()},
      {"majorPaymentName", bill.findMajorPaymentName().toStdString()},
      {"secondaryPayment", bill.secondaryPaymentId},
      {"secondaryPaymentName", bill.findSecondaryPaymentName().toStdString()},
      {"secondaryPaymentValue", bill.secondaryPaymentValue.value_or(Money()).toJson()},
      {"points", bill.pointPaymentValue.value_or(0)},
  };
  if (grade && grade->readonly.value_or(0) != 0) return {QStringLiteral("consume"), map};
  const Money owed = goodsDebt + bill.debt;
  const Money after = bill.moneyAfterConsume.value_or(Money());
  map["majorPaymentName"] = "会员卡支付";
  // A once-card bill took no money from the card: nothing was paid, whatever is owed.
  map["realPay"] = once ? Money().toJson() : (realPay - owed).toJson();
  map["majorPayment"] =
      once ? Money().toJson() : (realPay - owed - bill.secondaryPaymentValue.value_or(Money())).toJson();
  map["debt"] = owed.toJson();
  map["name"] = bill.cname.value_or(QString()).toStdString();
  map["cardNumber"] = bill.serial.toStdString();
  map["cardType"] = bill.gradeName.toStdString();
  map["validate"] = "";
  map["preConsumeRemainSum"] = (realPay + after).toJson();
  map["remainSum"] = after.toJson();
  if (bill.pointPaymentValue.value_or(0) < 1) {
    if (onceCardDesc && !quickCheckout) *onceCardDesc = bill.findOnceCardInfos();
    return {QStringLiteral("customerConsume"), map};
  }
  return {QStringLiteral("points"), map};
}

QCoro::Task<> ConsumeRecordPageState::beginPrint(ConsumeEntity bill, bool quickCheckout) {
  PrintReceiveOptions options;
  options.direct = true;
  auto [kind, map] = printData(bill, &options.onceCardDesc, quickCheckout);
  auto printing = BlePrinter::instance().printReceive(kind, map, options);
  co_await printing;
}

QCoro::Task<> ConsumeRecordPageState::requestDataById(qint64 id, std::function<void(const ConsumeEntity&)> callback) {
  auto loading = fetchById<ConsumeEntity>(endpoints::kConsumeQuery.url(), id);
  const auto bill = co_await loading;
  if (!bill) co_return;
  if (callback) {
    callback(*bill);
    co_return;
  }
  auto printing = beginPrint(*bill);
  co_await printing;
}

QCoro::Task<> CustomerRechargePageState::beginPrint(SecureLogEntity record, bool printAll) {
  const CustomerEntity* c = record.customer ? &*record.customer : nullptr;
  Json map = {
      {"date", receiptDate(record.cdate).toStdString()},
      {"money", record.fee1.value_or(Money()).toJson()},
      {"bonus", record.fee4.value_or(Money()).toJson()},
      {"owCharge", record.fee5.value_or(Money()).toJson()},
      {"left", record.fee3.value_or(Money()).toJson()},
      {"name", c ? Json(c->name.toStdString()) : Json(nullptr)},
      {"cardNumber", c ? c->serial.toStdString() : std::string()},
      {"cardType", c && c->grade ? c->grade->name.value_or(QString()).toStdString() : std::string()},
      {"validate", c ? c->getVdateDesc().toStdString() : std::string()},
  };
  PrintReceiveOptions options;
  options.direct = true;
  options.printAll = printAll;
  if (record.fee8 && !record.fee8->isEmpty())
    options.onceCardDesc = record.wxhDiaplayName.value_or(QString()) + QStringLiteral("，剩余：") + *record.fee8;
  auto printing = BlePrinter::instance().printReceive(QStringLiteral("recharge"), map, options);
  co_await printing;
}

QCoro::Task<> CustomerRechargePageState::requestDateById(qint64 id, std::function<void(const SecureLogEntity&)> callback) {
  auto loading = fetchById<SecureLogEntity>(endpoints::kQueryQuery.url(), id);
  const auto record = co_await loading;
  if (!record) co_return;
  if (callback) {
    callback(*record);
    co_return;
  }
  auto printing = beginPrint(*record);
  co_await printing;
}

namespace {
void appendLines(QList<PrintDataEntity>& lines, const SecureLogEntity& record) {
  for (const auto& text : record.transferPrintData.value_or(QList<QString>{})) lines.append(PrintDataEntity{text, {}});
}
}  // namespace

QCoro::Task<> TranslateMoneyPageState::printRecord(SecureLogEntity record) {
  QList<PrintDataEntity> lines;
  appendLines(lines, record);
  auto printing = BlePrinter::instance().printNormalReceive(lines, true);
  co_await printing;
}

QCoro::Task<> TranslateMoneyPageState::beginQueryAndPrint(qint64 inId, qint64 outId) {
  QList<PrintDataEntity> lines;
  if (inId > 0) {
    auto loading = fetchById<SecureLogEntity>(endpoints::kQueryQuery.url(), inId);
    const auto in = co_await loading;
    if (in && in->transferPrintData) appendLines(lines, *in);
  }
  if (outId > 0) {
    auto loading = fetchById<SecureLogEntity>(endpoints::kQueryQuery.url(), outId);
    const auto out = co_await loading;
    if (out && out->transferPrintData) {
      if (!lines.isEmpty()) {
        PrintDataEntity end{QString(), {}};
        end.footer = true;
        PrintDataEntity cut{QString(), {}};
        cut.cut = true;
        lines << end << cut;
      }
      appendLines(lines, *out);
    }
  }
  if (lines.isEmpty()) co_return;
  auto printing = BlePrinter::instance().printNormalReceive(lines);
  co_await printing;
}

void installLinkedModeServices() {
  auto& s = RemoteOperationInstance::services();
  s.requestDataById = [](qint64 id, std::function<void(const ConsumeEntity&)> cb) {
    return ConsumeRecordPageState::requestDataById(id, std::move(cb));
  };
  s.requestDateById = [](qint64 id, std::function<void(const SecureLogEntity&)> cb) {
    return CustomerRechargePageState::requestDateById(id, std::move(cb));
  };
  s.beginQueryAndPrint = [](qint64 inId, qint64 outId) { return TranslateMoneyPageState::beginQueryAndPrint(inId, outId); };
}

}  // namespace tallora
