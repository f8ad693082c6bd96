#pragma once

// The response envelope of both servers. Decoding one is pure: it reads no session and
// calls no hook, so the request helper may decode a long answer on a worker thread.

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "core/entity/json_convert.h"
#include "core/entity/pagination.h"
#include "core/entity/update_info.h"
#include "core/net/net_error.h"

namespace tallora {

using NotifyInfoMap = QMap<qint64, QString>;

// Where the change bits of every answer go: the request helper hands them over once per
// envelope it decoded, on the UI thread, before the caller's own code sees the answer.
// The change notifications install themselves here.
class EnvelopeHooks {
 public:
  using ChangeHandler = std::function<void(qint64 cn, const std::optional<NotifyInfoMap>&)>;
  static void setChangeHandler(ChangeHandler h);
  static void notifyChange(qint64 cn, const std::optional<NotifyInfoMap>& info);
};

// Decodes JSON text into a map; anything but a JSON object throws JsonTypeError.
Json parseData(std::string_view text);

namespace envelope_detail {
// Throws JsonTypeError when the member is present with a value that is not an integer.
std::optional<qint64> strictInt(const Json& j, const char* key, bool nullAllowed);
std::optional<NotifyInfoMap> readNotifyInfo(const Json& j);
}  // namespace envelope_detail

template <class T>
struct BaseEntity {
  std::optional<qint64> code;
  QString result;
  std::optional<qint64> cn;
  std::optional<T> object;
  std::optional<NotifyInfoMap> notifyInfo;
  std::optional<QList<T>> items;
  std::optional<Pagination> page;
  std::optional<UpdateInfo> update;
  std::optional<qint64> logId;

  bool isSuccess() const { return code && *code == 200; }
  // A success with no object and an items list that is present but empty.
  bool isEmptyAnswer() const { return isSuccess() && !object && items && items->isEmpty(); }

  static BaseEntity failure(int c, const QString& message) {
    BaseEntity e;
    e.code = c;
    e.result = message;
    return e;
  }
  static BaseEntity parseError() {
    const NetError n = ExceptionHandle::error(ExceptionHandle::kParse);
    return failure(n.code, n.message);
  }

  // Converts one JSON value to T.
  static std::optional<T> generateOBJ(const Json& v) {
    if (v.is_null()) return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
      return json_detail::textForm(v);
    } else if constexpr (std::is_same_v<T, Json>) {
      return v;
    } else {
      return fromJsonAsT<T>(v);
    }
  }

  // Fills the envelope from a decoded map; throws on a malformed envelope. Hands nothing on
  // (see handOverChanges).
  static BaseEntity fromJson(const Json& json) {
    using namespace envelope_detail;
    if (!json.is_object()) throw JsonTypeError("envelope is not a map");
    BaseEntity e;
    e.code = strictInt(json, "code", true);
    auto r = json.find("result");
    if (r == json.end() || r->is_null()) throw JsonTypeError("envelope without result");
    if (!r->is_string()) throw JsonTypeError("envelope result is not text");
    e.result = toQString(r->template get_ref<const std::string&>());
    e.cn = strictInt(json, "cn", true);
    if (auto u = json.find("update"); u != json.end()) {
      if (!u->is_object()) throw JsonTypeError("update is not a map");
      e.update = UpdateInfo::fromJson(*u);
    }
    if (auto o = json.find("object"); o != json.end()) e.object = generateOBJ(*o);
    e.notifyInfo = readNotifyInfo(json);
    if (auto it = json.find("items"); it != json.end()) {
      if (!it->is_array()) throw JsonTypeError("items is not a list");
      QList<T> list;
      list.reserve(static_cast<qsizetype>(it->size()));
      for (const auto& el : *it) {
        auto v = generateOBJ(el);
        if (!v) throw JsonTypeError("item gives no value");
        list.push_back(std::move(*v));
      }
      e.items = std::move(list);
    }
    if (auto p = json.find("page"); p != json.end()) {
      if (!p->is_object()) throw JsonTypeError("page is not a map");
      e.page = Pagination::fromJson(*p);
    }
    e.logId = strictInt(json, "logId", false);
    return e;
  }

  // Decodes a parsed answer; any failure gives the 1001 envelope.
  static BaseEntity decode(const Json& json) {
    try {
      return fromJson(json);
    } catch (const std::exception&) {
      return parseError();
    }
  }

  // Decodes an answer text; malformed text gives the 1001 envelope.
  static BaseEntity parse(std::string_view text) {
    try {
      return fromJson(parseData(text));
    } catch (const std::exception&) {
      return parseError();
    }
  }
};

// Hands an answer's change bits (0 when absent) to the change notifications. Called by the
// request helper for each answer it decoded; a page that builds an envelope itself hands
// nothing on.
template <class T>
void handOverChanges(const BaseEntity<T>& envelope) {
  EnvelopeHooks::notifyChange(envelope.cn.value_or(0), envelope.notifyInfo);
}

}  // namespace tallora
