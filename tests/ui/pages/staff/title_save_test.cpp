// The `data` text a title save sends, byte for byte: keys per scheme and action, values,
// defaults for every store service, and the quotes of digit-only keys.

#include "ui/pages/staff/title_save.h"

#include <gtest/gtest.h>

#include "support/test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Every case feeds its rules through the entity's own JSON reader, so a key left out of the text
// is a field nobody set. A case with `{}` is therefore a title whose rule pages were never opened.
DeductEntity rules(const char* text) { return DeductEntity::fromJson(json(text)); }

// One save and the text it must give. `scheme`, `create`, `basis`, `debtRule` and `rules` go in,
// `data` comes out, and `what` names the case when it fails. Fields are filled by position in the
// table, so a new member or a new order here means editing each row.
struct Golden {
  const char* what;
  DeductType scheme;
  // True for a new title, false for an update. It changes more than defaults: the hourly fixed
  // scheme writes `type` before `ladderExEnable` when new and last when updated, and an
  // appointment ladder nobody set becomes an empty ladder in a new per-service title but null in
  // its update.
  bool create;
  // Ends up in two keys. 0 gives `ratioOnRealPay` false and `ratioOnRealMoney` 0, 1 turns only the
  // first to true, and 2 turns only the second to 1. The hourly fixed scheme has no
  // `ratioOnRealMoney` key, so there a basis of 2 leaves just `ratioOnRealPay` false.
  int basis;
  // Written as `ratioOnRealPayEx`: 0 is false and 1 is true. The price ratio case gets true from
  // this number alone, as its rules don't hold the key.
  int debtRule;
  // Ordinary JSON with quoted keys. A map that is present is sent as it stands and isn't filled
  // up: `{"3":12}` becomes `{ 3:12.0}` without service 5, while the maps missing beside it get
  // both store services.
  const char* rules;
  // Not plain JSON: digit-only keys lose their quotes and gain a space in front, as in ` 3:12.0`.
  // The exception is the appointment ladder of the new hourly title, which keeps `"10"` quoted and
  // receives a `minorItemMin` of its own. Number forms matter too: a set amount of 12 is written
  // 12.0, an unset hourly amount is 0, an unset service amount is 0.0, and the count 150 stays
  // whole.
  const char* data;
};

