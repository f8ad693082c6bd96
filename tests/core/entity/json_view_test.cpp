// The two ways a value reaches the decode: as our own tree, and parsed straight from a long
// answer's text. Whatever the record or the rule, both must give the same.

#include "core/entity/json_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/entity/json_stream.h"
#include "core/entity/record_codec.h"
#include "core/entity/record_setter.h"
#include "core/enums/zelra.h"

using namespace tallora;

namespace {

// Room after an element, so that it is parsed where it lies in the text (only the last
// elements of an answer are copied for the parser's reading ahead).
const std::string kRoom(80, ' ');

// Calls f with `value` as the answer parse hands an element over.
void withParsed(const std::string& value, const std::function<void(JsonView)>& f) {
  const std::string answer = "{\"items\":[" + value + kRoom + "]}";
  int handed = 0;
  const Json rest = parseJsonListing(answer, "items", {{}, [&](JsonView v) {
                                                         ++handed;
                                                         f(v);
                                                       }});
  ASSERT_FALSE(rest.is_discarded()) << value;
  ASSERT_EQ(handed, 1) << value;
}

// What a conversion gives, written out: its value as JSON, "none", or "throws".
template <class T>
std::string outcome(const std::function<std::optional<T>()>& run) {
  try {
    const std::optional<T> v = run();
    return v ? dumpJson(toJsonValue(*v)) : "none";
  } catch (const JsonTypeError&) {
    return "throws";
  }
}

using Converter = std::function<std::string(JsonView)>;

template <class T>
std::pair<const char*, Converter> as(const char* name) {
  return {name, [](JsonView v) { return outcome<T>([&] { return convert<T>(v, "k"); }); }};
}

std::vector<std::pair<const char*, Converter>> converters() {
  return {
      as<qint64>("int64"), as<int>("int"), as<double>("double"), as<bool>("bool"), as<QString>("text"),
      as<Money>("money"), as<UpdateType>("enum"), as<Json>("any"), as<JsonMap>("map"),
      as<QList<qint64>>("list"), as<QList<QString>>("texts"),
      {"fen", [](JsonView v) { return dumpJson(json_detail::fenJson(json_detail::toFen(v, "k"))); }},
      {"textForm", [](JsonView v) { return json_detail::textFormStd(v); }},
  };
}

}  // namespace

TEST(JsonViews, EveryConverterReadsTextParsedStraightAsItReadsTheTree) {
  const char* values[] = {
      "12", "-3", "0", "1", "\"12\"", "12.7", "\"12.7\"", "\"-12.7\"", "\"1e3\"", "\" 7 \"", "\"abc\"",
      "true", "false", "\"true\"", "\"1\"", "null", "1.0", "0.1", "-0", "-0.0", "1e300", "1e-400",
      "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551615",
      "123456789012345678901234567890", "\"NORMAL\"", "\"\\u4f1a\\u5458\\n\"", "\"\\u0000\"",
      "[1,\"2\",3.5]", "[1,[2]]", "[]", "{}", "{\"a\":1,\"b\":[true,null]}", "{\"a\":1,\"a\":2}",
      // Elements after nested containers and after numbers of two words each.
      "[[1,[2]],3,{\"a\":[4,{\"b\":5}]},false,-2.5,18446744073709551615,\"x\",{},[],null,true]",
  };
  for (const char* value : values) {
    const Json tree = parseJsonLenient(value);
    ASSERT_FALSE(tree.is_discarded()) << value;
    for (const auto& [name, convert] : converters()) {
      const std::string fromTree = convert(tree);
      withParsed(value, [&](JsonView v) { EXPECT_EQ(convert(v), fromTree) << name << " of " << value; });
    }
  }
}

TEST(JsonViews, ParsedValuesBecomeTheTreeOurParserMakes) {
  for (const char* value : {"{\"b\":1,\"a\":-2,\"b\":3.5}", "[18446744073709551615,-1,0.5,\"x\",null,{}]",
                            "123456789012345678901234567890", "{\"k\":{\"k\":[{\"k\":true}]}}"}) {
    const Json tree = parseJsonLenient(value);
    withParsed(value, [&](JsonView v) {
      const Json made = v.toJson();
      EXPECT_EQ(made, tree) << value;
      EXPECT_EQ(dumpJson(made), dumpJson(tree)) << value;
    });
  }
}

