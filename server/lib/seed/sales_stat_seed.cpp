#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// For the sale and cashier reports, today's walk-in bill 451 by 张收银, half an hour before
// the file is made: a 足疗 sold by 刘芳 (01) and a 泰式按摩 sold by 陈静 (02), paid 100 in cash
// and 166 by WeChat. Outside the week the business audit counts. Needs the employees
// and the services.
void seedSalesStat(DemoSeed& seed) {
  const Json foot = seed.record(QStringLiteral("service"), 1);
  const Json thai = seed.record(QStringLiteral("service"), 3);
  // A walk-in's prices (the catalogue's prices are per card grade).
  const double footPrice = 98.0, thaiPrice = 168.0;
  const double total = footPrice + thaiPrice;
  const auto line = [](qint64 id, const Json& service, double price, qint64 seller) {
    return Json{{"id", id},           {"serviceId", service["id"]}, {"sname", service["name"]},
                {"serviceCount", 1.0}, {"price", price},             {"shouldPay", price},
                {"realPay", price},    {"employeeId", seller},       {"saleId", seller},
                {"customerId", 0},     {"cname", "散客"}};
  };
  seed.add(QStringLiteral("consume"),
           Json{{"id", 451},
                {"storeId", demo::kStoreId},
                {"sn", "XF0451"},
                {"customerId", 0},
                {"cname", "散客"},
                {"operatorId", 3},
                {"oname", "张收银"},
                {"cdate", DemoSeed::ms(seed.made.addSecs(-30 * 60))},
                {"majorPaymentId", -1},
                {"majorPaymentName", "现金支付"},
                {"majorPaymentValue", 100.0},
                {"secondaryPaymentId", -5},
                {"secondaryPaymentValue", total - 100.0},
                {"pointPaymentValue", 0},
                {"shouldPay", total},
                {"realPay", total},
                {"debt", 0.0},
                {"gradeId", 1},
                {"gradeName", "散客"},
                {"settled", true},
                {"vs", "VALID"},
                {"consumeDetail", Json::array({line(451, foot, footPrice, 4), line(452, thai, thaiPrice, 5)})},
                {"supplys", Json::array()}});
}

}  // namespace tallora::standin