// The stores of these cases have the services 3 and 5.
const Golden kGolden[] = {
    {"fixed per hour, new, appointment ladder set", DeductType::FIXED_DEDUCT_PER_HOUR, true, 0, 0,
     R"({"ladderExEnable":true,"allServiceLadderDeductEx":{"aggressive":false,"ladders":{"10":30.0}}})",
     R"({"allHourFixedDeduct":0,"allHourFixedDeductAdd":0,"allHourFixedDeductAddWork":0,"allHourFixedDeductCond":0,)"
     R"("allHourFixedDeductEx":0,"allHourFixedDeductTemp":0,"ratioOnRealPayEx":false,"ratioOnRealPay":false,)"
     R"("type":"FIXED_DEDUCT_PER_HOUR","ladderExEnable":true,"minorItemMin":null,)"
     R"("allServiceLadderDeductEx":{"aggressive":false,"ladders":{"10":30.0},"minorItemMin":null}})"},
    {"fixed per hour, update: its own order, the guaranteed minimum kept", DeductType::FIXED_DEDUCT_PER_HOUR, false, 2,
     1, R"({"allHourFixedDeduct":12,"allHourFixedDeductEx":15.5,"ratioOnRealPayEx":true})",
     R"({"allHourFixedDeduct":12.0,"allHourFixedDeductAdd":0,"allHourFixedDeductAddWork":0,"allHourFixedDeductCond":0,)"
     R"("allHourFixedDeductEx":15.5,"allHourFixedDeductTemp":0,"ratioOnRealPayEx":true,"ratioOnRealPay":false,)"
     R"("minorItemMin":null,"ladderExEnable":null,"allServiceLadderDeductEx":null,"type":"FIXED_DEDUCT_PER_HOUR"})"},
    {"fixed per service, new, pages never opened", DeductType::FIXED_DEDUCT_PER_SERVICE, true, 0, 0, "{}",
     R"({"perServiceFixedDeduct":{ 3:0.0, 5:0.0},"perServiceFixedDeductEx":{ 3:0.0, 5:0.0},)"
     R"("perServiceFixedDeductTemp":{ 3:0.0, 5:0.0},"perServiceFixedDeductCond":{ 3:0.0, 5:0.0},)"
     R"("perServiceFixedDeductAdd":{ 3:0.0, 5:0.0},"perServiceFixedDeductAddWork":{ 3:0.0, 5:0.0},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"FIXED_DEDUCT_PER_SERVICE",)"
     R"("minorItemMin":null,"ladderExEnable":null,"allServiceLadderDeductEx":{"ladders":{},"aggressive":false}})"},
    {"fixed per service, update of one map", DeductType::FIXED_DEDUCT_PER_SERVICE, false, 0, 0,
     R"({"perServiceFixedDeduct":{"3":12},"minorItemMin":false})",
     R"({"perServiceFixedDeduct":{ 3:12.0},"perServiceFixedDeductEx":{ 3:0.0, 5:0.0},)"
     R"("perServiceFixedDeductTemp":{ 3:0.0, 5:0.0},"perServiceFixedDeductCond":{ 3:0.0, 5:0.0},)"
     R"("perServiceFixedDeductAdd":{ 3:0.0, 5:0.0},"perServiceFixedDeductAddWork":{ 3:0.0, 5:0.0},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"FIXED_DEDUCT_PER_SERVICE",)"
     R"("minorItemMin":false,"ladderExEnable":null,"allServiceLadderDeductEx":null})"},
    {"ladder per service, new, pages never opened", DeductType::LADDER_DEDUCT_PER_SERVICE, true, 0, 0, "{}",
     R"({"perServiceLadderDeduct":{ 3:{"aggressive":false,"ladders":{}}, 5:{"aggressive":false,"ladders":{}}},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"LADDER_DEDUCT_PER_SERVICE",)"
     R"("minorItemMin":null})"},
    {"ladder per service, new with a group: the group first", DeductType::LADDER_DEDUCT_PER_SERVICE, true, 0, 0,
     R"({"perServiceLadderDeduct":{"3":{"ladders":{"0":20}}},"perServiceLadderDeductServiceGroup2":{"3":[]}})",
     R"({"perServiceLadderDeductServiceGroup2":{ 3:[]},"perServiceLadderDeduct":{ 3:{"aggressive":null,)"
     R"("ladders":{ 0:20.0}}},"ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,)"
     R"("type":"LADDER_DEDUCT_PER_SERVICE","minorItemMin":null})"},
    {"ladder per service, update: ladders, then the group; the older groups dropped",
     DeductType::LADDER_DEDUCT_PER_SERVICE, false, 0, 0,
     R"({"perServiceLadderDeduct":{"3":{"aggressive":true,"ladders":{"0":20,"10":30.0}}},"minorItemMin":true,)"
     R"("perServiceLadderDeductServiceGroup2":{"3":[{"serviceId":5,"count":150}]},)"
     R"("perServiceLadderDeductServiceGroup":{"3":[5]}})",
     R"({"perServiceLadderDeduct":{ 3:{"aggressive":true,"ladders":{ 0:20.0, 10:30.0}}},)"
     R"("perServiceLadderDeductServiceGroup2":{ 3:[{"serviceId":5,"count":150}]},"ratioOnRealPayEx":false,)"
     R"("ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"LADDER_DEDUCT_PER_SERVICE","minorItemMin":true})"},
    {"ladder of clocks, new, pages never opened", DeductType::LADDER_DEDUCT_FOR_HOURS, true, 0, 0, "{}",
     R"({"ladderExEnable":null,"allHourLadderDeduct":{"ladders":{},"aggressive":false},)"
     R"("allServiceLadderDeductEx":{"ladders":{},"aggressive":false},"ratioOnRealPayEx":false,"ratioOnRealPay":false,)"
     R"("ratioOnRealMoney":0,"type":"LADDER_DEDUCT_FOR_HOURS","minorItemMin":null})"},
    {"ladder of clocks, update", DeductType::LADDER_DEDUCT_FOR_HOURS, false, 0, 0,
     R"({"allHourLadderDeduct":{"aggressive":false,"ladders":{"0":20,"30":25}},"ladderExEnable":false})",
     R"({"ladderExEnable":false,"allServiceLadderDeductEx":null,"allHourLadderDeduct":{"aggressive":false,)"
     R"("ladders":{ 0:20.0, 30:25.0}},"ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,)"
     R"("minorItemMin":null,"type":"LADDER_DEDUCT_FOR_HOURS"})"},
    {"ladder of clocks, update without a ladder", DeductType::LADDER_DEDUCT_FOR_HOURS, false, 0, 0, "{}",
     R"({"ladderExEnable":null,"allServiceLadderDeductEx":null,"allHourLadderDeduct":{"aggressive":null,)"
     R"("ladders":{}},"ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"minorItemMin":null,)"
     R"("type":"LADDER_DEDUCT_FOR_HOURS"})"},
    {"ratio per service on the amount received", DeductType::RATIO_DEDUCT_PER_SERVICE, true, 1, 0,
     R"({"perServiceRatioDeduct":{"3":10}})",
     R"({"perServiceRatioDeduct":{ 3:10.0},"perServiceRatioDeductEx":{ 3:0.0, 5:0.0},)"
     R"("perServiceRatioDeductTemp":{ 3:0.0, 5:0.0},"perServiceRatioDeductCond":{ 3:0.0, 5:0.0},)"
     R"("perServiceRatioDeductAdd":{ 3:0.0, 5:0.0},"perServiceRatioDeductAddWork":{ 3:0.0, 5:0.0},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":true,"ratioOnRealMoney":0,"type":"RATIO_DEDUCT_PER_SERVICE",)"
     R"("minorItemMin":null})"},
    {"ratio of every price on the principal, pro rata while owing", DeductType::RATIO_DEDUCT_FOR_PRICE, true, 2, 1,
     R"({"allPriceRatioDeduct":12.5,"allPriceRatioDeductEx":10})",
     R"({"allPriceRatioDeduct":12.5,"allPriceRatioDeductAdd":0,"allPriceRatioDeductAddWork":0,)"
     R"("allPriceRatioDeductCond":0,"allPriceRatioDeductEx":10.0,"allPriceRatioDeductTemp":0,"ratioOnRealPayEx":true,)"
     R"("ratioOnRealPay":false,"ratioOnRealMoney":1,"type":"RATIO_DEDUCT_FOR_PRICE","minorItemMin":null})"},
    {"amount or percentage, new, pages never opened", DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE, true, 0, 0, "{}",
     R"({"perServiceRatioPairDeduct":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductEx":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductTemp":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductCond":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductAdd":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductAddWork":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"RATIO_PAIR_DEDUCT_FOR_PRICE",)"
     R"("minorItemMin":null})"},
    {"amount or percentage, update of one pair", DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE, false, 0, 0,
     R"({"perServiceRatioPairDeductEx":{"5":{"ratio":true,"value":15}}})",
     R"({"perServiceRatioPairDeduct":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductEx":{ 5:{"ratio":true,"value":15.0}},)"
     R"("perServiceRatioPairDeductTemp":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductCond":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductAdd":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("perServiceRatioPairDeductAddWork":{ 3:{"ratio":false,"value":0}, 5:{"ratio":false,"value":0}},)"
     R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"RATIO_PAIR_DEDUCT_FOR_PRICE",)"
     R"("minorItemMin":null})"},
};

}  // namespace