namespace {

// Values of every shape a field may meet on the wire.
const std::vector<std::string>& shapes() {
  static const std::vector<std::string> s = {
      "12", "\"12\"", "12.5", "\"-7.25\"", "true", "\"true\"", "\"1\"", "0", "null", "\"\"", "\"文字\"",
      "\"NORMAL\"", "[]", "[1,2]", "[\"a\",\"b\"]", "{}", "18446744073709551615", "1e300",
  };
  return s;
}

// Every key that some registered record reads.
std::vector<std::string> allKeys(const JsonConvertClassCollection& registry) {
  std::vector<std::string> keys;
  for (const QString& name : registry.names()) {
    const auto record = registry[name](Json::object());
    const Json written = registry.encoder(name)(record.get());
    for (auto it : written.items())
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) keys.push_back(it.key());
  }
  return keys;
}

// A map of `count` keys taken from `pool`, from `from` on, each with a shape of the round.
std::string nestedMap(const std::vector<std::string>& pool, size_t from, size_t count, size_t round) {
  std::string out = "{";
  for (size_t k = 0; k < count; ++k) {
    if (k) out += ',';
    out += '"' + pool[(from + k * 7) % pool.size()] + "\":" + shapes()[(k + round) % shapes().size()];
  }
  return out + "}";
}

// The record's own keys, each with a shape (maps and lists of maps among them, holding the
// keys of other records); `twice` writes every key a second time with another value.
std::string sampleOf(const std::vector<std::string>& own, const std::vector<std::string>& pool, size_t round,
                     bool twice) {
  std::string out = "{";
  auto value = [&](size_t i) -> std::string {
    const size_t pick = (i + round) % (shapes().size() + 2);
    if (pick == shapes().size()) return nestedMap(pool, i * 13 + round * 31, 24, round);
    if (pick == shapes().size() + 1)
      return "[" + nestedMap(pool, i * 5 + round, 24, round + 1) + "," + nestedMap(pool, i + round * 3, 24, round + 2) + "]";
    return shapes()[pick];
  };
  for (size_t i = 0; i < own.size(); ++i) {
    if (i) out += ',';
    out += '"' + own[i] + "\":" + value(i);
    if (twice) out += ",\"" + own[i] + "\":" + value(i + 3);
  }
  return out + "}";
}

// The record a type's constructor makes of a value, written back; or "throws".
std::string decoded(const JsonConvertClassCollection& registry, const QString& name, JsonView v) {
  try {
    const auto record = registry[name](v);
    return dumpJson(registry.encoder(name)(record.get()));
  } catch (const std::exception& e) {
    return std::string("throws ") + e.what();
  }
}

}  // namespace

namespace {

// An optional text beside a text with a default.
struct TextPair {
  TALLORA_RECORD(TextPair)
  OptionalText t;
  QString plain;
};

}  // namespace

TALLORA_RECORD_CODEC(TextPair, c.field("t", &TextPair::t).field("plain", &TextPair::plain);)

