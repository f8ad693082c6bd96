// The window start-up is measured against (startup_bench): plain Qt Widgets, one Chinese label
// in a window of the login window's size, with none of the client linked (a program that links
// the web engine makes its GL context as it starts, which would slow this window too). It
// prints one line at its first paint and ends at once.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) : window_(window) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Paint && obj->isWidgetType() && static_cast<QWidget*>(obj)->window() == window_) {
      std::printf("painted\n");
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Tallora通用版"));
  w.resize(1600, 900);
  auto* lay = new QVBoxLayout(&w);
  lay->addWidget(new QLabel(QStringLiteral("欢迎使用，请登录")));
  FirstPaint probe(&w);
  app.installEventFilter(&probe);
  w.show();
  return app.exec();
}