// Runs the whole table through one call to `rulesText`, with a fresh input for each case so that
// no setting leaks from one scheme into the next. The checks are EXPECTs, so one wrong case still
// lets the others report.
TEST(TitleRulesText, EachSchemeAndActionWritesItsKeysInItsOrder) {
  for (const Golden& g : kGolden) {
    title_save::RulesInput in;
    in.scheme = g.scheme;
    in.create = g.create;
    in.basis = g.basis;
    in.debtRule = g.debtRule;
    // These ids supply the keys of each per-service map that the rules leave unset, in this order.
    // With 3 and 5 an unset amount map becomes `{ 3:0.0, 5:0.0}`; changing the list changes the
    // expected text of most per-service cases.
    in.storeServiceIds = {3, 5};
    const title_save::RulesText out = title_save::rulesText(rules(g.rules), in);
    // Checked apart from the text because a refusal comes back with an empty text. The clock
    // ladder's update without a ladder must pass here: it writes `"aggressive":null,"ladders":{}`,
    // whereas the per-service ladder's update is refused in that state.
    EXPECT_TRUE(out.refusal.isEmpty()) << g.what;
    // Compared as a string, not as parsed JSON. Parsing would hide the order of keys, the
    // difference between 0 and 0.0, and the missing quotes, which are what these cases pin down.
    EXPECT_EQ(out.text, QString::fromUtf8(g.data)) << g.what;
  }
}

