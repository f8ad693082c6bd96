// How long a 10 MB answer of 20,000 member records keeps the UI thread busy: decoded on the
// UI thread itself, against the request helper's decode, which parses and decodes it on a
// worker and hands only the finished records back. The time reported is the UI thread's
// CPU time (an event loop waiting for the worker costs none); `wall_ms` is the time until
// the records are in the UI thread's hands. The goal: the helper's UI time stays within 5 ms.
// Then the time the UI thread spends dropping those records, freed there or on a worker.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThreadPool>
#include <ctime>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/net/dio_utils.h"
#include "core/utils/free_later.h"
#include "member_answer.h"

using namespace tallora;

namespace {

constexpr int kRecords = 20000;
constexpr size_t kAnswerBytes = 10u * 1024u * 1024u;

// The member list answer, its remarks padded when it is shorter than 10 MB.
QByteArray answerText() {
  const size_t plain = bench::memberAnswer(kRecords).size();
  const size_t pad = plain < kAnswerBytes ? (kAnswerBytes - plain) / kRecords : 0;
  const std::string text = bench::memberAnswer(kRecords, pad);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

const QByteArray& answer() {
  static const QByteArray t = answerText();
  return t;
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs `decode` once per iteration; the iteration's time is the UI thread's CPU time until
// the records are in its hands (their destruction afterwards is not counted).
void measure(benchmark::State& state,
             const std::function<std::optional<BaseEntity<CustomerEntity>>(const QByteArray&)>& decode) {
  const QByteArray& body = answer();
  double wallTotal = 0;
  for (auto _ : state) {
    const double cpu0 = threadCpuSeconds();
    const double wall0 = wallSeconds();
    std::optional<BaseEntity<CustomerEntity>> e = decode(body);
    const double cpu1 = threadCpuSeconds();
    wallTotal += wallSeconds() - wall0;
    if (!e || !e->items || e->items->size() != kRecords) state.SkipWithError("decode failed");
    state.SetIterationTime(cpu1 - cpu0);
    benchmark::DoNotOptimize(e);
  }
  state.counters["answer_mb"] = static_cast<double>(body.size()) / (1024.0 * 1024.0);
  state.counters["wall_ms"] = benchmark::Counter(wallTotal * 1000.0, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

// The whole decode on the UI thread (parse, then the records): the time it is blocked.
void BM_DecodeOnUiThread(benchmark::State& state) {
  measure(state, [](const QByteArray& body) -> std::optional<BaseEntity<CustomerEntity>> {
    const Json json = parseJsonLenient(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    BaseEntity<CustomerEntity> e = BaseEntity<CustomerEntity>::decode(json);
    handOverChanges(e);
    return e;
  });
}

// The request helper's decode: the UI thread only starts it, waits idle, hands the change
// bits over and takes the records.
void BM_DecodeThroughRequestHelper(benchmark::State& state) {
  measure(state, [](const QByteArray& body) -> std::optional<BaseEntity<CustomerEntity>> {
    auto sink = std::make_shared<net_detail::EnvelopeSink<CustomerEntity>>();
    auto decoding = net_detail::decodeAnswer(body, sink);
    if (!QCoro::waitFor(decoding)) return std::nullopt;
    handOverChanges(sink->envelope);
    return std::move(sink->envelope);
  });
}

// The UI thread's CPU time to drop the 20,000 records a page held: freed where they are, or
// handed to a worker (`freeLater`, as a list page's rows go). Each iteration decodes anew
// outside the time; `wall_ms` of the worker's road is the time until they are all freed.
void dropRecords(benchmark::State& state, bool onWorker) {
  const QByteArray& body = answer();
  for (auto _ : state) {
    state.PauseTiming();
    const Json json = parseJsonLenient(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    QList<CustomerEntity> rows = *BaseEntity<CustomerEntity>::decode(json).items;
    state.ResumeTiming();
    const double cpu0 = threadCpuSeconds();
    if (onWorker)
      freeLater(rows);
    else
      rows = QList<CustomerEntity>();
    state.SetIterationTime(threadCpuSeconds() - cpu0);
    QThreadPool::globalInstance()->waitForDone();
  }
}

void BM_DropRecordsOnUiThread(benchmark::State& state) { dropRecords(state, false); }
void BM_DropRecordsThroughFreeLater(benchmark::State& state) { dropRecords(state, true); }

}  // namespace

BENCHMARK(BM_DropRecordsOnUiThread)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropRecordsThroughFreeLater)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Few iterations: each holds a whole decode, and manual time would otherwise ask for hundreds.
BENCHMARK(BM_DecodeOnUiThread)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeThroughRequestHelper)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // As the client runs: no debug lines (the answer's own log line would be 10 MB).
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
