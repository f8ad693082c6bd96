// How much memory a 50 MB answer of member records costs while the request helper decodes
// it: the peak resident size above what the process held without the answer, as a multiple
// of the answer's size (`peak_ratio`). The goal: at most 6.
//
// The peak is the kernel's high-water mark (VmHWM), reset before each decode through
// /proc/self/clear_refs; the records themselves, which the caller keeps, count too.
// `kept_ratio` is what stays resident once the decode is done: the records alone.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/net/dio_utils.h"
#include "member_answer.h"
#include "peak_memory.h"

using namespace tallora;

namespace {

constexpr size_t kAnswerBytes = 50u * 1024u * 1024u;

// As many plain member records as make about 50 MB: the short fields of a real list, not
// a few long texts, since the parsed tree costs most per field.
int recordsFor50Mb() {
  const size_t per = bench::memberAnswer(1000).size() / 1000;
  return static_cast<int>(kAnswerBytes / per);
}

void BM_PeakMemoryOfA50MbAnswer(benchmark::State& state) {
  const int records = recordsFor50Mb();
  // The answer arrives from a file, as from the network: what made it is gone by then.
  QTemporaryFile file;
  if (!file.open()) {
    state.SkipWithError("no temporary file");
    return;
  }
  file.write(QByteArray::fromStdString(bench::memberAnswer(records)));
  file.flush();
  double ratio = 0;
  double peakMb = 0;
  double answerMb = 0;
  double keptRatio = 0;  // what stays resident after the decode: the records
  for (auto _ : state) {
    QByteArray body;
    const std::optional<double> base = bench::readAnswerAtNewPeak(file, body);
    const double bytes = static_cast<double>(body.size());
    if (!base) {
      state.SkipWithError("the peak cannot be reset (/proc/self/clear_refs)");
      break;
    }
    auto sink = std::make_shared<net_detail::EnvelopeSink<CustomerEntity>>();
    auto decoding = net_detail::decodeAnswer(std::move(body), sink);
    if (!QCoro::waitFor(decoding) || !sink->envelope.items || sink->envelope.items->size() != records) {
      state.SkipWithError("decode failed");
      break;
    }
    const double peakKb = bench::statusKb("VmHWM:") - *base;
    keptRatio = (bench::statusKb("VmRSS:") - *base) * 1024.0 / bytes;
    peakMb = peakKb / 1024.0;
    answerMb = bytes / (1024.0 * 1024.0);
    ratio = peakKb * 1024.0 / bytes;
    benchmark::DoNotOptimize(sink);
  }
  state.counters["answer_mb"] = answerMb;
  state.counters["peak_mb"] = peakMb;
  state.counters["peak_ratio"] = ratio;
  state.counters["kept_ratio"] = keptRatio;
}

}  // namespace

BENCHMARK(BM_PeakMemoryOfA50MbAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // As the client runs: no debug lines (the answer's own log line would be 50 MB).
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
