/*
 * Decodes login, store and account records from JSON text and checks the typed fields, the JSON
 * written back and the Chinese texts built from them. The tests go through fromJson and toJson,
 * then through setByName, which takes one field at a time and is stricter about types. A scalar of
 * the wrong kind becomes a fallback or an empty field, while a malformed list throws
 * JsonTypeError. Key order counts throughout, because keysOf and nonNullKeys return vectors in
 * stored order. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/login_response_entity.h"
#include "core/entity/zelto/store_option.h"
#include "record_test_util.h"

using namespace tallora;
using test::json;
using test::keysOf;
using test::nonNullKeys;

TEST(LoginRecords, BossAnswerWithEmptyStoreList) {
  const auto r = LoginResponseEntity::fromJson(json(R"({"code":200,"role":"BOSS","stores":[]})"));
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(r.role, RoleEnum::BOSS);
  ASSERT_TRUE(r.stores);
  EXPECT_TRUE(r.stores->isEmpty());
  // The input has role before stores, yet the output has stores first: toJson writes its own fixed
  // order, not the order received.
  EXPECT_EQ(nonNullKeys(r.toJson()), (test::Keys{"code", "stores", "role"}));
}

TEST(LoginRecords, LenientScalarsAndNames) {
  struct Case {
    const char* json;
    std::optional<bool> top;
    std::optional<qint64> id;
  } cases[] = {
      {R"({"top":"1","id":"12"})", true, 12},   {R"({"top":1,"id":"12.7"})", true, 12},
      {R"({"top":true,"id":12.7})", true, 12},  {R"({"top":"0","id":true})", false, std::nullopt},
      {R"({"top":"yes"})", false, std::nullopt},
  };
  // A fraction is cut, not rounded, so 12.7 gives 12 both as number and as text. An unknown word
  // such as "yes" turns top into false rather than leaving it empty, while a boolean id gives no
  // id at all.
  for (const auto& c : cases) {
    const Store s = Store::fromJson(json(c.json));
    EXPECT_EQ(s.top, c.top) << c.json;
    EXPECT_EQ(s.id, c.id) << c.json;
  }
  EXPECT_EQ(Store::fromJson(json(R"({"pricePolicy":"SMALL"})")).pricePolicy, PricePolicy::SMALL);
  EXPECT_FALSE(Store::fromJson(json(R"({"pricePolicy":"HUGE"})")).pricePolicy);
  EXPECT_FALSE(LoginResponseEntity::fromJson(json(R"({"role":"ADMIN"})")).role);
}

TEST(LoginRecords, StoreListsMustConvertWhole) {
  // One null after a valid store is enough to fail the list; the good first element is not kept.
  EXPECT_THROW(LoginResponseEntity::fromJson(json(R"({"stores":[{"id":1},null]})")), JsonTypeError);
  EXPECT_THROW(LoginResponseEntity::fromJson(json(R"({"stores":[5]})")), JsonTypeError);
  EXPECT_THROW(Store::fromJson(json(R"({"images":"a.png"})")), JsonTypeError);
  // A null list counts as absent and does not throw, unlike the empty list in the first test,
  // which stays present.
  EXPECT_FALSE(LoginResponseEntity::fromJson(json(R"({"stores":null})")).stores);
  // Through the registry a failing store inside an envelope gives nothing, not a crash.
  EXPECT_FALSE(convert<Store>(json(R"({"images":[null]})")));
}

TEST(LoginRecords, EmptyStoreWritesEveryKey) {
  const Json j = Store::fromJson(json("{}")).toJson();
  EXPECT_EQ(j.size(), 43u);
  // isChoosed is the one field with a default value here; the other 42 keys are written as null.
  EXPECT_EQ(nonNullKeys(j), test::Keys{"isChoosed"});
  EXPECT_EQ(j["isChoosed"], false);
  const test::Keys head = {"item", "description", "id", "cloudId", "top", "ownerId", "shopName"};
  const test::Keys keys = keysOf(j);
  // Seven leading keys and the last one are pinned by name. The 35 between them are covered just
  // by the count of 43, so a change of their order would pass here.
  EXPECT_EQ(test::Keys(keys.begin(), keys.begin() + 7), head);
  EXPECT_EQ(keys.back(), "isChoosed");
}

TEST(LoginRecords, LoginAnswerRoundTripKeepsKeysAndNames) {
  const Json in = json(
      R"({"result":"ok","code":200,"stores":[{"id":5,"pricePolicy":"MEDIUM","images":["a","b"]}],"role":"MANAGER",)"
      R"("serverDate":1,"finance":{"id":1,"bv":3,"miniProgram":1},"miniProgram":2,"store":{"id":5},)"
      R"("employee":{"id":8,"name":"小李"},"applicantSent":{"id":2}})");
  const auto r = LoginResponseEntity::fromJson(in);
  ASSERT_TRUE(r.finance);
  EXPECT_EQ(r.finance->bv, 3);
  EXPECT_EQ(r.finance->miniProgram, 1);
  const Json out = r.toJson();
  // Only top-level keys are compared, because the nested stores grow from a few keys to the full
  // set when written.
  EXPECT_EQ(keysOf(out), keysOf(in));
  EXPECT_EQ(out["role"], "MANAGER");
  EXPECT_EQ(out["stores"][0]["pricePolicy"], "MEDIUM");
  EXPECT_EQ(out["stores"][0]["images"], json(R"(["a","b"])"));
  EXPECT_EQ(out["employee"]["name"], "小李");
  // The first output is already in full form, so decoding and writing it again must change
  // nothing.
  EXPECT_EQ(LoginResponseEntity::fromJson(out).toJson(), out);
}

TEST(LoginRecords, StoreTexts) {
  Store s = Store::fromJson(json(R"({"shopName":"一店","tel":123,"tel2":"","location":"浙江杭州","address":"1号"})"));
  // The numeric tel is turned into text, and the empty tel2 adds no separator. Once tel2 is 456
  // the two are joined with 、.
  EXPECT_EQ(s.telText(), QStringLiteral("123"));
  EXPECT_EQ(s.getDescription(), QStringLiteral("电话：123，浙江杭州1号"));
  s.tel2 = QStringLiteral("456");
  EXPECT_EQ(s.telText(), QStringLiteral("123、456"));
  EXPECT_EQ(s.getDescription(), QStringLiteral("电话：123、456，浙江杭州1号"));
  s.item = QStringLiteral("伙伴店");
  EXPECT_EQ(s.getItem(), QStringLiteral("伙伴店"));
}

TEST(LoginRecords, AccountTextsAndServer) {
  const auto a = AccountEntity::fromJson(
      json(R"({"id":3,"token":"t","server":{"id":9,"vs":"1","url":"https://s/zelto/"},"description":"PC"})"));
  // No date was given, so the text falls back to time 0, which reads 08:00 on 1 January 1970 in
  // the UTC+8 zone.
  EXPECT_EQ(a.getItem(), QStringLiteral("1970年01月01日 08时00分00秒：登录成功"));
  EXPECT_EQ(a.getDescription(), QStringLiteral("PC"));
  ASSERT_TRUE(a.server);
  EXPECT_EQ(a.server->id, 9);
  EXPECT_EQ(a.server->vs, true);
  EXPECT_EQ(keysOf(a.toJson()).size(), 19u);
  EXPECT_EQ(keysOf(a.server->toJson()), (test::Keys{"id", "vs", "url"}));
}

TEST(LoginRecords, SettingByNameRefusesOtherTypes) {
  Store s;
  EXPECT_TRUE(s.setByName(QStringLiteral("remark"), json(R"("新介绍")")));
  EXPECT_EQ(s.remark, QStringLiteral("新介绍"));
  // fromJson would turn a number into text, as with tel above, but setByName refuses it and must
  // leave the old remark in place.
  EXPECT_FALSE(s.setByName(QStringLiteral("remark"), json("5")));
  EXPECT_EQ(s.remark, QStringLiteral("新介绍"));
  EXPECT_FALSE(s.setByName(QStringLiteral("cdate"), json(R"("2024")")));
  EXPECT_TRUE(s.setByName(QStringLiteral("cdate"), json("1700000000000")));
  // The value has the right type here, so the refusal concerns the name: shopName cannot be set
  // this way.
  EXPECT_FALSE(s.setByName(QStringLiteral("shopName"), json(R"("x")")));

  AccountEntity a;
  EXPECT_TRUE(a.setByName(QStringLiteral("name"), json(R"("昵称")")));
  EXPECT_FALSE(a.setByName(QStringLiteral("name"), json("true")));
  StoreOption o;
  EXPECT_TRUE(o.setByName(QStringLiteral("value"), json(R"("true")")));
  EXPECT_FALSE(o.setByName(QStringLiteral("value"), json("true")));
  LoginResponseEntity l;
  EXPECT_TRUE(l.setByName(QStringLiteral("employee"), json(R"({"id":4})")));
  EXPECT_EQ(l.employee->id, 4);
  EXPECT_FALSE(l.setByName(QStringLiteral("employee"), json("4")));
  // Null is accepted for a nested record and clears it, whereas the number 4 is refused.
  EXPECT_TRUE(l.setByName(QStringLiteral("employee"), json("null")));
  EXPECT_FALSE(l.employee);
}

TEST(LoginRecords, RegisteredForEnvelopes) {
  // The registry is asked by plain class name, so renaming a class or dropping its registration
  // shows up here.
  for (const char* name : {"LoginResponseEntity", "Store", "Finance", "AccountEntity", "AccountServer", "StoreOption"})
    EXPECT_TRUE(JsonConvertClassCollection::instance().containsKey(QString::fromLatin1(name))) << name;
}
