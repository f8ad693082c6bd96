#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tallora::test {

// Captures every log line written while it lives (debug included).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  QStringList lines() const;
  bool contains(const QString& needle) const;
  int count(const QString& needle) const;
  void clear();

 private:
  static void handler(QtMsgType, const QMessageLogContext&, const QString&);
  QtMessageHandler previous_;
};

}  // namespace tallora::test
