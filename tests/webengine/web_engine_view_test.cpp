// The program's web view over the real engine, offscreen: a web page of a local server still
// opens and names its title when the engine's module, its libraries and its shared GL context
// are loaded only with the first page. The one test that starts the engine's own processes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/webview/web_engine.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

using namespace tallora;

namespace {

const QString kTitle = QStringLiteral("网页已打开");

// Whether the engine's libraries are in the process.
bool engineLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Before the other: the engine's libraries come only with the first view.
TEST(WebEngineViewTest, WithoutTheModuleThePageSaysWhyAndNothingIsLoaded) {
  QTemporaryDir empty;
  std::unique_ptr<WebView> view = makeWebEngineViewFrom(empty.path());
  QSignalSpy failures(view.get(), &WebView::failed);
  QSignalSpy ready(view.get(), &WebView::initialized);
  view->initialize();
  view->setBackgroundColor(Qt::transparent);
  view->setPopupsAllowed(false);
  view->loadUrl(QStringLiteral("http://127.0.0.1:1/"));
  view->executeScript(QStringLiteral("1"));
  ASSERT_TRUE(failures.wait(5000));
  EXPECT_EQ(failures.first().first().toString(),
            QStringLiteral("网页组件缺失，无法打开网页（需要程序目录中的 libtallora_webengine.so）"));
  EXPECT_TRUE(ready.isEmpty());
  EXPECT_FALSE(view->isInitialized());
  EXPECT_EQ(view->widget(), nullptr);
  EXPECT_FALSE(engineLoaded());
}

TEST(WebEngineViewTest, AWebPageOpensAfterTheEngineStartsWithIt) {
  // Installed before the application object, made by nobody until a page opens.
  QOpenGLContext* shared = qt_gl_global_share_context();
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(shared->isValid());
  EXPECT_FALSE(engineLoaded());

  QHttpServer server;
  server.route("/", [] {
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"),
                               QStringLiteral("<html><head><title>%1</title></head><body>好</body></html>")
                                   .arg(kTitle)
                                   .toUtf8());
  });
  auto* tcp = new QTcpServer(&server);
  ASSERT_TRUE(tcp->listen(QHostAddress::LocalHost));
  server.bind(tcp);

  // The module beside this program, as the client finds its own.
  std::unique_ptr<WebView> view = makeWebEngineView();
  QSignalSpy titles(view.get(), &WebView::titleChanged);
  QSignalSpy ready(view.get(), &WebView::initialized);
  QSignalSpy failures(view.get(), &WebView::failed);
  view->initialize();
  QWidget* widget = view->widget();
  ASSERT_NE(widget, nullptr) << "the engine's module was not loaded";
  EXPECT_TRUE(engineLoaded());
  widget->resize(800, 600);
  widget->show();
  EXPECT_TRUE(ready.wait(5000));
  EXPECT_TRUE(failures.isEmpty());
  view->loadUrl(QStringLiteral("http://127.0.0.1:%1/").arg(tcp->serverPort()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !titles.isEmpty() && titles.last().first().toString() == kTitle; }, 60000))
      << "the page's title never came";
  // Only a web address is taken: the page stays where it is.
  view->loadUrl(QStringLiteral("file:///etc/passwd"));
  QTest::qWait(200);
  EXPECT_EQ(titles.last().first().toString(), kTitle);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Test machines run as root, where the engine's sandbox cannot start.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  prepareWebEngine();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
