// The version text of an offered update, which names the package file and the folder it is
// unpacked into: as raw text, and as the "version" of an update record. (The record itself
// is decoded in the answer target, with the envelope that carries it.)

#include <cstdint>
#include <string_view>

#include "core/entity/json.h"
#include "core/utils/version_text.h"

using namespace tallora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  isSafeVersionText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  const Json json = parseJsonLenient(text);
  if (json.is_object())
    if (const auto it = json.find("version"); it != json.end() && it->is_string())
      isSafeVersionText(toQString(it->get<std::string>()));
  return 0;
}
