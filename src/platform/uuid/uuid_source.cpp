#include "platform/uuid/uuid_source.h"

#include <uuid/uuid.h>

namespace tallora {
namespace {

class SystemUuidSource : public UuidSource {
 public:
  QString timeBased() override {
    uuid_t id;
    uuid_generate_time(id);
    char text[37];
    uuid_unparse_lower(id, text);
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
