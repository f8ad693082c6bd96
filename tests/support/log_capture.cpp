#include "support/log_capture.h"

#include <QLoggingCategory>

namespace tallora::test {

namespace {
QMutex g_mutex;
QStringList g_lines;
LogCapture* g_active = nullptr;
}  // namespace

LogCapture::LogCapture() {
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
  QMutexLocker l(&g_mutex);
  g_lines.clear();
  g_active = this;
  previous_ = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(previous_);
  QMutexLocker l(&g_mutex);
  g_active = nullptr;
  QLoggingCategory::setFilterRules(QString());
}

void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& msg) {
  QMutexLocker l(&g_mutex);
  if (g_active) g_lines.push_back(msg);
}

QStringList LogCapture::lines() const {
  QMutexLocker l(&g_mutex);
  return g_lines;
}

bool LogCapture::contains(const QString& needle) const { return count(needle) > 0; }

int LogCapture::count(const QString& needle) const {
  QMutexLocker l(&g_mutex);
  int n = 0;
  for (const auto& s : g_lines)
    if (s.contains(needle)) ++n;
  return n;
}

void LogCapture::clear() {
  QMutexLocker l(&g_mutex);
  g_lines.clear();
}

}  // namespace tallora::test
