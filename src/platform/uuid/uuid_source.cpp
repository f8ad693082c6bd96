#include "platform/uuid/uuid_source.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <QUuid>
#include <uuid/uuid.h>

namespace tallora {
namespace {

Q_LOGGING_CATEGORY(lcUuid, "tallora.platform.uuid")

// libuuid, loaded by name with the first serial, so that the program starts without it; its
// stable C calls, typed by its header.
struct LibUuid {
  decltype(&::uuid_generate_time) generateTime = nullptr;
  decltype(&::uuid_unparse_lower) unparseLower = nullptr;
};

const LibUuid& libuuid() {
  static const LibUuid u = [] {
    LibUuid u;
    QLibrary lib(QStringLiteral("uuid"), 1);
    if (!lib.load()) {
      qCWarning(lcUuid) << "libuuid.so.1 cannot be loaded:" << lib.errorString();
      return u;
    }
    auto generate = reinterpret_cast<decltype(u.generateTime)>(lib.resolve("uuid_generate_time"));
    auto unparse = reinterpret_cast<decltype(u.unparseLower)>(lib.resolve("uuid_unparse_lower"));
    if (generate && unparse) {
      u.generateTime = generate;
      u.unparseLower = unparse;
    }
    return u;
  }();
  return u;
}

class SystemUuidSource : public UuidSource {
 public:
  QString timeBased() override {
    const LibUuid& lib = libuuid();
    // Without the library a random serial still tells one checkout from another.
    if (!lib.generateTime) return QUuid::createUuid().toString(QUuid::WithoutBraces);
    uuid_t id;
    lib.generateTime(id);
    char text[37];
    lib.unparseLower(id, text);
    return QString::fromLatin1(text);
  }
};

UuidSource* installed = nullptr;

}  // namespace

UuidSource& UuidSource::instance() {
  static SystemUuidSource system;
  return installed ? *installed : system;
}

void UuidSource::set(UuidSource* source) { installed = source; }

}  // namespace tallora
