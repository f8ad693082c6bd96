#include "lib/api/goods_api.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void service(DemoSeed& seed, qint64 id, const char* name, const char* pinyin, const char* py, double hours,
             int duration, int flag) {
  seed.add(QStringLiteral("service"),
           Json{{"id", id}, {"item", name}, {"name", name}, {"pinyin", pinyin}, {"py", py},
                {"hours", hours}, {"duration", duration}, {"flag", flag}, {"turnCount", flag == 0 ? 1 : 0},
                {"halfTurnCount", 0}, {"saleDeduct", 0.0}, {"wxprice", 0.0}, {"priority", id},
                {"hideInWechat", false}, {"remark", ""}, {"checked", false}});
}

void good(DemoSeed& seed, qint64 id, const char* name, double commission) {
  seed.add(QStringLiteral("good"),
           Json{{"id", id}, {"bossId", demo::kCloudId}, {"name", name}, {"remark", ""}, {"commission", commission},
                {"commType", 0}, {"cdate", toStd(DemoSeed::text(QDateTime::fromMSecsSinceEpoch(seed.openedMs)))},
                {"item", name}, {"description", name}, {"supplier", nullptr}});
}

}  // namespace

// Six services (ids 1–6: 足疗, 中式推拿, 泰式按摩, 精油SPA, 修脚, and 拔罐 as a minor item
// outside the turn count, hidden in the WeChat shop) and four goods (ids 1–4: 矿泉水, 薰衣草精油, 草本足浴包, 玫瑰精油), the first
// three sold in the store. Their prices per card grade come with the grades. The three have a
// stock row (12, 12 and 30 in stock); 玫瑰精油 has none.
void seedCatalogue(DemoSeed& seed) {
  service(seed, 1, "足疗", "zu liao", "zl", 1.0, 60, 0);
  service(seed, 2, "中式推拿", "zhong shi tui na", "zstn", 1.0, 60, 0);
  service(seed, 3, "泰式按摩", "tai shi an mo", "tsam", 1.5, 90, 0);
  service(seed, 4, "精油SPA", "jing you SPA", "jySPA", 1.5, 90, 0);
  service(seed, 5, "修脚", "xiu jiao", "xj", 0.5, 30, 0);
  service(seed, 6, "拔罐", "ba guan", "bg", 0.5, 20, 1);
  // The minor item is not offered in the WeChat shop.
  Json cupping = seed.record(QStringLiteral("service"), 6);
  cupping["hideInWechat"] = true;
  seed.ctx.records.replace(QStringLiteral("service"), 6, cupping);

  good(seed, 1, "矿泉水", 0.0);
  good(seed, 2, "薰衣草精油", 10.0);
  good(seed, 3, "草本足浴包", 5.0);
  // In the catalogue, not yet sold here.
  good(seed, 4, "玫瑰精油", 0.0);
  seed.add(kStoreGoods, Json{{"goods", Json::array({1, 2, 3})}});

  // The stock of each goods (the stock status row carries the goods' id).
  const auto stock = [&](qint64 id, const char* name, qint64 count, double price) {
    seed.add(QStringLiteral("goodstatus"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"goodId", id}, {"gname", name}, {"goodCount", count},
                  {"totalCount", count}, {"price", price}, {"item", name}, {"description", name}});
  };
  stock(1, "矿泉水", 12, 3.0);
  stock(2, "薰衣草精油", 12, 88.0);
  stock(3, "草本足浴包", 30, 15.0);
}

}  // namespace tallora::standin
