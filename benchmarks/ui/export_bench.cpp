// Exporting a 20 MB workbook: the page's post, the answer read as bytes, the file saved in the
// Downloads folder (off the UI thread), against a bare post of the same form and a QSaveFile
// write of the answer. The goal: the export costs at most twice the bare road. After the
// benchmarks the program measures both in the same run and fails when the goal is missed.

#include <benchmark/benchmark.h>

#include "bench_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/net/dio_utils.h"
#include "support/fake_folders.h"
#include "support/fake_http_server.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/wait.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/data_export.h"

namespace {

using namespace tallora;

constexpr int kBookSize = 20 * 1024 * 1024;
const QString kEndpoint = QStringLiteral("api/consume/querylist.do");

QByteArray workbook() {
  QByteArray b = QByteArray::fromHex("D0CF11E0A1B11AE1");
  b.resize(kBookSize);
  for (int i = 8; i < b.size(); ++i) b[i] = char(i % 251);
  return b;
}

class ExportPage : public BasePage {
 public:
  BasePagePresenter* p() const { return presenterAs<BasePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

struct Scene {
  Scene() {
    server.on(kEndpoint, test::Reply::bytes(workbook(), "application/vnd.ms-excel"));
    test::pointStoreServerAt(server.baseUrl("/store/"));
    page.resize(800, 600);
    page.show();
    test::waitFor([this] { return page.mounted(); });
  }
  test::ScopedMemoryPrefs prefs;
  test::FakeHttpServer server;
  test::ScopedTempFolders folders;
  ExportPage page;
};

Scene* scene = nullptr;

bool exportOnce() {
  auto done = std::make_shared<std::optional<SavedFile>>();
  [](std::shared_ptr<std::optional<SavedFile>> out) -> QCoro::Task<> {
    auto exporting = Export::exportToFile(kEndpoint, QStringLiteral("消费记录"), Json{{"xls", true}}, scene->page.p());
    const std::optional<SavedFile> saved = co_await exporting;
    *out = saved.value_or(SavedFile{QString(), QStringLiteral("failed")});
  }(done);
  test::waitFor([&] { return done->has_value(); }, 60000);
  return done->has_value() && (*done)->ok();
}

bool barePostAndWrite() {
  static QNetworkAccessManager nam;
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& [k, v] : {std::pair{"xls", "true"}, std::pair{"page", "-1"}}) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(k));
    part.setBody(v);
    multi->append(part);
  }
  QNetworkReply* reply = nam.post(QNetworkRequest(QUrl(scene->server.baseUrl("/store/") + kEndpoint)), multi);
  multi->setParent(reply);
  test::waitFor([&] { return reply->isFinished(); }, 60000);
  const QByteArray body = reply->readAll();
  reply->deleteLater();
  QSaveFile f(scene->folders.downloads() + QStringLiteral("/bare.xls"));
  return f.open(QIODevice::WriteOnly) && f.write(body) == body.size() && f.commit() && body.size() == kBookSize;
}

void BM_Export20MB(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(exportOnce());
}

void BM_BarePostAndWrite20MB(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(barePostAndWrite());
}

BENCHMARK(BM_Export20MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePostAndWrite20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

using tallora::bench::medianMs;

bool goalHolds() {
  if (!exportOnce() || !barePostAndWrite()) {
    std::printf("GOAL MISSED: an export or the bare road failed\n");
    return false;
  }
  const double exported = medianMs(5, exportOnce);
  const double bare = medianMs(5, barePostAndWrite);
  std::printf("20 MB workbook: export %.1f ms, bare post and write %.1f ms (%.2fx)\n", exported, bare,
              exported / bare);
  const bool ok = exported <= 2 * bare;
  std::printf(ok ? "goal met: at most 2x\n" : "GOAL MISSED: more than 2x\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Scene s;
  scene = &s;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool ok = goalHolds();
  scene = nullptr;
  return ok ? 0 : 1;
}
