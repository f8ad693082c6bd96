/*
 * Pins how lenient JSON conversion behaves, from single values up to whole records, lists and the
 * type registry. JSON text is parsed into a tree and handed to convert, to a record's fromJson or
 * to a list decoder. A scalar that can't be read becomes an unset value, while a malformed list
 * throws JsonTypeError, which convert and decodeListText turn into no value or an empty list. Log
 * lines are counted through a LogCapture, which has to exist before the conversions it observes.
 * The last tests cover hostile input and two concrete entities.
 */
#include "core/entity/json_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entity/base_item_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/pagination.h"
#include "core/enums/zelra.h"
#include "support/log_capture.h"
#include "support/test_util.h"

using namespace tallora;
using test::json;

namespace {

// A small record with every kind of field, for the codec rules.
struct Sample {
  TALLORA_RECORD(Sample)
  std::optional<qint64> a;
  // Not optional, so an absent key leaves this default in place instead of an unset state.
  QString name = QStringLiteral("def");
  std::optional<double> money;
  bool on = false;
  std::optional<UpdateType> kind;
  std::optional<QList<qint64>> ids;
  Box<Pagination> page;
  Json any;
};

}  // namespace

// The order of the field calls is the order of the keys toJson writes, so moving a line here
// breaks the key order test.
TALLORA_RECORD_CODEC(Sample,
  c.field("a", &Sample::a)
   .field("name", &Sample::name)
   .field("money", &Sample::money)
   .field("on", &Sample::on)
   .field("kind", &Sample::kind)
   .field("ids", &Sample::ids)
   .field("page", &Sample::page)
   .field("any", &Sample::any);
)

