// A customer-service conversation of 5,000 messages in one answer, as "api/wx/querykflist.do"
// brings them out of order: from the answer's text to the bubbles on screen (decode, the sort
// by time, the list view's rows, laid out in batches as the page does, and the first
// offscreen paint), against decoding the text alone. Both are timed in each iteration; the counter "open_over_decode" is
// their ratio, whose goal is at most 3 (one view over the rows, not a widget per message).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <string>

#include "bench_timing.h"
#include "core/net/base_entity.h"
#include "signed_in_window.h"
#include "ui/pages/wechat/wx_kf_pages.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;

namespace {

constexpr int kWxkbMessages = 5000;

const std::string& wxkbText() {
  static const std::string t = [] {
    Json items = Json::array();
    const qint64 start = 1765944000000;
    for (int i = 0; i < kWxkbMessages; ++i) {
      // Out of order: the odd ones first, then the even ones.
      const int n = i < kWxkbMessages / 2 ? 2 * i + 1 : 2 * (i - kWxkbMessages / 2);
      Json m{{"id", n + 1}, {"openId", "oBench"}, {"cdate", start + 60000LL * n}, {"sent", n % 3 == 0}};
      if (n % 50 == 7) {
        m["type"] = "voice";
        m["mediaId"] = "media_" + std::to_string(n);
      } else {
        m["type"] = "text";
        m["content"] = n % 5 == 0 ? "您好，请问明天下午两点还有足疗的空位吗？我想约上次那位技师，谢谢。"
                                  : "好的" + std::to_string(n);
      }
      items.push_back(std::move(m));
    }
    return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}});
  }();
  return t;
}

void BM_ConversationOpensOverItsDecode(benchmark::State& state) {
  bench::SignedInWindow w;
  const std::string& text = wxkbText();
  double decodeNs = 0, openNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WxKfUserEntity follower;
    follower.openId = QStringLiteral("oBench");
    follower.name = QStringLiteral("张女士");
    auto* page = new WxKfMessagePage(WxKfMessageMainRoute{.openId = QStringLiteral("oBench"), .follower = follower});
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->list(); ++i) QApplication::processEvents();
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    auto alone = BaseEntity<WxKfMessageEntity>::parse(text);
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);

    clock.restart();
    auto e = BaseEntity<WxKfMessageEntity>::parse(text);
    WxKfUserMessagePagePresenter* p = page->kfPresenter();
    if (!p || !page->list()) {
      state.SkipWithError("the conversation did not open");
      break;
    }
    p->takeMessages(e.items.value_or(QList<WxKfMessageEntity>()));
    QListView* view = page->list();
    if (view->model()->rowCount() != kWxkbMessages) {
      state.SkipWithError("the messages did not reach the view");
      break;
    }
    view->doItemsLayout();
    view->scrollToBottom();
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view->viewport()->render(&image);
    openNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(image.bits());

    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["open_ms"] = benchmark::Counter(openNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["open_over_decode"] = decodeNs > 0 ? openNs / decodeNs : 0;
}

BENCHMARK(BM_ConversationOpensOverItsDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return tallora::bench::runPageBenchmarks(argc, argv); }
