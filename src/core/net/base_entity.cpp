/*
 * Reads the head shared by all answers and passes its change bits to one installed handler. Text
 * goes through parseData, then readHead, which throws at the first malformed member; the header's
 * decode and parse turn that throw into the setParseError head. The handler is process-wide state
 * that decoding never touches.
 */
#include "core/net/base_entity.h"

namespace tallora {

namespace {
// Built on the first call, so a handler can be set even while other statics are being initialised.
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
  // 200 passes, while 200.0 and "200" fall through to the throw below.
  if (it->is_number_integer()) {
    // Without this check a value above 9223372036854775807 would turn negative in the conversion.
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
    // Key "12" becomes 12; "12a" is skipped and the other entries are kept.
    if (!ok) continue;
    m.insert(k, e.value().is_null() ? QStringLiteral("null") : json_detail::textForm(e.value()));
  }
  return m;
}

}  // namespace envelope_detail

// A throw leaves the members read so far filled in, so the caller must drop or reset the head.
void EnvelopeHead::readHead(const Json& json) {
  using namespace envelope_detail;
  if (!json.is_object()) throw JsonTypeError("envelope is not a map");
  code = strictInt(json, "code", true);
  auto r = json.find("result");
  if (r == json.end() || r->is_null()) throw JsonTypeError("envelope without result");
  if (!r->is_string()) throw JsonTypeError("envelope result is not text");
  result = toQString(r->get_ref<const std::string&>());
  cn = strictInt(json, "cn", true);
  // A null update or page throws, whereas a null code or cn counts as absent.
  if (auto u = json.find("update"); u != json.end()) {
    if (!u->is_object()) throw JsonTypeError("update is not a map");
    update = UpdateInfo::fromJson(*u);
  }
  notifyInfo = readNotifyInfo(json);
  if (auto p = json.find("page"); p != json.end()) {
    if (!p->is_object()) throw JsonTypeError("page is not a map");
    page = Pagination::fromJson(*p);
  }
  logId = strictInt(json, "logId", false);
}

void EnvelopeHead::setParseError() {
  *this = EnvelopeHead{};
  // Assigned after the reset, so no cn or notifyInfo from a half-read head survives.
  const NetError n = ExceptionHandle::error(ExceptionHandle::kParse);
  code = n.code;
  result = n.message;
}

void handOverChanges(const EnvelopeHead& envelope) {
  EnvelopeHooks::notifyChange(envelope.cn.value_or(0), envelope.notifyInfo);
}

}  // namespace tallora