TEST(JsonConvert, IntFromEveryKindOfValue) {
  // Fractions are cut toward zero: "-12.7" gives -12, where rounding down would give -13.
  // 18446744073709551615 is 2^64-1, too large for qint64, and must come out unset rather than wrap
  // to -1.
  struct Case {
    const char* json;
    std::optional<qint64> want;
  } cases[] = {
      {"12", 12},        {"\"12\"", 12},     {"12.7", 12},          {"\"12.7\"", 12},
      {"\"-12.7\"", -12}, {"\"1e3\"", 1000}, {"\"abc\"", std::nullopt}, {"true", std::nullopt},
      {"\"NaN\"", std::nullopt}, {"null", std::nullopt}, {"[1]", std::nullopt},
      {"1e300", std::nullopt}, {"18446744073709551615", std::nullopt}, {"\" 7 \"", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(convert<qint64>(json(c.json)), c.want) << c.json;
}

TEST(JsonConvert, OnlyNaNLogsAmongTheIntFailures) {
  test::LogCapture log;
  convert<qint64>(json("\"abc\""), "age");
  convert<qint64>(json("true"), "age");
  // Checked before the NaN conversion, so the single line counted afterwards can belong to NaN
  // alone. The log says int although the type asked for is qint64.
  EXPECT_EQ(log.count("asT<"), 0);
  convert<qint64>(json("\"NaN\""), "age");
  EXPECT_EQ(log.count("asT<int> age"), 1);
}

TEST(JsonConvert, BoolIsTrueOnlyForTheTrueForms) {
  for (const char* t : {"true", "1", "\"1\"", "\"true\""})
    EXPECT_EQ(convert<bool>(json(t)), true) << t;
  // Anything readable but not a true form is false, not unset; only null gives nullopt here. The
  // match is exact: 1 is true but the floating 1.0 is not, and "True" fails on its capital.
  for (const char* f : {"false", "0", "2", "\"0\"", "\"false\"", "\"True\"", "\"yes\"", "1.0"})
    EXPECT_EQ(convert<bool>(json(f)), false) << f;
  EXPECT_EQ(convert<bool>(json("null")), std::nullopt);
}

TEST(JsonConvert, DoubleAndTextForms) {
  EXPECT_EQ(convert<double>(json("3")), 3.0);
  EXPECT_EQ(convert<double>(json("\"2.50\"")), 2.5);
  EXPECT_EQ(convert<double>(json("\"abc\"")), std::nullopt);
  EXPECT_EQ(convert<double>(json("\"NaN\"")), std::nullopt);
  EXPECT_EQ(convert<QString>(json("12")), QStringLiteral("12"));
  // The fraction survives into the text, so a whole-valued double does not collapse to "12".
  EXPECT_EQ(convert<QString>(json("12.0")), QStringLiteral("12.0"));
  EXPECT_EQ(convert<QString>(json("false")), QStringLiteral("false"));
  EXPECT_EQ(convert<QString>(json("\"张三\"")), QStringLiteral("张三"));
}

// Texts are made as Qt's own UTF-8 conversion makes them, whatever the bytes, and a
// well-formed one takes no more room than it needs.
TEST(JsonConvert, TextsAreQtsUtf8ConversionAtTheirSize) {
  // The split literal before BOM is needed: a hex escape takes as many hex digits as follow, so an
  // adjoining B would be read as part of the last byte.
  const char* cases[] = {
      "", "abc", "张三", "喜欢力度大一点，周末常来", "é", "a\xC3\xA9z", "😀", "x😀y中",
      "\xF4\x8F\xBF\xBD",                    // the last code point that is no non-character
      "\xEF\xBB\xBF" "BOM", "a\xEF\xBB\xBF",   // a byte-order mark first and within
      "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xEF\xB7\x90", "\xF0\x9F\xBF\xBF",  // non-characters
      "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF",                       // overlong forms
      "\xED\xA0\x80", "\xED\xBF\xBF",                                       // surrogates
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\x80", "abc\xE4\xB8",  // beyond, stray, cut
      "\xE4\xB8\x41", "\xC3", "\xF0\x9F\x98", "\xBF\xBF", "\xF8\x88\x80\x80\x80",
  };
  // Texts longer than the conversion's room on the stack, well formed and not.
  std::string longText;
  // One pass adds 26 bytes (seven characters of three, one of four, one of one), so the text
  // reaches 1040 bytes but only 400 UTF-16 units.
  for (int i = 0; i < 40; ++i) longText += "喜欢力度大一点😀x";
  const std::string longCut = longText + "\xE4\xB8";
  // These views point into longText and longCut, which must stay unchanged while the list is in
  // use.
  std::vector<std::string_view> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), {longText, longCut});
  for (std::string_view s : all) {
    const QString made = json_detail::utf8Text(s);
    EXPECT_EQ(made, QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))) << s;
  }
  for (std::string_view c : {std::string_view("张三"), std::string_view("喜欢力度大一点，周末常来"),
                             std::string_view("x😀y中"), std::string_view(longText)}) {
    const QString made = json_detail::utf8Text(c);
    // A buffer sized by the byte count would fail here: 张三 is 6 bytes but needs 2 units.
    EXPECT_EQ(made.capacity(), made.size()) << c;
  }
}

TEST(JsonConvert, FailureLogNamesKeyAndTypeButNeverTheValue) {
  test::LogCapture log;
  EXPECT_EQ(convert<double>(json("\"secret-pw-123\""), "passwd"), std::nullopt);
  // Asserting that the line was logged keeps the loop below from passing on an empty log.
  ASSERT_EQ(log.count("asT<double> passwd"), 1);
  for (const auto& line : log.lines()) EXPECT_FALSE(line.contains("secret-pw-123"));
}

TEST(RecordCodec, EmptyObjectGivesDefaultsAndKeysKeepDeclarationOrder) {
  const Sample s = Sample::fromJson(json("{}"));
  EXPECT_FALSE(s.a);
  EXPECT_EQ(s.name, QStringLiteral("def"));
  EXPECT_FALSE(s.page);
  const Json out = s.toJson();
  std::vector<std::string> keys;
  for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "name", "money", "on", "kind", "ids", "page", "any"}));
  // An unset optional is written as null; its key is not left out.
  EXPECT_TRUE(out["a"].is_null());
  EXPECT_EQ(out["name"], "def");
}

