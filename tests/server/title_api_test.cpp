// The stand-in's job titles: create and update keep the rules text as sent, the copy from
// another store of the chain leaves out the names the store has.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {
const QString kTitleBoss = QStringLiteral("13800138000");
const QString kTitleCashier = QStringLiteral("13800138002");
}  // namespace

TEST_F(StandinFixture, ATitleKeepsItsRulesTextAsSent) {
  const QString boss = signIn(kTitleBoss);
  const QString bare =
      QStringLiteral(R"({"perServiceFixedDeduct":{ 1:30.0, 2:0.0},"type":"FIXED_DEDUCT_PER_SERVICE"})");
  Json title{{"accumulation", 1},
             {"deduct", "FIXED_DEDUCT_PER_SERVICE"},
             {"name", "推拿师"},
             {"salary", "2500"},
             {"data", toStd(bare)}};
  const Json made = store(QStringLiteral("api/title/create.do"), boss,
                          {{"title", toQString(dumpJson(title))}, {"deduct", "FIXED_DEDUCT_PER_SERVICE"}});
  ASSERT_EQ(made.value("code", 0), 200) << dumpJson(made);
  const qint64 id = made["object"].value("id", qint64(0));
  EXPECT_EQ(made["object"].value("salary", 0.0), 2500.0);
  EXPECT_EQ(made["object"].value("data", std::string()), toStd(bare));

  // An update's rules text is valid JSON for the whole-store schemes: it is the rules, not
  // the record.
  const QString quoted = QStringLiteral(R"({"allHourFixedDeduct":12.0,"type":"FIXED_DEDUCT_PER_HOUR"})");
  const Json updated = store(QStringLiteral("api/title/update.do"), boss,
                             {{"id", QString::number(id)},
                              {"name", "推拿师傅"},
                              {"salary", "2600.5"},
                              {"accumulation", "0"},
                              {"deduct", "FIXED_DEDUCT_PER_HOUR"},
                              {"data", quoted}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  const Json list = store(QStringLiteral("api/title/querylist.do"), boss, {{"page", "-1"}});
  Json saved;
  for (const Json& t : list["items"])
    if (t.value("id", qint64(0)) == id) saved = t;
  EXPECT_EQ(saved.value("name", std::string()), "推拿师傅");
  EXPECT_EQ(saved.value("item", std::string()), "推拿师傅");
  EXPECT_EQ(saved.value("salary", 0.0), 2600.5);
  EXPECT_EQ(saved.value("accumulation", 1), 0);
  EXPECT_EQ(saved.value("deduct", std::string()), "FIXED_DEDUCT_PER_HOUR");
  EXPECT_EQ(saved.value("data", std::string()), toStd(quoted));

  // Refused: unreadable rules, an unknown scheme, and a cashier.
  const Fields bad{{"id", QString::number(id)},         {"name", "x"},   {"salary", "1"}, {"accumulation", "1"},
                   {"deduct", "FIXED_DEDUCT_PER_HOUR"}, {"data", "{ 1:"}};
  EXPECT_EQ(store(QStringLiteral("api/title/update.do"), boss, bad).value("code", 0), 4000);
  Fields unknown = bad;
  unknown[4].second = QStringLiteral("NONE");
  unknown[5].second = quoted;
  EXPECT_EQ(store(QStringLiteral("api/title/update.do"), boss, unknown).value("code", 0), 4000);
  // A share above all of a service's takings, and all of it.
  for (const auto& [rules, code] : {std::pair{R"({"type":"RATIO_DEDUCT_PER_SERVICE","perServiceRatioDeduct":{ 1:150.0}})", 4000},
                                    std::pair{R"({"type":"RATIO_DEDUCT_PER_SERVICE","perServiceRatioDeductEx":{ 1:100.0}})", 200}}) {
    Fields shares = bad;
    shares[4].second = QStringLiteral("RATIO_DEDUCT_PER_SERVICE");
    shares[5].second = QString::fromUtf8(rules);
    EXPECT_EQ(store(QStringLiteral("api/title/update.do"), boss, shares).value("code", 0), code) << rules;
  }
  Fields good = bad;
  good[5].second = quoted;
  EXPECT_EQ(store(QStringLiteral("api/title/update.do"), signIn(kTitleCashier), good).value("code", 0), 4003);
}

TEST_F(StandinFixture, CopyingTitlesFromTheSecondStoreAddsTheNamesTheStoreLacks) {
  const QString boss = signIn(kTitleBoss);
  const Json merged = store(QStringLiteral("api/title/merge.do"), boss, {{"sourceid", "3"}});
  ASSERT_EQ(merged.value("code", 0), 200) << dumpJson(merged);
  EXPECT_EQ(names(merged), (QStringList{QStringLiteral("技师"), QStringLiteral("高级技师"),
                                        QStringLiteral("按比例技师"), QStringLiteral("足疗师")}));
  const Json& copied = merged["items"][3];
  EXPECT_EQ(copied.value("storeId", 0), demo::kStoreId);
  EXPECT_EQ(copied.value("deduct", std::string()), "LADDER_DEDUCT_FOR_HOURS");
  // A second copy finds nothing new.
  EXPECT_EQ(names(store(QStringLiteral("api/title/merge.do"), boss, {{"sourceid", "3"}})).size(), 4);
  // Only a store of the chain that the boss works in; not the store itself.
  EXPECT_EQ(store(QStringLiteral("api/title/merge.do"), boss, {{"sourceid", "99"}}).value("code", 0), 4003);
  EXPECT_EQ(store(QStringLiteral("api/title/merge.do"), boss, {{"sourceid", "2"}}).value("code", 0), 4003);
}

// A deleted title leaves the list, waits among the deleted ones for the data restore and is
// neither edited nor deleted again.
TEST_F(StandinFixture, ADeletedTitleLeavesTheListAndIsNotEditedAgain) {
  const QString boss = signIn(kTitleBoss);
  const Json deleted = store(QStringLiteral("api/title/delete.do"), boss, {{"id", "3"}, {"storeid", "2"}});
  ASSERT_EQ(deleted.value("code", 0), 200) << dumpJson(deleted);
  EXPECT_FALSE(names(store(QStringLiteral("api/title/querylist.do"), boss, {{"page", "-1"}})).contains(QStringLiteral("按比例技师")));
  EXPECT_TRUE(names(store(QStringLiteral("api/title/querylist.do"), boss, {{"page", "-1"}, {"valid", "false"}}))
                  .contains(QStringLiteral("按比例技师")));
  EXPECT_EQ(store(QStringLiteral("api/title/delete.do"), boss, {{"id", "3"}}).value("code", 0), 9004);
  EXPECT_EQ(store(QStringLiteral("api/title/update.do"), boss,
                  {{"id", "3"}, {"name", "按比例技师"}, {"salary", "3000"}, {"accumulation", "1"},
                   {"deduct", "RATIO_DEDUCT_PER_SERVICE"}, {"data", "{}"}})
                .value("code", 0),
            9004);
  EXPECT_FALSE(names(store(QStringLiteral("api/title/querylist.do"), boss, {{"page", "-1"}})).contains(QStringLiteral("按比例技师")));
}

}  // namespace tallora::standin::test
