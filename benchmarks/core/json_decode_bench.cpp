// Decoding a long list answer: the bare JSON parses (our tree parser, and the fast parser the
// request helper reads long answers with) against the typed decode into records (parse,
// envelope, and every field of every record), by the request helper's road and by the
// tree road it replaced.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "core/entity/base_item_entity.h"
#include "core/net/base_entity.h"
#include "core/net/dio_utils.h"

using namespace tallora;

namespace {

struct BenchGrade {
  TALLORA_RECORD(BenchGrade)
  std::optional<qint64> id;
  OptionalText name;
  std::optional<double> discount;
  std::optional<double> price;
};

struct BenchTag {
  TALLORA_RECORD(BenchTag)
  std::optional<qint64> id;
  OptionalText name;
};

// Shaped like a member record: ids, names, phone, money, epoch-ms dates, a nested record and
// a short list.
struct BenchMember : BaseItemEntity {
  TALLORA_ITEM_RECORD(BenchMember)
  std::optional<qint64> storeId;
  OptionalText cardNo;
  OptionalText name;
  OptionalText phone;
  OptionalText gender;
  std::optional<qint64> birthday;
  std::optional<qint64> cdate;
  std::optional<qint64> mdate;
  std::optional<qint64> vdate;
  double balance = 0;
  double giveBalance = 0;
  double points = 0;
  double totalConsume = 0;
  double totalCharge = 0;
  std::optional<double> discount;
  std::optional<qint64> gradeId;
  OptionalText gradeName;
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  OptionalText remark;
  OptionalText address;
  OptionalText wxOpenId;
  qint64 state = 0;
  bool vs = true;
  double debt = 0;
  std::optional<qint64> lastConsume;
  qint64 consumeCount = 0;
  Box<BenchGrade> grade;
  std::optional<QList<BenchTag>> tags;
};

}  // namespace

TALLORA_RECORD_CODEC(BenchGrade,
  c.field("id", &BenchGrade::id)
   .field("name", &BenchGrade::name)
   .field("discount", &BenchGrade::discount)
   .field("price", &BenchGrade::price);
)

TALLORA_RECORD_CODEC(BenchTag, c.field("id", &BenchTag::id).field("name", &BenchTag::name);)

TALLORA_RECORD_CODEC(BenchMember,
  c.field("id", &BenchMember::id)
   .field("storeId", &BenchMember::storeId)
   .field("cardNo", &BenchMember::cardNo)
   .field("name", &BenchMember::name)
   .field("phone", &BenchMember::phone)
   .field("gender", &BenchMember::gender)
   .field("birthday", &BenchMember::birthday)
   .field("cdate", &BenchMember::cdate)
   .field("mdate", &BenchMember::mdate)
   .field("vdate", &BenchMember::vdate)
   .field("balance", &BenchMember::balance)
   .field("giveBalance", &BenchMember::giveBalance)
   .field("points", &BenchMember::points)
   .field("totalConsume", &BenchMember::totalConsume)
   .field("totalCharge", &BenchMember::totalCharge)
   .field("discount", &BenchMember::discount)
   .field("gradeId", &BenchMember::gradeId)
   .field("gradeName", &BenchMember::gradeName)
   .field("employeeId", &BenchMember::employeeId)
   .field("employeeName", &BenchMember::employeeName)
   .field("remark", &BenchMember::remark)
   .field("address", &BenchMember::address)
   .field("wxOpenId", &BenchMember::wxOpenId)
   .field("state", &BenchMember::state)
   .field("vs", &BenchMember::vs)
   .field("debt", &BenchMember::debt)
   .field("lastConsume", &BenchMember::lastConsume)
   .field("consumeCount", &BenchMember::consumeCount)
   .field("grade", &BenchMember::grade)
   .field("tags", &BenchMember::tags)
   .field("item", &BenchMember::item)
   .field("description", &BenchMember::description);
)