TEST(RecordCodec, LenientFieldsEnumsNestedRecordsAndRoundTrip) {
  test::LogCapture log;
  const Sample s = Sample::fromJson(json(
      R"({"a":"5","name":7,"money":"abc","on":"1","kind":"URL","ids":["1",2],
          "page":{"page":"2","hasNext":1},"any":{"x":[1]},"zzz":1})"));
  EXPECT_EQ(s.a, 5);
  EXPECT_EQ(s.name, QStringLiteral("7"));
  EXPECT_FALSE(s.money);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.kind, UpdateType::URL);
  EXPECT_EQ(s.ids, (QList<qint64>{1, 2}));
  ASSERT_TRUE(s.page);
  EXPECT_EQ(s.page->page, 2);
  EXPECT_EQ(s.page->hasNext, true);
  EXPECT_FALSE(s.page->pageSize);
  EXPECT_EQ(s.any, json(R"({"x":[1]})"));
  const Json out = s.toJson();
  EXPECT_EQ(out["kind"], "URL");
  // Compared as trees after a second pass, so the null written for the unset money must decode
  // back to unset.
  EXPECT_EQ(Sample::fromJson(out).toJson(), out);

  const Sample bad = Sample::fromJson(json(R"({"kind":"NOPE","page":"text"})"));
  EXPECT_FALSE(bad.kind);
  EXPECT_FALSE(bad.page);
  // The capture has been running since the first decode, whose kind and page were both readable,
  // so these single lines come from the second record.
  EXPECT_EQ(log.count("asT<UpdateType> kind"), 1);
  EXPECT_EQ(log.count("asT<Pagination> page"), 1);
}

TEST(RecordCodec, ListFieldThatIsNotAListAbortsTheRecord) {
  // Unlike a bad scalar, a bad list is not skipped: a string in its place or a null element
  // throws, while null for the whole list is accepted.
  EXPECT_THROW(Sample::fromJson(json(R"({"ids":"1,2"})")), JsonTypeError);
  EXPECT_THROW(Sample::fromJson(json(R"({"ids":[1,null]})")), JsonTypeError);
  EXPECT_NO_THROW(Sample::fromJson(json(R"({"ids":null})")));
  // Nested, the failing record becomes no value instead.
  EXPECT_EQ(convert<Sample>(json(R"({"ids":"x"})"), "sample"), std::nullopt);
}

