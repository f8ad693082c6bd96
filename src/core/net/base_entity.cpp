#include "core/net/base_entity.h"

namespace tallora {

namespace {
EnvelopeHooks::ChangeHandler& handler() {
  static EnvelopeHooks::ChangeHandler h;
  return h;
}
}  // namespace

void EnvelopeHooks::setChangeHandler(ChangeHandler h) { handler() = std::move(h); }

void EnvelopeHooks::notifyChange(qint64 cn, const std::optional<NotifyInfoMap>& info) {
  if (handler()) handler()(cn, info);
}

Json parseData(std::string_view text) {
  Json j = parseJsonLenient(text);
  if (j.is_discarded() || !j.is_object()) throw JsonTypeError("answer is not a JSON object");
  return j;
}

namespace envelope_detail {

std::optional<qint64> strictInt(const Json& j, const char* key, bool nullAllowed) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_null()) {
    if (nullAllowed) return std::nullopt;
    throw JsonTypeError(std::string(key) + " is null");
  }
  if (it->is_number_integer()) {
    if (it->is_number_unsigned() &&
        it->get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
      throw JsonTypeError(std::string(key) + " out of range");
    return it->get<qint64>();
  }
  throw JsonTypeError(std::string(key) + " is not an integer");
}

std::optional<NotifyInfoMap> readNotifyInfo(const Json& j) {
  auto it = j.find("notifyInfo");
  if (it == j.end() || !it->is_object()) return std::nullopt;
  NotifyInfoMap m;
  for (auto e = it->begin(); e != it->end(); ++e) {
    bool ok = false;
    const qint64 k = QString::fromStdString(e.key()).toLongLong(&ok, 10);
    if (!ok) continue;
    m.insert(k, e.value().is_null() ? QStringLiteral("null") : json_detail::textForm(e.value()));
  }
  return m;
}

}  // namespace envelope_detail

}  // namespace tallora
