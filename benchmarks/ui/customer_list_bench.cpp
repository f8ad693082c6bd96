// The member list with 20,000 members in one answer (as "page" -1 brings them): from the
// answer's text to the rows in the page's grid (decode, the presenter's post-processing,
// the grid's data source, the first offscreen paint), against decoding the text alone.
// Both are timed in each iteration of one run; the counter "list_over_decode" is their
// ratio, whose goal is at most 2.

#include "../core/member_answer.h"
#include "list_over_decode.h"
#include "ui/pages/customer/customer_main_page.h"

using namespace tallora;

namespace {

constexpr int kRecords = 20000;

const std::string& text() {
  static const std::string t = bench::memberAnswer(kRecords);
  return t;
}

void BM_AnswerToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  const std::string& t = text();
  bench::listOverDecode<CustomerEntity>(
      state, w, t, kRecords, [] { return new CustomerMainPage(CustomerMainRoute{}); },
      [](auto* page, auto& e) { page->presenter()->loadData(e); });
}

BENCHMARK(BM_AnswerToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