TEST(RecordCodec, TopLevelListsDecodeInOrderAndThrowOnNonMaps) {
  auto list = fromJsonAsT<QList<Pagination>>(json(R"([{"page":1},{"page":2}])"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2);
  EXPECT_EQ((*list)[1].page, 2);
  EXPECT_THROW(fromJsonAsT<QList<Pagination>>(json(R"([{"page":1},3])")), JsonTypeError);
  // One bad element empties the whole result; the good first record is not kept. A caller cannot
  // tell this from a list that was empty.
  EXPECT_TRUE(decodeListText<Pagination>(QStringLiteral("[{\"page\":1},3]")).isEmpty());
  EXPECT_TRUE(decodeListText<Pagination>(QStringLiteral("{not json")).isEmpty());
  EXPECT_EQ(decodeListText<qint64>(QStringLiteral("[1,\"2\"]")), (QList<qint64>{1, 2}));
}

TEST(RecordCodec, RegistryKnowsRegisteredTypes) {
  auto& reg = JsonConvertClassCollection::instance();
  EXPECT_TRUE(reg.containsKey(QStringLiteral("BaseItemEntity")));
  EXPECT_TRUE(reg.containsKey(QStringLiteral("Pagination")));
  EXPECT_FALSE(reg.containsKey(QStringLiteral("Nope")));
  auto ctor = reg[QStringLiteral("Pagination")];
  ASSERT_TRUE(ctor);
  // The cast is unchecked, so the type named here must be the one registered under the key looked
  // up above.
  auto p = std::static_pointer_cast<Pagination>(ctor(json(R"({"total":9})")));
  EXPECT_EQ(p->total, 9);
}

TEST(BadInput, HugeNumbersAndDeepNestingNeverCrash) {
  // Never closed, so malformed at any depth; the point is that parsing returns instead of
  // exhausting the stack.
  std::string deep(100000, '[');
  EXPECT_TRUE(parseJsonLenient(deep).is_discarded());
  std::string deepOk = std::string(200, '[') + std::string(200, ']');
  EXPECT_FALSE(parseJsonLenient(deepOk).is_discarded());
  EXPECT_TRUE(parseJsonLenient("{\"a\":").is_discarded());
  // Numbers beyond a double make the whole text malformed; beyond 64 bits, the field unset.
  EXPECT_TRUE(parseJsonLenient(R"({"a":1e400})").is_discarded());
  // Both get past the parser: 1e300 fits a double, and "-1e999" is only text until money is
  // converted.
  const Sample s = Sample::fromJson(json(R"({"a":1e300,"money":"-1e999"})"));
  EXPECT_FALSE(s.a);
  EXPECT_FALSE(s.money);
}

TEST(BaseItemEntity, DefaultsAndTimeTexts) {
  const BaseItemEntity e = BaseItemEntity::fromJson(json("{}"));
  EXPECT_EQ(e.getItem(), QString());
  EXPECT_EQ(e.getDescription(), QString());
  EXPECT_EQ(e.getItemTag(), QString());
  EXPECT_TRUE(e.getTableColumns().isEmpty());
  EXPECT_EQ(dumpJson(e.toJson()), R"({"item":null,"description":null,"id":null,"item_tag":null})");
  struct {
    // Seconds are dropped, hours stay unpadded and minutes take two digits: 32700 is 9 hours and 5
    // minutes, giving 9时05分. From 86400 on the day is taken off and marked: 95400 leaves 9000,
    // giving 次日2时30分.
    qint64 s;
    const char* text;
  } times[] = {{0, "0时00分"},       {30600, "8时30分"},     {32700, "9时05分"},
               {86400, "次日0时00分"}, {95400, "次日2时30分"}, {59, "0时00分"},
               {90000, "次日1时00分"}};
  for (const auto& t : times) EXPECT_EQ(BaseItemEntity::getTime(t.s), QString::fromUtf8(t.text));
}

TEST(ObjectItemEntity, IsPairMatchesCaptionAndPinyinCaseSensitively) {
  ObjectItemEntity row(1, QStringLiteral("张三"));
  // Matches may come from the caption itself, the initials (zs) or the full pinyin, including its
  // second syllable (san).
  for (const char* q : {"张", "三", "zs", "z", "zhang", "san"})
    EXPECT_TRUE(row.isPair(QString::fromUtf8(q))) << q;
  for (const char* q : {"ZS", "Zhang", "li"}) EXPECT_FALSE(row.isPair(QString::fromUtf8(q))) << q;
  ObjectItemEntity none;
  // With no caption set, an empty query still matches while any letter does not.
  EXPECT_TRUE(none.isPair(QString()));
  EXPECT_FALSE(none.isPair(QStringLiteral("a")));
}

TEST(ObjectItemEntity, CodecKeepsEntityValue) {
  const auto o = ObjectItemEntity::fromJson(json(R"({"id":"3","item":"A","entity":true,"show":1})"));
  EXPECT_EQ(o.id, 3);
  EXPECT_TRUE(o.selected());
  EXPECT_EQ(dumpJson(o.toJson()),
            R"({"id":3,"index":null,"item":"A","description":null,"entity":true,"show":true})");
  EXPECT_EQ(o.getTableColumns().value("description"), QString());
}
