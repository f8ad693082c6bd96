// Time from process start to the first paint of the login window, next to a plain Qt window
// with one Chinese label started the same way (startup_label_window, a program of its own).
// Each run starts a child: the client mode of this program runs the client's own start-up as
// main() does (the web engine prepared first). The child prints one line at its first paint and ends
// at once; the time is taken from just before the process starts to that line. The children
// run offscreen unless `--platform=NAME` names another platform, e.g. under a real X server
// (with a session bus, as a desktop has):
//   xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- build/benchmarks/startup_bench --platform=xcb

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/webview/web_engine.h"
#include "ui/shell/client_startup.h"
#include "ui/shell/window_manager.h"

namespace {

const char* const kClientMode = "--child=client";
// The start-up before: the shared GL context made with the application object (the attribute
// alone, as the client set it; Qt then makes the context at once).
const char* const kEagerMode = "--child=client-eager";
const char* const kPainted = "painted";
const char* const kPlatformArg = "--platform=";

// Ends the child at the first paint of a widget of `window`.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) : window_(window) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Paint && obj->isWidgetType() &&
        static_cast<QWidget*>(obj)->window() == window_) {
      std::printf("%s\n", kPainted);
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }

 private:
  QWidget* window_;
};

int runChild(bool eager, int argc, char** argv) {
  if (eager)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  else
    tallora::prepareWebEngine();
  tallora::GuardedApplication app(argc, argv);
  tallora::WebView::setFactory(&tallora::makeWebEngineView);
  auto session = tallora::ClientStartup::start({});
  if (!session) return 2;
  FirstPaint probe(tallora::WindowManager::current()->window());
  app.installEventFilter(&probe);
  return app.exec();
}

struct Totals {
  double seconds = 0;
  int runs = 0;
  double mean() const { return runs ? seconds / runs : 0; }
};
Totals g_bare;
Totals g_client;
Totals g_eager;
QString g_self;
QString g_labelWindow;
QString g_platform = QStringLiteral("offscreen");
// Where the children's runtime folders are made: in this session's own runtime folder, else
// in memory where the system has it.
QString g_runtimeRoot;

// One start of the child, in folders of its own: its preferences and its single-instance
// socket never meet the user's.
// `mode` empty: the label window's program.
void startOnce(benchmark::State& state, const char* mode, Totals& totals) {
  for (auto _ : state) {
    QTemporaryDir home;
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A desktop session's runtime folder is in memory (/run/user/<uid>): there the client's
    // single-instance lock costs nothing to write, on a disk its flush takes milliseconds.
    QTemporaryDir runtime(QDir(g_runtimeRoot).filePath(QStringLiteral("startup_bench-XXXXXX")));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), g_platform);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    if (*mode)
      p.start(g_self, {QString::fromLatin1(mode)});
    else
      p.start(g_labelWindow, {});
    QByteArray out;
    while (!out.contains(kPainted) && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
    const double seconds = timer.nsecsElapsed() / 1e9;
    p.waitForFinished(30000);
    if (!out.contains(kPainted)) {
      state.SkipWithError("the child did not paint");
      return;
    }
    state.SetIterationTime(seconds);
    totals.seconds += seconds;
    ++totals.runs;
  }
}

void BM_LabelWindowFirstPaint(benchmark::State& state) { startOnce(state, "", g_bare); }
void BM_ClientLoginFirstPaint(benchmark::State& state) { startOnce(state, kClientMode, g_client); }
void BM_ClientLoginFirstPaintContextAtStart(benchmark::State& state) { startOnce(state, kEagerMode, g_eager); }

BENCHMARK(BM_LabelWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ClientLoginFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ClientLoginFirstPaintContextAtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kClientMode) == 0) return runChild(false, argc, argv);
    if (std::strcmp(argv[i], kEagerMode) == 0) return runChild(true, argc, argv);
  }
  // The children's platform: taken out of the arguments before the benchmark library reads them.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kPlatformArg, std::strlen(kPlatformArg)) == 0)
      g_platform = QString::fromLocal8Bit(argv[i] + std::strlen(kPlatformArg));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  QCoreApplication app(argc, argv);
  g_self = QCoreApplication::applicationFilePath();
  g_runtimeRoot = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (g_runtimeRoot.isEmpty() || !QDir(g_runtimeRoot).exists())
    g_runtimeRoot = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  g_labelWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_label_window");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_bare.runs && g_client.runs)
    std::printf("first paint (%s): window with one label %.1f ms, client login window %.1f ms, ratio %.2f\n",
                qPrintable(g_platform), g_bare.mean() * 1000, g_client.mean() * 1000,
                g_client.mean() / g_bare.mean());
  if (g_bare.runs && g_eager.runs)
    std::printf("first paint (%s), the GL context made at start: client login window %.1f ms, ratio %.2f\n",
                qPrintable(g_platform), g_eager.mean() * 1000, g_eager.mean() / g_bare.mean());
  return 0;
}