// An optional text in a QString's room: absent, empty and a text stay three values through
// the decode (both roads), the encode and the setter, as std::optional<QString> keeps them.
TEST(JsonViews, AnOptionalTextKeepsAbsentApartFromEmpty) {
  struct Case {
    const char* text;
    bool present;
    const char* value;
    Json encoded;
  };
  const Case cases[] = {
      {R"({})", false, "", nullptr},          {R"({"t":null})", false, "", nullptr},
      {R"({"t":""})", true, "", ""},          {R"({"t":"会员"})", true, "会员", "会员"},
      {R"({"t":5})", true, "5", "5"},         {R"({"t":[1]})", true, "[1]", "[1]"},
      {R"({"t":"a","t":""})", true, "", ""},  // a repeated key: the last value
      // Wide characters past a word of ASCII, within one and in the last bytes.
      {R"({"t":"abcdefgh会员"})", true, "abcdefgh会员", "abcdefgh会员"},
      {R"({"t":"abc员defghij"})", true, "abc员defghij", "abc员defghij"},
      {R"({"t":"abcdefghijk é"})", true, "abcdefghijk é", "abcdefghijk é"},
      {R"({"t":"VIP880001"})", true, "VIP880001", "VIP880001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextPair fromTree = TextPair::fromJson(parseJsonLenient(c.text));
    TextPair fromText;
    withParsed(c.text, [&](JsonView v) { fromText = TextPair::fromView(v); });
    const TextPair* const both[] = {&fromTree, &fromText};
    for (const TextPair* r : both) {
      EXPECT_EQ(r->t.has_value(), c.present);
      EXPECT_EQ(r->t.value_or(QStringLiteral("-")), c.present ? QString::fromUtf8(c.value) : QStringLiteral("-"));
      EXPECT_EQ(r->toJson()["t"], c.encoded);
      EXPECT_EQ(TextPair::fromJson(r->toJson()).t, r->t);
    }
  }

  // The optional's interface, absent never equal to "".
  OptionalText t;
  EXPECT_FALSE(t);
  EXPECT_EQ(t, std::nullopt);
  EXPECT_NE(t, QString());
  EXPECT_NE(t, OptionalText(QString()));
  t = QString();  // a null text given is present, as for optional
  EXPECT_TRUE(t.has_value());
  EXPECT_EQ(t, "");
  EXPECT_TRUE(t->isEmpty());
  EXPECT_EQ(std::optional<QString>(t), std::optional<QString>(QString()));
  EXPECT_TRUE(OptionalText(std::optional<QString>(QString())).has_value());
  EXPECT_FALSE(OptionalText(std::optional<QString>()).has_value());
  EXPECT_FALSE(std::optional<QString>(OptionalText()).has_value());
  t = std::nullopt;
  EXPECT_FALSE(t.has_value());
  EXPECT_THROW(t.value(), std::bad_optional_access);
  t.emplace(QStringLiteral("甲"));
  EXPECT_EQ(*t, QStringLiteral("甲"));
  EXPECT_EQ(t, std::optional<QString>(QStringLiteral("甲")));
  EXPECT_TRUE(OptionalText() < t);
  EXPECT_FALSE(t < OptionalText());
  EXPECT_TRUE(OptionalText(QString()) < t);
  t.reset();
  EXPECT_EQ(t, OptionalText());

  TextPair r;
  EXPECT_TRUE(setOptionalField(r.t, Json("")));
  EXPECT_TRUE(r.t.has_value());
  EXPECT_FALSE(setOptionalField(r.t, Json(3)));
  EXPECT_TRUE(r.t.has_value());
  EXPECT_TRUE(setOptionalField(r.t, Json(nullptr)));
  EXPECT_FALSE(r.t.has_value());
}

TEST(JsonViews, EveryRegisteredRecordDecodesAlikeFromBothViews) {
  const auto& registry = JsonConvertClassCollection::instance();
  const std::vector<std::string> pool = allKeys(registry);
  ASSERT_FALSE(registry.names().isEmpty());
  for (const QString& name : registry.names()) {
    std::vector<std::string> own;
    const auto empty = registry[name](Json::object());
    const Json written = registry.encoder(name)(empty.get());
    for (auto it : written.items()) own.push_back(it.key());
    for (size_t round = 0; round < shapes().size() + 2; ++round) {
      const std::string text = sampleOf(own, pool, round, round % 4 == 3);
      const Json tree = parseJsonLenient(text);
      ASSERT_FALSE(tree.is_discarded()) << text;
      const std::string fromTree = decoded(registry, name, tree);
      withParsed(text, [&](JsonView v) {
        EXPECT_EQ(decoded(registry, name, v), fromTree) << name.toStdString() << " round " << round;
      });
    }
  }
}

namespace {

// The answer parse against our own parse of the whole text: the same refusals, the same
// elements in order, the same rest.
void expectListingAgrees(const std::string& text) {
  const Json whole = parseJsonLenient(text);
  std::vector<Json> handed;
  const Json listed =
      parseJsonListing(text, "items", {[&] { handed.clear(); }, [&](JsonView v) { handed.push_back(v.toJson()); }});
  ASSERT_EQ(listed.is_discarded(), whole.is_discarded()) << text;
  if (whole.is_discarded()) return;
  Json rest = whole;
  if (rest.is_object())
    if (auto it = rest.find("items"); it != rest.end() && it->is_array()) {
      EXPECT_EQ(handed, std::vector<Json>(it->begin(), it->end())) << text;
      *it = Json::array();
    }
  EXPECT_EQ(dumpJson(listed), dumpJson(rest)) << text;
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(AnswerListing, RefusesWhatOurParserRefusesAndHandsOverWhatItReads) {
  std::string manyOnes;
  for (int k = 0; k < 3000; ++k) manyOnes += "1,";
  const std::string answer =
      "{\"code\":200,\"result\":\"查询成功\",\"items\":[{\"id\":1,\"name\":\"会员\\\"甲\\\"\",\"tags\":[1,2]},"
      " {\"id\":2} ,\n\t{\"id\":3,\"x\":{\"y\":[]}}],\"page\":{\"total\":3}}";
  const std::string cases[] = {
      answer,
      "{\"items\":[]}",
      "{\"items\":[],\"items\":[{\"id\":9}]}",
      "{\"it\\u0065ms\":[{\"id\":1}]}",
      "{\"items\":{\"id\":1}}",
      "{\"other\":[{\"id\":1}],\"items\":[7,\"x\",null,[1]]}",
      "[{\"items\":[1]}]",
      "{}",
      " { \"items\" : [ 1 , 2 ] } ",
      "{\"items\":[" + nested(510) + "]}",
      "{\"items\":[" + nested(511) + "]}",
      "{\"a\":" + nested(511) + ",\"items\":[1]}",
      "{\"items\":[123456789012345678901234567890,18446744073709551616]}",
      "{\"items\":[\"\\u0000\",\"\\ud83d\\ude00\"]}",
      "{\"items\":[\"\\udc00\"]}",
      "{\"items\":[\"\xff\"]}",
      "{\"items\":[1,]}",
      "{\"items\":[,1]}",
      "{\"items\":[1 2]}",
      "{\"items\":[{\"a\":1]}]}",
      "{\"items\":[1]}}",
      "{\"items\":[1]} x",
      "{\"items\":[1],}",
      "{\"items\" [1]}",
      "{items:[1]}",
      "{\"items\":[tru]}",
      "{\"items\":[\"a\x01\"]}",
      // Elements longer than the parser's first room, before and after short ones.
      "{\"items\":[{\"b\":1},{\"a\":\"" + std::string(6000, 'x') + "\"},{\"b\":2},[" + manyOnes + "1]]}",
  };
  for (const std::string& text : cases) expectListingAgrees(text);
  // Long texts whose brackets, braces, quotes and backslashes fall anywhere in a run of
  // bytes that is looked at in one step.
  const std::string longTexts =
      "{\"items\":[{\"remark\":\"0123456789abcde[{\\\"}]\\\\\",\"b\":[\"x\\\\\\\"]}{[\\\\\"]},"
      "{\"a\":\"\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\",\"n\":{\"m\":[[],{}]}},\"喜欢力度大一点，周末常来\"],\"page\":{}}";
  // Cut anywhere, an answer is refused exactly as our parser refuses it.
  for (const std::string& whole : {answer, longTexts})
    for (size_t cut = 0; cut <= whole.size(); ++cut) expectListingAgrees(whole.substr(0, cut));
}

namespace {

// Two fields of one record, for the matching of keys.
struct KeyPair {
  std::optional<qint64> first;
  std::optional<qint64> second;
};

// The decode of a codec on both roads, written as "first,second" (a dash for none).
std::vector<std::string> bothRoads(const RecordCodec<KeyPair>& codec, const std::string& text) {
  const auto written = [](const KeyPair& r) {
    const auto one = [](const std::optional<qint64>& v) { return v ? std::to_string(*v) : std::string("-"); };
    return one(r.first) + "," + one(r.second);
  };
  std::vector<std::string> out{written(codec.fromJson(parseJsonLenient(text)))};
  withParsed(text, [&](JsonView v) { out.push_back(written(codec.fromJson(v))); });
  return out;
}

}  // namespace

// The field after the last one found is tried first; a key that differs from that guess in
// any one byte (first, middle, last, at every length the comparison treats apart) goes to
// its own field, or to none, on both roads.
TEST(JsonViews, AKeyIsMatchedToItsOwnFieldWhateverItsLengthAndOrder) {
  const std::pair<std::string, std::string> keys[] = {
      {"a", "b"},           {"ab", "ac"},           {"abc", "xbc"},          {"abcd", "abcx"},
      {"abcde", "abxde"},   {"abcdefg", "xbcdefg"}, {"abcdefgh", "abcdefgx"}, {"abcdefghi", "abcdxfghi"},
      {"abcdefghijklmno", "abcdefghijklmnx"},        {"abcdefghijklmnop", "abcdefghxjklmnop"},
      {"abcdefghijklmnopq", "abcdefghijklmnopx"},
  };
  for (const auto& [k1, k2] : keys) {
    SCOPED_TRACE(k1 + " / " + k2);
    RecordCodec<KeyPair> codec("KeyPair");
    codec.field(k1.c_str(), &KeyPair::first).field(k2.c_str(), &KeyPair::second);
    const std::string q1 = '"' + k1 + '"', q2 = '"' + k2 + '"';
    // One byte off the guess, where the guess is tried: the second key, or an unknown one.
    std::string unknown = k2;
    unknown[unknown.size() / 2] = 'Z';
    struct Case {
      std::string text;
      const char* expected;
    };
    const Case cases[] = {
        {"{" + q1 + ":1," + q2 + ":2}", "1,2"},
        {"{" + q2 + ":2," + q1 + ":1}", "1,2"},                       // out of order
        {"{" + q2 + ":2}", "-,2"},                                     // the guess is the first field
        {"{" + q1 + ":1,\"" + unknown + "\":7}", "1,-"},              // unknown, the guess's length
        {"{" + q1 + ":1," + q1 + ":3," + q2 + ":2}", "3,2"},          // repeated
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      for (const std::string& got : bothRoads(codec, c.text)) EXPECT_EQ(got, c.expected);
    }
  }
}

namespace {

struct Row {
  TALLORA_RECORD(Row)
  std::optional<qint64> a;
  std::optional<QList<qint64>> ids;
};

struct Rows {
  TALLORA_RECORD(Rows)
  std::optional<QList<Row>> rows;
  OptionalText name;
};

}  // namespace

TALLORA_RECORD_CODEC(Row, c.field("a", &Row::a).field("ids", &Row::ids);)
TALLORA_RECORD_CODEC(Rows, c.field("rows", &Rows::rows).field("name", &Rows::name);)

// The records of a list field are made in the list's own slots: a repeated key, an unknown
// key, a number beyond 64 bits and a failing element give what they gave as records made
// apart, on both roads.
TEST(JsonViews, AListOfRecordsGivesEachElementsRecordOrFailsWhole) {
  struct Case {
    const char* text;
    const char* expected;  // the record written back, or "throws"
  };
  const Case cases[] = {
      {R"({"rows":[{"a":1},{"a":"2","ids":[3]}],"name":"x"})",
       R"({"rows":[{"a":1,"ids":null},{"a":2,"ids":[3]}],"name":"x"})"},
      {R"({"rows":[{"a":1,"a":4}]})", R"({"rows":[{"a":4,"ids":null}],"name":null})"},
      {R"({"rows":[{"zz":{"a":9},"a":5}]})", R"({"rows":[{"a":5,"ids":null}],"name":null})"},
      {R"({"rows":[{"a":18446744073709551616}]})", R"({"rows":[{"a":null,"ids":null}],"name":null})"},
      {R"({"rows":[]})", R"({"rows":[],"name":null})"},
      {R"({"rows":[{"a":1},{"ids":"x"}]})", "throws"},
      {R"({"rows":[{"a":1},{"ids":"x"},{"ids":[2]}]})", "throws"},
      {R"({"rows":[{"a":1},5]})", "throws"},
      {R"({"rows":[{"a":1},null]})", "throws"},
      {R"({"rows":[{"ids":"x"}],"rows":[{"a":6}]})", R"({"rows":[{"a":6,"ids":null}],"name":null})"},
  };
  const auto written = [](JsonView v) {
    try {
      return dumpJson(Rows::fromView(v).toJson());
    } catch (const JsonTypeError&) {
      return std::string("throws");
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json tree = parseJsonLenient(c.text);
    const std::string expected = c.expected;
    EXPECT_EQ(written(tree), expected == "throws" ? expected : dumpJson(parseJsonLenient(expected)));
    withParsed(c.text, [&](JsonView v) { EXPECT_EQ(written(v), written(tree)); });
  }
}
