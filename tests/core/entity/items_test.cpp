// The generic item records: defaults, key order, leniency and their own operations.

#include <gtest/gtest.h>

#include "core/entity/address_info.h"
#include "core/entity/date_entity.h"
#include "core/entity/generic_items.h"
#include "core/entity/home_item_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/pagination.h"
#include "core/entity/record_test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Decodes an empty object and checks three things: each key is written, in the given order; only
// the keys in nonNull have a value, the rest being null; and the written form reads back to the
// same JSON.
template <class R>
void expectEmptyDecode(const Keys& keys, const Keys& nonNull) {
  const R r = R::fromJson(json("{}"));
  const Json out = r.toJson();
  EXPECT_EQ(keysOf(out), keys) << R::kTypeName;
  EXPECT_EQ(nonNullKeys(out), nonNull) << R::kTypeName;
  // What was written reads back the same.
  EXPECT_EQ(R::fromJson(out).toJson(), out) << R::kTypeName;
}

}  // namespace

TEST(GenericItems, EmptyObjectGivesDefaultsAndKeysInDeclarationOrder) {
  // Type is the one field in these records with a default of its own, 0; the others stay null.
  expectEmptyDecode<HomeItem>({"title", "routeName", "icon", "darkIcon", "type", "widthSize"},
                              {"type"});
  expectEmptyDecode<IdNameValueEntity>({"id", "name", "value"}, {});
  expectEmptyDecode<FinalListItemEntity>({"id", "item", "description"}, {});
  expectEmptyDecode<DatePairEntity>({"start", "end", "name", "item", "description"}, {});
  expectEmptyDecode<Pagination>({"page", "pageSize", "hasNext", "hasPrev", "total", "pages"}, {});
  expectEmptyDecode<ObjectItemEntity>({"id", "index", "item", "description", "entity", "show"}, {});
  EXPECT_EQ(HomeItem::fromJson(json("{}")).type, 0);
}

// A value that can be converted is taken, so "2" becomes 2 and 1 becomes true. One that cannot
// leaves the field as it was: type "x" stays 0, and an optional field stays empty.
TEST(GenericItems, ValuesConvertLenientlyAndWrongTypesKeepTheDefault) {
  const auto p = Pagination::fromJson(json(R"({"page":"2","hasNext":1})"));
  EXPECT_EQ(p.page, 2);
  EXPECT_EQ(p.hasNext, true);
  EXPECT_FALSE(p.pageSize || p.hasPrev || p.total || p.pages);

  const auto h = HomeItem::fromJson(
      json(R"({"title":"收银","routeName":"/Cashier","type":"x","widthSize":"0.6","shortcutKey":5})"));
  EXPECT_EQ(h.title, QStringLiteral("收银"));
  EXPECT_EQ(h.type, 0);
  EXPECT_EQ(h.widthSize, 0.6);
  EXPECT_FALSE(h.shortcutKey);  // not in JSON, either way
  // The two key fields live in memory only, so setting them must not change the JSON.
  HomeItem withKeys = h;
  withKeys.shortcutKey = 0x01000030;  // F1
  withKeys.tileKey = QStringLiteral("tile-cashier");
  EXPECT_EQ(withKeys.toJson(), h.toJson());

  const auto v = IdNameValueEntity::fromJson(json(R"({"id":"7","name":12,"value":"3.50"})"));
  EXPECT_EQ(v.id, 7);
  EXPECT_EQ(v.name, QStringLiteral("12"));
  EXPECT_EQ(v.value, 3.5);
  EXPECT_FALSE(IdNameValueEntity::fromJson(json(R"({"value":"abc"})")).value);

  // Times are in milliseconds and too large for 32 bits. Text with a trailing .0 still gives the
  // exact whole number.
  const auto d = DatePairEntity::fromJson(json(R"({"start":1714954150000,"end":"1714957750000.0"})"));
  EXPECT_EQ(d.start, 1714954150000);
  EXPECT_EQ(d.end, 1714957750000);
  // A list of slots, as the envelope's object of suggested reservation times.
  auto slots = fromJsonAsT<QList<DatePairEntity>>(json(R"([{"name":"a"},{"name":"b"}])"));
  ASSERT_TRUE(slots);
  ASSERT_EQ(slots->size(), 2);
  EXPECT_EQ(slots->at(1).name, QStringLiteral("b"));
}

// The entity field can hold values of different types. Writing must go by what it holds: a slot
// becomes its own object, a list an array of rows.
TEST(ObjectItemEntity, EntityHoldingASlotIsWrittenWithTheSlot) {
  ObjectItemEntity row(1, QStringLiteral("09:00-10:00"));
  DatePairEntity slot;
  slot.start = 1000;
  row.entity = slot;
  EXPECT_EQ(row.toJson()["entity"], slot.toJson());
  row.entity = QList<ObjectItemEntity>{ObjectItemEntity(2, QStringLiteral("子"))};
  EXPECT_EQ(row.toJson()["entity"][0]["id"], 2);
}

// A filled basic wins outright, so province x is ignored in the first case. An empty one falls
// back to province, city, country and town joined without separators. The street address is never
// used, so an address alone gives no value.
TEST(AddressInfo, FindBasicInfo) {
  struct Case {
    const char* json;
    std::optional<QString> want;
  } cases[] = {
      {R"({"basic":"浙江杭州","province":"x"})", QStringLiteral("浙江杭州")},
      {R"({"basic":"","city":"杭州市","town":"西湖街道","address":"1号"})",
       QStringLiteral("杭州市西湖街道")},
      {R"({"province":"浙江省","city":"杭州市","country":"西湖区","town":"北山街道"})",
       QStringLiteral("浙江省杭州市西湖区北山街道")},
      {R"({"address":"1号"})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressInfo::fromJson(json(c.json)).findBasicInfo(), c.want) << c.json;
}

// Unlike the other records here, this one converts nothing: the text "30.1" is refused as a
// latitude, where a lenient record would read it as a number.
TEST(AddressInfo, StrictCodecCopiesThroughJsonAndRejectsWrongTypes) {
  AddressInfo a;
  a.province = QStringLiteral("浙江省");
  a.address = QStringLiteral("1号");
  a.basic = QStringLiteral("浙江");
  a.lat = 30.25;
  const Json out = a.toJson();
  // Fields never set still have their keys in the output, and reading that output back must accept
  // them.
  EXPECT_EQ(keysOf(out), (Keys{"province", "city", "country", "town", "basic", "address", "lat", "lng"}));
  const AddressInfo copy = AddressInfo::fromJson(out);
  EXPECT_EQ(copy.toJson(), out);
  EXPECT_EQ(copy.lat, 30.25);
  EXPECT_EQ(AddressInfo::fromJson(json(R"({"lat":30})")).lat, 30.0);  // a whole number is a number

  // The last case is an array in place of the object; it fails in the same way as a wrong field.
  for (const char* bad : {R"({"city":5})", R"({"lat":"30.1"})", R"({"basic":true})", R"([])"})
    EXPECT_THROW(AddressInfo::fromJson(json(bad)), JsonTypeError) << bad;
  // Inside the lenient framework the failure becomes no value.
  EXPECT_FALSE(convert<AddressInfo>(json(R"({"city":5})"), "address"));
}
