/*
 * Lists printers and sends raw jobs without blocking the caller: SystemSpooler runs each request
 * on a thread of its own through onWorker() and the answer comes back by callback. The build picks
 * one pair of blocking functions, listSystem() and writeSystem(), for the Windows spooler, for
 * CUPS or for a system with neither. Failures travel as text in the result, and a failed job has
 * -1 for its byte count. Until setInstance() is called, NoSpooler answers instead.
 */
#include "platform/printer/spooler.h"

#include <QThread>

#if defined(_WIN32)
#include <windows.h>
#include <winspool.h>

#include <vector>
#elif defined(TALLORA_HAVE_CUPS)
#include <cups/cups.h>

#include <QLibrary>
#endif

namespace tallora {

namespace {

// Runs `work` on a thread of its own and hands its result to `done` on the calling thread.
template <class R>
void onWorker(std::function<R()> work, std::function<void(R)> done) {
  // Shared by both lambdas, so it lives until the later one is gone. It needs no lock: the worker
  // writes it before `finished` is emitted, and it is read only after that. The calling thread
  // must run an event loop, or `done` is not called and the thread object is not deleted.
  auto result = std::make_shared<R>();
  QThread* thread = QThread::create([work = std::move(work), result] { *result = work(); });
  // The thread object lives on the calling thread, so this runs there, after the work.
  QObject::connect(thread, &QThread::finished, thread, [thread, result, done = std::move(done)] {
    done(std::move(*result));
    // Deleted later, not here, because this code runs in a slot of that very object.
    thread->deleteLater();
  });
  // Started only after the connection is made, so that even a very short job cannot finish
  // unnoticed.
  thread->start();
}

#if defined(_WIN32)

// To be called right after the failing call, since a later Windows call on the same thread may
// overwrite the code.
QString lastError() { return QString::number(GetLastError()); }

// The local printers of the spooler (EnumPrintersW, level 2).
class ListPrinter {
 public:
  SpoolerList queryPrinterList() {
    SpoolerList out;
    if (!_getBufferSize()) {
      out.error = QStringLiteral("Read printer buffer size fail");
      return out;
    }
    if (!_readRawBuff()) {
      out.error = QStringLiteral("Read printer raw buffer fail");
      return out;
    }
    out.printers = parse();
    return out;
  }

 private:
  bool _getBufferSize() {
    // This call has no buffer and is meant to fail; only the size it leaves in needed_ counts. A
    // size of 0 is reported as an error.
    EnumPrintersW(flags_, nullptr, 2, nullptr, 0, &needed_, &count_);
    return needed_ != 0;
  }
  bool _readRawBuff() {
    buffer_.assign(needed_, 0);
    // If the list has outgrown the buffer since it was measured, this call fails and the whole
    // listing ends with an error.
    return EnumPrintersW(flags_, nullptr, 2, buffer_.data(), needed_, &needed_, &count_) != 0;
  }
  QList<WindowsPrinterInfo> parse() const {
    QList<WindowsPrinterInfo> list;
    const QByteArrayView view(reinterpret_cast<const char*>(buffer_.data()), qsizetype(buffer_.size()));
    // The records hold absolute pointers to strings stored in this same buffer, so its address
    // goes along with the bytes.
    const quint64 base = quint64(reinterpret_cast<quintptr>(buffer_.data()));
    // Stops before a record that would reach past the end of the buffer, whatever count_ says.
    for (DWORD i = 0; i < count_ && qsizetype(i + 1) * kPrinterInfo2Size <= view.size(); ++i) {
      list << FfiWindowsPrinterInfoExt::info(view, qsizetype(i) * kPrinterInfo2Size, base);
    }
    return list;
  }

  DWORD flags_ = PRINTER_ENUM_LOCAL;
  DWORD needed_ = 0;
  DWORD count_ = 0;
  std::vector<BYTE> buffer_;  // freed with the object, on every path
};

// One raw job: open, document, page, the writes, then page, document and handle closed
// again whatever failed on the way.
class RawPrinter {
 public:
  explicit RawPrinter(QString name) : name_(std::move(name)) {}
  ~RawPrinter() {
    // Closed in the reverse order of opening, and only what was really opened, so printLines() can
    // return at any step.
    if (pageStarted_) EndPagePrinter(handle_);
    if (docStarted_) EndDocPrinter(handle_);
    if (handle_) ClosePrinter(handle_);
  }

  // True when every list was written in full; `error` says why not.
  bool printLines(const QList<QByteArray>& lines, QString& error) {
    if (lines.isEmpty()) return false;
    if (!_startRawPrintJob(error)) return false;
    bool ok = _startRawPrintPage();
    if (!ok) error = QStringLiteral("StartPagePrinter error, error: ") + lastError();
    for (const QByteArray& line : lines) {
      if (!ok) break;
      ok = _printRawData(line, error);
    }
    return ok;
  }

