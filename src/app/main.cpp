#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel w(QStringLiteral("Tallora通用版"));
  w.setWindowTitle(QStringLiteral("Tallora通用版"));
  w.resize(1600, 900);
  w.show();
  return app.exec();
}
