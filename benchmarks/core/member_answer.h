#pragma once

// The member list answer of the member benchmarks: `records` members as the member list
// gets them, each remark followed by `remarkPad` filler characters (to reach a size).

#include <string>

#include "core/entity/json.h"

namespace tallora::bench {

inline std::string memberAnswer(int records, size_t remarkPad = 0) {
  Json items = Json::array();
  const qint64 day = 86400000;
  const qint64 base = 1714954150000;
  for (int i = 0; i < records; ++i) {
    Json m = Json::object();
    m["id"] = 100000 + i;
    m["bossId"] = 1;
    m["storeId"] = 2;
    m["gender"] = i % 2 ? "MALE" : "FEMALE";
    m["name"] = "会员" + std::to_string(i);
    m["serial"] = "VIP" + std::to_string(880000 + i);
    m["passwd"] = i % 3 ? Json(nullptr) : Json("e10adc3949ba59abbe56e057f20f883e");
    m["owCharge"] = i % 17 ? 0.0 : 50.0;
    m["owConsume"] = i % 10 ? 0.0 : 99.5;
    m["money"] = (i % 1000) * 1.25;
    m["bonus"] = (i % 50) * 0.5;
    m["totalMoney"] = i * 4.5;
    m["totalBonus"] = i * 0.5;
    m["tel"] = "138" + std::to_string(10000000 + i * 37 % 89999999);
    m["address"] = "杭州市西湖区文三路" + std::to_string(i % 500) + "号";
    m["cdate"] = base - (i % 900) * day;
    m["remark"] = std::string(i % 3 ? "" : "喜欢力度大一点，周末常来") + std::string(remarkPad, 'x');
    m["py"] = "hy";
    m["vs"] = "VALID";
    m["points"] = i % 300;
    m["vdate"] = i % 5 ? base + 365 * day : 0;
    m["smsPolicy"] = 1;
    m["month"] = 1 + i % 12;
    m["day"] = 1 + i % 28;
    m["lunar"] = i % 7 == 0;
    m["wx"] = i % 2 == 0;
    m["source"] = 0;
    m["shopName"] = "总店";
    const bool once = i % 4 == 0;
    m["grade"] = {{"id", 1 + i % 5}, {"name", once ? "次卡" : "金卡"},
                  {"cardType", once ? "ONCE_CARD" : "NORMAL"}, {"discountRate", 88}};
    if (once)
      m["onceCardInfos"] = "[{\"serviceId\":3,\"num\":25,\"vTime\":0},{\"serviceId\":5,\"num\":10,\"vTime\":" +
                           std::to_string(base + 30 * day) + "}]";
    items.push_back(std::move(m));
  }
  Json envelope = {{"code", 200}, {"result", "查询成功"}, {"cn", 0}, {"items", std::move(items)},
                   {"page", {{"page", 1}, {"pageSize", records}, {"total", records}}}};
  return dumpJson(envelope);
}

}  // namespace tallora::bench
