/*
 * Writes one paid bill and three member log entries for members 1 and 2, with figures and texts
 * complete enough to print from. The two members are read first and copied into the rows, so later
 * edits to them do not reach these copies. The bill goes to `consume`, and the recharge and both
 * halves of the transfer go to `query`, where ids count separately. The two halves share one
 * timestamp and one receipt builder, so they agree on time and layout.
 */
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// What a phone in linked mode can ask the PC to print: member 8001's (id 1) consumption of
// one foot-care session paid by card (consumption 1), her recharge of 500 with 50 bonus
// (member log 1), and a transfer of 100 from her card to 8002's, as the received half
// (log 2) and the given half (log 3), each with the receipt lines the server composes.
// Needs the members and the services.
void seedLedger(DemoSeed& seed) {
  // Both records are const, and operator[] on a const Json requires the key to exist. Members 1
  // and 2 must therefore already have a `name` and a `serial`, and both must be strings for the
  // receipt lines below.
  const Json member = seed.record(QStringLiteral("customer"), 1);
  const Json other = seed.record(QStringLiteral("customer"), 2);
  const qint64 consumed = DemoSeed::ms(seed.onDay(0, QTime(11, 20)));
  // The amounts have to agree with each other: 88.0 by card plus 0.0 from the second payment
  // equals realPay, debt is 0.0, and the only detail line also comes to 88.0. The 1112.0 left is
  // the 1200.0 after yesterday's recharge minus 88.0. Nothing computes these, so change them
  // together.
  seed.add(QStringLiteral("consume"),
           Json{{"id", 1},
                {"storeId", demo::kStoreId},
                {"sn", "XF0001"},
                {"customerId", 1},
                {"cname", member["name"]},
                {"serial", member["serial"]},
                {"operatorId", 1},
                {"cdate", consumed},
                {"majorPaymentId", -2},
                {"majorPaymentName", "会员卡支付"},
                {"majorPaymentValue", 88.0},
                {"secondaryPaymentId", 0},
                {"secondaryPaymentValue", 0.0},
                {"pointPaymentValue", 0},
                {"moneyAfterConsume", 1112.0},
                {"shouldPay", 88.0},
                {"realPay", 88.0},
                {"debt", 0.0},
                {"gradeId", 2},
                {"gradeName", "普通会员卡"},
                {"settled", true},
                {"vs", "VALID"},
                {"consumeDetail", Json::array({Json{{"id", 1},
                                                    {"serviceId", 1},
                                                    {"sname", "足疗"},
                                                    {"serviceCount", 1.0},
                                                    {"price", 88.0},
                                                    {"realPay", 88.0},
                                                    {"customerId", 1},
                                                    {"cname", member["name"]}}})},
                {"supplys", Json::array()}});
  const qint64 recharged = DemoSeed::ms(seed.onDay(-1, QTime(16, 5)));
  // The figures add up as 650.0 before, plus 500.0 recharged and 50.0 bonus, which gives 1200.0 in
  // `fee3`. The whole member record is embedded. seedMoneyStamps keeps this copy if it has a
  // `cdate`, otherwise puts in the current record, and removes the password digests either way.
  seed.add(QStringLiteral("query"), Json{{"id", 1},
                                         {"storeId", demo::kStoreId},
                                         {"customerId", 1},
                                         {"customer", member},
                                         {"operatorName", "店长"},
                                         {"fee0", 650.0},
                                         {"fee1", 500.0},
                                         {"fee2", 500.0},
                                         {"fee3", 1200.0},
                                         {"fee4", 50.0},
                                         {"fee5", 0.0},
                                         {"action", "RECHARGE"},
                                         {"paymentName", "现金"},
                                         {"cdate", recharged}});
  const qint64 moved = DemoSeed::ms(seed.onDay(0, QTime(10, 0)));
  // Builds the five receipt lines in print order: title, member, card number, amount, time. `who`
  // is the member whose log entry it is, not the other party. `moved` is captured by reference and
  // so must be declared above. The amount is plain text, so it has to be kept equal to the entry's
  // `fee1` by hand.
  auto lines = [&](const char* title, const Json& who, const char* amount) {
    return Json::array({title, std::string("会员：") + who["name"].get<std::string>(),
                        std::string("卡号：") + who["serial"].get<std::string>(), amount,
                        toStd(DemoSeed::text(QDateTime::fromMSecsSinceEpoch(moved)))});
  };
  // The received half belongs to member 2, and the target fields name the giver, member 1. The
  // entry names no operator, so seedMoneyStamps falls back to the store's boss.
  seed.add(QStringLiteral("query"), Json{{"id", 2},
                                         {"storeId", demo::kStoreId},
                                         {"customerId", 2},
                                         {"customer", other},
                                         {"fee1", 100.0},
                                         {"action", "TRANSFERIN"},
                                         {"targetName", member["name"]},
                                         {"targetSerial", member["serial"]},
                                         {"cdate", moved},
                                         {"transferPrintData", lines("会员转入凭证", other, "转入金额：100元")}});
  // The same transfer seen from member 1: owner and target change places, while the amount and
  // `moved` stay the same. The two entries carry no link to each other beyond these matching
  // values.
  seed.add(QStringLiteral("query"), Json{{"id", 3},
                                         {"storeId", demo::kStoreId},
                                         {"customerId", 1},
                                         {"customer", member},
                                         {"fee1", 100.0},
                                         {"action", "TRANSFEROUT"},
                                         {"targetName", other["name"]},
                                         {"targetSerial", other["serial"]},
                                         {"cdate", moved},
                                         {"transferPrintData", lines("会员转出凭证", member, "转出金额：100元")}});
}

}  // namespace tallora::standin