 private:
  bool _startRawPrintJob(QString& error) {
    std::wstring name = name_.toStdWString();
    if (!OpenPrinterW(name.data(), &handle_, nullptr)) {
      // Keeps the destructor from closing a handle that was never opened.
      handle_ = nullptr;
      error = QStringLiteral("OpenPrint error, status: 0, error: ") + lastError();
      return false;
    }
    // RAW has the spooler pass the bytes on without rendering them. The printer's name doubles as
    // the document's name.
    std::wstring type = L"RAW";
    DOC_INFO_1W doc{name.data(), nullptr, type.data()};
    if (StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
      error = QStringLiteral("StartDocPrinter error, status: 0, error: ") + lastError();
      return false;
    }
    docStarted_ = true;
    return true;
  }
  bool _startRawPrintPage() {
    pageStarted_ = StartPagePrinter(handle_) != 0;
    return pageStarted_;
  }
  bool _printRawData(const QByteArray& bytes, QString& error) {
    DWORD written = 0;
    const BOOL r = WritePrinter(handle_, const_cast<char*>(bytes.constData()), DWORD(bytes.size()), &written);
    // A short write counts as a failure even when the call itself reports success.
    if (written != DWORD(bytes.size())) {
      error = QStringLiteral("WritePrinter error, status: %1, error: ").arg(r) + lastError();
      return false;
    }
    return r != 0;
  }

  QString name_;
  HANDLE handle_ = nullptr;
  bool docStarted_ = false;
  bool pageStarted_ = false;
};

SpoolerList listSystem() { return ListPrinter().queryPrinterList(); }

RawJobResult writeSystem(const QString& printer, const QByteArray& bytes) {
  QString error;
  // The temporary printer is destroyed at the end of the condition, so page, document and handle
  // are closed before the result is built.
  if (RawPrinter(printer).printLines({bytes}, error)) return {bytes.size(), {}};
  return {-1, error.isEmpty() ? QStringLiteral("WritePrinter error") : error};
}

#elif defined(TALLORA_HAVE_CUPS)

// libcups, loaded by name with the first printer list or job, so that the program starts
// without it and the libraries it brings (TLS, Kerberos, service discovery); these are cups'
// stable C calls, typed by its header.
struct Cups {
  decltype(&::cupsLastErrorString) lastErrorString = nullptr;
  decltype(&::cupsLastError) lastError = nullptr;
  decltype(&::cupsGetOption) getOption = nullptr;
  decltype(&::cupsGetDests) getDests = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;
  decltype(&::cupsServer) server = nullptr;
  decltype(&::cupsCreateJob) createJob = nullptr;
  decltype(&::cupsStartDocument) startDocument = nullptr;
  decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&::cupsFinishDocument) finishDocument = nullptr;
  decltype(&::cupsCancelJob2) cancelJob = nullptr;
  bool loaded = false;
};

const Cups& cups() {
  // Initialised once, even when two workers get here together. A failed load is remembered as well
  // and not tried again in this run.
  static const Cups c = [] {
    Cups c;
    // Version 2 asks for libcups.so.2. The library stays loaded when `lib` goes out of scope, as
    // QLibrary does not unload on destruction, so the pointers remain valid.
    QLibrary lib(QStringLiteral("cups"), 2);
    if (!lib.load()) return c;
    bool all = true;
    const auto take = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
      all = all && fn;
    };
    take(c.lastErrorString, "cupsLastErrorString");
    take(c.lastError, "cupsLastError");
    take(c.getOption, "cupsGetOption");
    take(c.getDests, "cupsGetDests");
    take(c.freeDests, "cupsFreeDests");
    take(c.server, "cupsServer");
    take(c.createJob, "cupsCreateJob");
    take(c.startDocument, "cupsStartDocument");
    take(c.writeRequestData, "cupsWriteRequestData");
    take(c.finishDocument, "cupsFinishDocument");
    take(c.cancelJob, "cupsCancelJob2");
    // One missing function is enough to leave `loaded` false, so callers test that flag alone and
    // not each pointer.
    c.loaded = all;
    return c;
  }();
  return c;
}

QString noCups() { return QStringLiteral("the print system's library (libcups.so.2) cannot be loaded"); }

// Only for use once `loaded` has been found true; otherwise the function pointer may be null.
QString cupsError() { return QString::fromUtf8(cups().lastErrorString()); }

QString option(const cups_dest_t& d, const char* name) {
  // An option the queue lacks comes back as null, which fromUtf8 turns into an empty string.
  return QString::fromUtf8(cups().getOption(name, d.num_options, d.options));
}