// Writes rules and reads the result with `fromRulesText`, so writer and reader are held to the
// same form. A change to how digit keys are written has to be made on both sides to keep this
// passing.
TEST(TitleRulesText, WhatTheWrittenTextReadsBackAs) {
  // The reader puts the quotes back: the rules decode to what was written.
  title_save::RulesInput in;
  // A per-service ladder has digit keys at two depths, the service id 12 outside and the steps 0
  // and 10 inside, so both levels of quotes must be restored.
  in.scheme = DeductType::LADDER_DEDUCT_PER_SERVICE;
  in.create = false;
  const DeductEntity saved =
      rules(R"({"perServiceLadderDeduct":{"12":{"aggressive":false,"ladders":{"0":5,"10":8}}}})");
  const auto back = DeductEntity::fromRulesText(title_save::rulesText(saved, in).text);
  // The reader's result can be empty, and the lines below dereference it. Stopping here turns
  // unreadable text into a plain failure instead of a crash.
  ASSERT_TRUE(back);
  // `saved` never had a type set. The value read here was put into the text from `in.scheme`.
  EXPECT_EQ(back->type, DeductType::LADDER_DEDUCT_PER_SERVICE);
  ASSERT_TRUE(back->perServiceLadderDeduct.find("12"));
  // The steps went in as 5 and 8 and were written as 5.0 and 8.0. Their keys are strings again
  // after reading, as in the JSON they came from.
  EXPECT_EQ(*back->perServiceLadderDeduct.find("12")->ladders, json(R"({"0":5.0,"10":8.0})"));
}

// Covers both ends of missing per-service data: no services to build defaults from, and no ladders
// to update. The first still gives a usable map, the second gives a refusal and no text.
TEST(TitleRulesText, AStoreWithoutServicesGetsEmptyDefaultsAndALadderUpdateNeedsLadders) {
  title_save::RulesInput in;
  in.scheme = DeductType::RATIO_DEDUCT_PER_SERVICE;
  // `map` is the JSON that accompanies the text, so its entries can be looked up by key without
  // dealing with the bare digit keys. `storeServiceIds` stays at its default here, which is the
  // case being tested.
  const Json map = title_save::rulesText(DeductEntity{}, in).map;
  // With no services to list, each of the six maps must still be present as an empty object, not
  // null and not left out.
  for (const char* k : {"perServiceRatioDeduct", "perServiceRatioDeductEx", "perServiceRatioDeductTemp",
                        "perServiceRatioDeductCond", "perServiceRatioDeductAdd", "perServiceRatioDeductAddWork"})
    EXPECT_EQ(map[k], Json::object()) << k;

  in.scheme = DeductType::LADDER_DEDUCT_PER_SERVICE;
  // The action decides the outcome. A new title with the same empty rules is accepted in the table
  // above, with an empty ladder for each service; an update isn't given those defaults.
  in.create = false;
  // A service is supplied so that the refusal can come only from the missing ladders, not from a
  // store without services.
  in.storeServiceIds = {3};
  const title_save::RulesText refused = title_save::rulesText(DeductEntity{}, in);
  EXPECT_EQ(refused.refusal, "请设置服务所对应的提成");
  // No half-built text comes with a refusal. A caller has to look at `refusal` before sending,
  // since `text` has nothing in it to send.
  EXPECT_TRUE(refused.text.isEmpty());
}

// The second argument takes part in the wording: for one and the same scheme the true and false
// forms differ by a single character, so both are pinned in full.
TEST(TitleRulesText, TheDescriptionNamesTheScheme) {
  EXPECT_EQ(title_save::description(DeductType::FIXED_DEDUCT_PER_SERVICE, true), "提成方案：每个服务按次数固定提成");
  EXPECT_EQ(title_save::description(DeductType::FIXED_DEDUCT_PER_SERVICE, false), "提成方案：每个服务按按次数固定提成");
  EXPECT_EQ(title_save::description(DeductType::LADDER_DEDUCT_FOR_HOURS, false), "提成方案：所有服务按钟数阶梯提成");
}
