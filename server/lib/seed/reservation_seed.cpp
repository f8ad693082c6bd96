#include "core/enums/enum_traits.h"
#include "core/enums/zelto.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

struct Booking {
  qint64 id;
  const char* name;
  const char* tel;
  const char* state;
  QTime at;
  qint64 employeeId;
  qint64 serviceId;
  const char* source = "TEL";
  // Prepaid on WeChat: the amount; 0 nothing prepaid, below 0 ordered on WeChat but unpaid.
  double paid = 0;
  bool waitRefund = false;
};

void reservation(DemoSeed& seed, const Booking& b) {
  const Json employee = seed.record(QStringLiteral("employee"), b.employeeId);
  const Json service = seed.record(QStringLiteral("service"), b.serviceId);
  const std::string sname = service.value("name", "");
  const std::string ename = employee.value("name", "");
  const qint64 start = DemoSeed::ms(seed.planned(0, b.at));
  const qint64 minutes = service.value("duration", 60);
  const auto state = enumByName<ReservState>(std::string_view(b.state));
  const std::string title = state ? enumTitle(*state).toStdString() : std::string();
  Json r{{"id", b.id},
         {"storeId", demo::kStoreId},
         {"name", b.name},
         {"tel", b.tel},
         {"remark", ""},
         {"serviceId", b.serviceId},
         {"sname", sname},
         {"employeeId", b.employeeId},
         {"ename", ename},
         {"cdate", DemoSeed::ms(seed.onDay(-1, QTime(18, 0)))},
         {"vdate", start},
         {"customerCount", 1},
         {"rs", b.source},
         {"state", b.state},
         {"description", title + "，" + sname},
         {"data", Json::array({Json{{"employeeId", b.employeeId},
                                    {"ename", ename},
                                    {"serviceId", b.serviceId},
                                    {"sname", sname},
                                    {"count", 1},
                                    {"startDate", start},
                                    {"endDate", start + minutes * 60000},
                                    {"oncePrice", service.value("price", 0.0)},
                                    {"halfPrice", 0}}})}};
  if (b.paid != 0) {
    r["payType"] = "WX";
    r["pay"] = b.paid > 0;
    r["payMoney"] = b.paid > 0 ? b.paid : 0.0;
    r["realMoney"] = b.paid > 0 ? b.paid : 0.0;
  }
  if (b.waitRefund) {
    r["waitRefund"] = true;
    r["refundReason"] = "临时有事";
  }
  seed.add(QStringLiteral("reservation"), std::move(r));
}

}  // namespace

// The reservations of the day the data is made, one in every state: new at 15:00, confirmed
// at 17:30, refused, cancelled, finished, commented, and a WeChat-paid one refunded; a
// WeChat-paid new one whose customer asks for a refund, and a mini-program one not paid yet
// (the client never lists it). Needs the employees and services.
void seedReservations(DemoSeed& seed) {
  const Booking bookings[] = {
      {1, "马先生", "13600136001", "NEW", QTime(15, 0), 4, 1},
      {2, "林女士", "13600136002", "HANDLED", QTime(17, 30), 5, 2},
      {3, "郑先生", "13600136003", "REFUSE", QTime(11, 0), 6, 1},
      {4, "吴女士", "13600136004", "CANCELED", QTime(12, 0), 7, 2},
      {5, "周先生", "13600136005", "FINISHED", QTime(10, 0), 4, 1},
      {6, "冯女士", "13600136006", "COMMENTED", QTime(9, 30), 5, 1},
      {7, "陈先生", "13600136007", "REFUNDED", QTime(13, 0), 6, 2, "WEIXIN", 98},
      {8, "何女士", "13600136008", "NEW", QTime(16, 0), 7, 1, "WEIXIN", 128, true},
      {9, "许先生", "13600136009", "NEW", QTime(18, 30), 4, 2, "MINIPROGRAM", -1},
  };
  for (const Booking& b : bookings) reservation(seed, b);
}

}  // namespace tallora::standin
