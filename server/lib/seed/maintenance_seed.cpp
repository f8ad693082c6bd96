/*
 * Prepares two maintenance scenarios: an allied partner store in another chain with its own card
 * grades, and a set of records that are already deleted. The alliance exists because both stores
 * carry the same `aliasId`. The partner's rows are created with an explicit store and chain, so
 * they stay outside the demo chain. Deleted rows are first added like live ones and then marked,
 * so recovery finds a full record behind each.
 */
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// goods_search_seed.cpp repeats the chain and store ids for its cross-chain bills, so the values
// must stay equal in both places.
constexpr qint64 kPartnerCloudId = 8;
constexpr qint64 kPartnerStoreId = 30;
constexpr qint64 kAlliance = 1;

// Adds the row and deletes it at `when`, as the delete operations do.
void deleted(DemoSeed& seed, const QString& module, Json record, qint64 when) {
  // `record` is moved from here, so only the returned row may be used afterwards. The row has to
  // exist before markDeleted, which addresses it by module and id.
  Json row = seed.add(module, std::move(record));
  row["ddate"] = when;
  row["dop"] = "张老板";
  seed.ctx.records.markDeleted(module, row.value("id", qint64(0)), row);
}

}  // namespace

// The partner store "合作足道馆" of another boss (chain 8), in the demo store's alliance, with
// the partner's card types: a stored-value card, two discount cards (one read-only) and a
// once card.
void seedPartners(DemoSeed& seed) {
  // replace() takes the whole record, so the store is read first and only `aliasId` is changed.
  // Writing a fresh object would lose its other fields. The demo store must already be seeded.
  Json store = seed.record(QStringLiteral("store"), demo::kStoreId);
  store["aliasId"] = kAlliance;
  seed.ctx.records.replace(QStringLiteral("store"), demo::kStoreId, store);
  seed.ctx.records.create(QStringLiteral("store"), kPartnerStoreId, kPartnerCloudId,
                          Json{{"id", kPartnerStoreId},
                               {"item", "合作足道馆"},
                               {"shopName", "合作足道馆"},
                               {"cloudId", kPartnerCloudId},
                               {"tel", "021-66660000"},
                               {"location", "上海市浦东新区"},
                               {"address", "世纪大道100号"},
                               {"sdate", 1},
                               {"aliasId", kAlliance},
                               {"cdate", seed.openedMs}});
  struct Grade {
    qint64 id;
    const char* name;
    const char* cardType;
    qint64 readonly;
  };
  const Grade grades[] = {{201, "合作储值卡", "NORMAL", 0},
                          {202, "合作折扣卡", "DISCOUNT_CARD", 0},
                          {203, "合作散客", "DISCOUNT_CARD", 1},
                          {204, "合作次卡", "ONCE_CARD", 0}};
  // The chain is given twice, as the scope of the record and as `bossId` inside it, and the two
  // must agree. Unlike the grades of seedGrades, these carry no `fee` or `discountRate`.
  for (const Grade& g : grades)
    seed.ctx.records.create(QStringLiteral("grade"), kPartnerStoreId, kPartnerCloudId,
                            Json{{"id", g.id},
                                 {"item", g.name},
                                 {"name", g.name},
                                 {"cardType", g.cardType},
                                 {"readonly", g.readonly},
                                 {"bossId", kPartnerCloudId}});
}

// One deleted record of each kind data recovery restores, deleted today; the employees are
// two: 周敏 keeps her number 08, 何丽 had 01, which 刘芳 has now.
void seedDeletedRecords(DemoSeed& seed) {
  const qint64 today = DemoSeed::ms(seed.onDay(0, QTime(10, 0)));
  // The two employees differ only in id, name, number and phone, so recovery meets one number that
  // is free and one that is taken.
  const auto employee = [&](qint64 id, const char* name, const char* sn, const char* tel) {
    deleted(seed, QStringLiteral("employee"),
            Json{{"id", id},
                 {"item", name},
                 {"name", name},
                 {"sn", sn},
                 {"tel", tel},
                 {"role", "EMPLOYEE"},
                 {"storeId", demo::kStoreId},
                 {"leaved", false},
                 {"cdate", seed.openedMs}},
            today);
  };
  employee(90, "周敏", "08", "13800138090");
  employee(91, "何丽", "01", "13800138091");
  // Id 90 is used again in each module from here on without a clash, because ids are looked up per
  // module.
  deleted(seed, QStringLiteral("service"),
          Json{{"id", 90}, {"item", "刮痧"}, {"name", "刮痧"}, {"remark", "已停用"}, {"hour", 1.0},
               {"storeId", demo::kStoreId}, {"cdate", seed.openedMs}},
          today);
  deleted(seed, QStringLiteral("grade"),
          Json{{"id", 90}, {"item", "旧金卡"}, {"name", "旧金卡"}, {"cardType", "NORMAL"}, {"remark", "停办"},
               {"cdate", seed.openedMs}},
          today);
  // Her grade is 1, the walk-in grade that seedGrades creates, and not the deleted grade 90.
  // Restoring her therefore does not depend on restoring that grade first.
  deleted(seed, QStringLiteral("customer"),
          Json{{"id", 90}, {"bossId", demo::kCloudId}, {"storeId", demo::kStoreId}, {"name", "赵六"},
               {"serial", "VIP0090"}, {"tel", "13900139090"}, {"gradeId", 1}, {"money", 0.0},
               {"state", "VALID"}, {"cdate", seed.openedMs}},
          today);
  deleted(seed, QStringLiteral("paytype"),
          Json{{"id", 90}, {"item", "旧代金券"}, {"name", "旧代金券"}, {"remark", "停用"}, {"storeId", demo::kStoreId},
               {"cdate", seed.openedMs}},
          today);
  deleted(seed, QStringLiteral("title"),
          Json{{"id", 90}, {"item", "实习技师"}, {"name", "实习技师"}, {"salary", 2000.0}, {"cdate", seed.openedMs}},
          today);
}

}  // namespace tallora::standin
