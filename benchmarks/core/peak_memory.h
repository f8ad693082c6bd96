#pragma once

// The resident memory of this process, for the benchmarks that measure a peak: the
// kernel's high-water mark (VmHWM), reset through /proc/self/clear_refs.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <malloc.h>
#include <optional>

namespace tallora::bench {

// Resident kilobytes of /proc/self/status: "VmRSS:" now, "VmHWM:" the peak.
inline double statusKb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toDouble();
  return -1;
}

// Starts a new high-water mark; false when the kernel does not let it be reset.
inline bool resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Reads the whole answer from `file`, as it would arrive, into `body`, then starts a new
// high-water mark; the resident kilobytes before the read (what the peak is counted above),
// none when the mark cannot be reset.
inline std::optional<double> readAnswerAtNewPeak(QFile& file, QByteArray& body) {
  malloc_trim(0);
  const double before = statusKb("VmRSS:");
  file.seek(0);
  body = file.readAll();
  if (!resetPeak()) return std::nullopt;
  return before;
}

}  // namespace tallora::bench