namespace {

constexpr int kRecords = 20000;

std::string answerText() {
  Json items = Json::array();
  const qint64 day = 86400000;
  const qint64 base = 1714954150000;
  for (int i = 0; i < kRecords; ++i) {
    Json m = Json::object();
    m["id"] = 100000 + i;
    m["storeId"] = 2;
    m["cardNo"] = "VIP" + std::to_string(880000 + i);
    m["name"] = "会员" + std::to_string(i);
    m["phone"] = "138" + std::to_string(10000000 + i * 37 % 89999999);
    m["gender"] = i % 2 ? "MALE" : "FEMALE";
    m["birthday"] = base - (20 + i % 40) * 365 * day;
    m["cdate"] = base - (i % 900) * day;
    m["mdate"] = base - (i % 30) * day;
    m["vdate"] = base + 365 * day;
    m["balance"] = (i % 1000) * 1.25;
    m["giveBalance"] = (i % 50) * 0.5;
    m["points"] = (i % 300) + 0.0;
    m["totalConsume"] = i * 3.17;
    m["totalCharge"] = i * 4.5;
    m["discount"] = 0.88;
    m["gradeId"] = 1 + i % 5;
    m["gradeName"] = "金卡";
    m["employeeId"] = 10 + i % 20;
    m["employeeName"] = "技师" + std::to_string(i % 20);
    m["remark"] = i % 3 ? "" : "喜欢力度大一点，周末常来";
    m["address"] = "杭州市西湖区文三路" + std::to_string(i % 500) + "号";
    m["wxOpenId"] = i % 4 ? Json(nullptr) : Json("oAbCdEfGhIjKlMnOpQrStUv" + std::to_string(i));
    m["state"] = i % 3;
    m["vs"] = true;
    m["debt"] = i % 10 ? 0.0 : 99.5;
    m["lastConsume"] = base - (i % 60) * day;
    m["consumeCount"] = i % 120;
    m["grade"] = {{"id", 1 + i % 5}, {"name", "金卡"}, {"discount", 0.88}, {"price", 1000.0}};
    m["tags"] = Json::array({{{"id", 1}, {"name", "常客"}}, {{"id", 2 + i % 3}, {"name", "足疗"}}});
    m["item"] = nullptr;
    m["description"] = nullptr;
    items.push_back(std::move(m));
  }
  Json envelope = {{"code", 200}, {"result", "查询成功"}, {"cn", 0}, {"items", std::move(items)},
                   {"page", {{"page", 1}, {"pageSize", kRecords}, {"total", kRecords}}}};
  return dumpJson(envelope);
}

const std::string& text() {
  static const std::string t = answerText();
  return t;
}

// The records of one decode are freed outside the time: the caller keeps them, and freeing
// costs the same whichever road made them.
template <class P>
void freeUntimed(benchmark::State& state, P& records) {
  state.PauseTiming();
  records.reset();
  state.ResumeTiming();
}

void BM_BareParse(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) {
    Json j = parseJsonLenient(t);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

// The fast parser's own parse of the whole text into its document: the limit of this
// machine for reading the text at all.
void BM_FastBareParse(benchmark::State& state) {
  const simdjson::padded_string t(text());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element e;
    if (parser.parse(t).get(e) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

// The request helper's decode: records straight from the text.
void BM_TypedDecode(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) {
    auto sink = std::make_unique<net_detail::EnvelopeSink<BenchMember>>();
    if (net_detail::decodeAnswerText(t, *sink) || !sink->envelope.items || sink->envelope.items->size() != kRecords)
      state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(sink);
    freeUntimed(state, sink);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

// The road it replaced, kept as the reference: the whole text parsed into a tree, then
// decoded.
void BM_TypedDecodeThroughTree(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) {
    auto e = std::make_unique<BaseEntity<BenchMember>>(BaseEntity<BenchMember>::parse(t));
    if (!e->items || e->items->size() != kRecords) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(e);
    freeUntimed(state, e);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

// The typed decode alone, from an already parsed value (bytes: the text it came from).
void BM_DecodeParsed(benchmark::State& state) {
  const std::string& t = text();
  const Json parsed = parseJsonLenient(t);
  for (auto _ : state) {
    auto e = std::make_unique<BaseEntity<BenchMember>>(BaseEntity<BenchMember>::decode(parsed));
    if (!e->items || e->items->size() != kRecords) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(e);
    freeUntimed(state, e);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

}  // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedDecodeThroughTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeParsed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