// Win32's PRINTER_STATUS_PAUSED and PRINTER_STATUS_NOT_AVAILABLE.
constexpr quint32 kStopped = 0x1;
constexpr quint32 kNotAccepting = 0x1000;

WindowsPrinterInfo fromQueue(const cups_dest_t& d) {
  WindowsPrinterInfo p;
  p.pPrinterName = QString::fromUtf8(d.name);
  p.pShareName = p.pPrinterName;
  p.pDriverName = option(d, "printer-make-and-model");
  p.pComment = option(d, "printer-info");
  p.pLocation = option(d, "printer-location");
  p.pPortName = option(d, "device-uri");
  p.pDatatype = QStringLiteral("RAW");
  const QString state = option(d, "printer-state");  // 3 idle, 4 processing, 5 stopped
  // The two bits are independent: a stopped queue that also refuses jobs gets 0x1 | 0x1000 =
  // 0x1001.
  if (state == QLatin1String("5")) p.status |= kStopped;
  if (option(d, "printer-is-accepting-jobs") == QLatin1String("false")) p.status |= kNotAccepting;
  return p;
}

SpoolerList listSystem() {
  const Cups& c = cups();
  if (!c.loaded) return {{}, noCups()};
  SpoolerList out;
  cups_dest_t* dests = nullptr;
  const int count = c.getDests(&dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;  // an instance is a set of options of a queue listed already
    out.printers << fromQueue(dests[i]);
  }
  // Can be freed here because fromQueue() has copied every string it took.
  c.freeDests(count, dests);
  // No printers is a valid answer by itself. It becomes an error only when the last status is
  // above IPP_STATUS_OK_CONFLICTING, the upper limit of the success codes used here.
  if (count == 0 && c.lastError() > IPP_STATUS_OK_CONFLICTING) {
    out.error = QStringLiteral("the print server (") + QString::fromUtf8(c.server()) +
                QStringLiteral(") did not list its printers: ") + cupsError();
  }
  return out;
}

RawJobResult writeSystem(const QString& printer, const QByteArray& bytes) {
  const Cups& c = cups();
  if (!c.loaded) return {-1, noCups()};
  const QByteArray name = printer.toUtf8();
  // Job number 0 means that none was created, so there is nothing to cancel. From here on, every
  // failure cancels the job so that it does not linger in the queue.
  const int job = c.createJob(CUPS_HTTP_DEFAULT, name.constData(), name.constData(), 0, nullptr);
  if (job == 0) return {-1, cupsError()};
  if (c.startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, name.constData(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    // Copied before the cancel, which is a request too and would replace the last error.
    const QString error = cupsError();
    c.cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return {-1, error};
  }
  if (c.writeRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
    const QString error = cupsError();
    // Ends the document request still open on this connection before the cancel is sent over it.
    c.finishDocument(CUPS_HTTP_DEFAULT, name.constData());
    c.cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return {-1, error};
  }
  if (c.finishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
    const QString error = cupsError();
    c.cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return {-1, error};
  }
  return {bytes.size(), {}};
}

#else

SpoolerList listSystem() { return {{}, QStringLiteral("no print spooler on this system")}; }
RawJobResult writeSystem(const QString&, const QByteArray&) {
  return {-1, QStringLiteral("no print spooler on this system")};
}

#endif

class SystemSpooler : public Spooler {
 public:
  void listPrinters(std::function<void(SpoolerList)> done) override {
    onWorker<SpoolerList>([] { return listSystem(); }, std::move(done));
  }
  void writeRaw(const QString& printer, const QByteArray& bytes, std::function<void(RawJobResult)> done) override {
    // Captures copies of the name and the bytes, since the worker may run after writeRaw() has
    // returned.
    onWorker<RawJobResult>([printer, bytes] { return writeSystem(printer, bytes); }, std::move(done));
  }
};

class NoSpooler : public Spooler {
 public:
  // Unlike SystemSpooler, this calls `done` before returning, so callers must cope with an answer
  // that arrives during the call.
  void listPrinters(std::function<void(SpoolerList)> done) override { done({}); }
  void writeRaw(const QString&, const QByteArray&, std::function<void(RawJobResult)> done) override {
    done({-1, QStringLiteral("no printer")});
  }
};

Spooler*& installedSpooler() {
  static Spooler* s = nullptr;
  return s;
}

}  // namespace

Spooler& Spooler::instance() {
  static NoSpooler none;
  return installedSpooler() ? *installedSpooler() : none;
}

std::unique_ptr<Spooler> Spooler::makeSystem() { return std::make_unique<SystemSpooler>(); }

// Nothing guards the pointer with a lock, and the spooler is not owned: it has to stay alive while
// it is installed.
void Spooler::setInstance(Spooler* spooler) { installedSpooler() = spooler; }

}  // namespace tallora
