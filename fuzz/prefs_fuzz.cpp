// The preferences file reader: the input is the file found at start.

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QTemporaryDir>
#include <cstdint>

#include "platform/prefs/preference_store.h"

using namespace tallora;

// Every damaged input is told in the log; millions of lines would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shared_preferences.json"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  {
    JsonFilePreferenceStore store(path, {QStringLiteral("token")});
    store.setNoticeHandler([](const QString&) {});
    for (const QString& key : store.keys()) {
      store.findString(key);
      store.findInt(key);
      store.findDouble(key);
      store.findBool(key);
    }
    store.putString(QStringLiteral("login"), QStringLiteral("13900000000"));
  }
  // A damaged file is moved aside: start the next input from an empty folder.
  QDir(dir.path()).removeRecursively();
  QDir().mkpath(dir.path());
  return 0;
}
