#pragma once

// A fake of the print spooler: it records every call, in order, and stands in for the
// program's one while it lives.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/printer/spooler.h"

namespace tallora::test {

// A spooler with the printers a test gives it. Jobs are recorded, not printed; a printer
// named in `failing` refuses them with its reason.
class RecordingSpooler : public Spooler {
 public:
  RecordingSpooler() { Spooler::setInstance(this); }
  ~RecordingSpooler() override { Spooler::setInstance(nullptr); }
  RecordingSpooler(const RecordingSpooler&) = delete;
  RecordingSpooler& operator=(const RecordingSpooler&) = delete;

  // A printer record with a name, a driver and a status.
  static WindowsPrinterInfo printer(const QString& name, const QString& driver = QStringLiteral("POS-58"),
                                    quint32 status = 0) {
    WindowsPrinterInfo p;
    p.pPrinterName = name;
    p.pDriverName = driver;
    p.status = status;
    return p;
  }

  void listPrinters(std::function<void(SpoolerList)> done) override {
    calls << QStringLiteral("list");
    if (holdLists) {
      heldLists << std::move(done);
      return;
    }
    done({printers, listError});
  }
  // Answers the oldest held list with the printers set now.
  void answerList() {
    if (heldLists.isEmpty()) return;
    auto done = heldLists.takeFirst();
    done({printers, listError});
  }

  void writeRaw(const QString& name, const QByteArray& bytes, std::function<void(RawJobResult)> done) override {
    calls << QStringLiteral("job:") + name;
    jobs << Job{name, bytes};
    if (failing.contains(name)) {
      done({-1, failing.value(name)});
      return;
    }
    done({bytes.size(), {}});
  }

  struct Job {
    QString printer;
    QByteArray bytes;
  };

  QList<WindowsPrinterInfo> printers;
  QString listError;
  QMap<QString, QString> failing;  // printer name → reason
  bool holdLists = false;
  QList<std::function<void(SpoolerList)>> heldLists;
  QStringList calls;  // "list", "job:<printer>"
  QList<Job> jobs;
};

}  // namespace tallora::test
