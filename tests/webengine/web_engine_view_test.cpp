// The program's web view over the real engine, offscreen: a web page of a local server still
// opens and names its title when the engine and its shared GL context start only with the
// first page. The one test that starts the engine's own processes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWidget>

#include "platform/webview/engine/web_engine_view.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

using namespace tallora;

namespace {

const QString kTitle = QStringLiteral("网页已打开");

TEST(WebEngineViewTest, AWebPageOpensAfterTheEngineStartsWithIt) {
  // Installed before the application object, made by nobody until a page opens.
  QOpenGLContext* shared = qt_gl_global_share_context();
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(shared->isValid());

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

  std::unique_ptr<WebView> view = makeWebEngineView();
  QSignalSpy titles(view.get(), &WebView::titleChanged);
  QSignalSpy ready(view.get(), &WebView::initialized);
  view->initialize();
  QWidget* widget = view->widget();
  widget->resize(800, 600);
  widget->show();
  EXPECT_TRUE(ready.wait(5000));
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
