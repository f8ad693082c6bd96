// The home lists Q (turn queue), W (open work orders) and R (rooms and beds) as a change of
// open orders and of the queue (bits 0x200|0x100000) rebuilds them in the chain edition,
// with 200 technicians and 2,000 work lines in 500 orders over 100 rooms of two beds: the
// answers' decoding, the queue's numbering and colours, the orders' split by line and sort,
// the bed tiles with their states and colours from the orders, and every row's cells,
// against decoding the queue and order answers alone. Both are timed in each iteration of one
// run; the counter "lists_over_decode" is their ratio, whose goal is at most 3.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "bench_timing.h"
#include "core/global/global_info.h"
#include "core/net/base_entity.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "support/scoped_prefs.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"
#include "ui/pages/main/main_cells.h"

using namespace tallora;

namespace {

constexpr int kTechnicians = 200;
constexpr int kOrders = 500;
constexpr int kLinesPerOrder = 4;
constexpr int kRooms = 100;
constexpr qint64 kNow = 1760000000000;

Json technician(int i) {
  return Json{{"id", i + 1},
              {"sn", std::to_string(i + 1)},
              {"name", "技师" + std::to_string(i + 1)},
              {"item", std::to_string(i + 1) + "号"},
              {"turnCount", i % 7},
              {"scheduleRun", 1 + i % 3},
              {"queueState", i % 5 == 0 ? 2 : 0},
              {"leaved", i % 11 == 0},
              {"description", "空闲"},
              {"circleOrder", Json{{"id", 1 + i % 3}, {"name", i % 2 ? "早班" : "晚班"}}}};
}

Json line(int order, int k) {
  const int room = (order * kLinesPerOrder + k) % kRooms;
  Json d{{"id", order * 10 + k},
         {"sname", "足疗" + std::to_string(k)},
         {"serviceCount", 1},
         {"employee", technician((order + k) % kTechnicians)},
         {"room", Json{{"id", room + 1}, {"name", std::to_string(room + 101) + "房"}}},
         {"bed", Json{{"id", (room + 1) * 10 + k % 2}, {"name", std::to_string(k % 2 + 1) + "床"}}}};
  if (k % 3 != 0) d["cdate"] = kNow - (order + k) * 60000;
  if (k % 4 == 3) d["fdate"] = kNow - (order + k) * 1000;
  return d;
}

std::string answer(const Json& items) { return Json{{"code", 200}, {"result", ""}, {"items", items}}.dump(); }

const std::string& queueText() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kTechnicians; ++i) items.push_back(technician(i));
    return answer(items);
  }();
  return t;
}

const std::string& ordersText() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int o = 0; o < kOrders; ++o) {
      Json rows = Json::array();
      for (int k = 0; k < kLinesPerOrder; ++k) rows.push_back(line(o, k));
      items.push_back(Json{{"id", o + 1}, {"cdate", kNow - o * 60000}, {"remark", ""}, {"orderDetail", rows}});
    }
    return answer(items);
  }();
  return t;
}

const std::string& roomsText() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int r = 0; r < kRooms; ++r)
      items.push_back(Json{{"id", r + 1},
                           {"name", std::to_string(r + 101) + "房"},
                           {"bedList", Json::array({Json{{"id", (r + 1) * 10}, {"name", "1床"}},
                                                    Json{{"id", (r + 1) * 10 + 1}, {"name", "2床"}}})}});
    return answer(items);
  }();
  return t;
}

// The grid's cells of the rows, as the home list shows them.
template <class T>
qint64 cells(const ListRows<T>& rows) {
  const QList<ListColumn<T>> shown = list_columns::shown(main_cells::home<T>(true));
  qint64 n = 0;
  for (int i = 0; i < rows.size(); ++i) n += list_columns::cells(shown, rows.at(i)).size();
  return n;
}

void BM_QueueOrdersRoomsRebuild(benchmark::State& state) {
  test::ScopedMemoryPrefs prefs;
  SpUtil::set(Prefs::bv, true);
  const auto rooms = BaseEntity<RoomEntity>::parse(roomsText());
  WorkQueueListPagePresenter<EmployeeItemEntity> q(0);
  WorkQueueListPagePresenter<WorkOrderEntity> w(1);
  WorkQueueListPagePresenter<RoomEntity> r(4);
  q.initItemColor();
  r.initItemColor();
  double decodeNs = 0, listsNs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto queueAlone = BaseEntity<EmployeeItemEntity>::parse(queueText());
    auto ordersAlone = BaseEntity<WorkOrderEntity>::parse(ordersText());
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(queueAlone);
    benchmark::DoNotOptimize(ordersAlone);

    clock.restart();
    q.loadData(BaseEntity<EmployeeItemEntity>::parse(queueText()));
    w.cacheOrders = true;
    w.loadData(BaseEntity<WorkOrderEntity>::parse(ordersText()));
    r.loadData(rooms);
    const qint64 n = cells(q.items) + cells(w.items) + cells(r.items);
    listsNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(n);
    if (q.items.size() != kTechnicians || r.items.size() != 2 * kRooms || w.items.size() < kOrders) {
      state.SkipWithError("the lists did not fill");
      break;
    }
  }
  GlobalInfo::clearData();
  state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["lists_ms"] = benchmark::Counter(listsNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["lists_over_decode"] = decodeNs > 0 ? listsNs / decodeNs : 0;
}

BENCHMARK(BM_QueueOrdersRoomsRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return tallora::bench::runPageBenchmarks(argc, argv); }
