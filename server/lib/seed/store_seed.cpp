#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The demo store "Tallora演示店" (store id 2 in chain 1) and its finance record (SMS
// balance, no mini program).
void seedStore(DemoSeed& seed) {
  seed.add(QStringLiteral("store"),
           Json{{"item", toStd(demo::kStoreName)},
                {"description", "电话：021-55550000，上海市徐汇区漕溪北路88号"},
                {"id", demo::kStoreId},
                {"cloudId", demo::kCloudId},
                {"top", false},
                {"ownerId", 1},
                {"shopName", toStd(demo::kStoreName)},
                {"tel", "021-55550000"},
                {"tel2", ""},
                {"location", "上海市徐汇区"},
                {"address", "漕溪北路88号"},
                {"remark", "足疗、推拿、SPA，欢迎光临"},
                {"cdate", seed.openedMs},
                {"sdate", 1},
                {"aliasId", 0},
                {"attendanceEnabled", false},
                {"pricePolicy", "NORMAL"},
                {"price", 150.0},
                {"yuyueStart", "10:00"},
                {"yuyueEnd", "22:00"},
                {"py", "tallorayss"},
                // The WeChat shop offers paying at the store and WeChat pay, and shows two
                // pictures of the store (addresses of the picture service, not of this stand-in).
                {"wxhPayTypes", "2,0"},
                {"images", Json::array({"http://img.tallora.demo/store/2_front.jpg", "http://img.tallora.demo/store/2_room.jpg"})},
                {"isChoosed", false}});
  seed.add(internal_module::kFinance,
           Json{{"id", 1}, {"sms", 100}, {"bv", 0}, {"miniProgram", 0}, {"newWxh", 1},
                {"closeWxh", false}, {"clearData", false}});
}

}  // namespace tallora::standin
