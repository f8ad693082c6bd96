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

// What an envelope says whatever its record type: code, message, change bits, paging,
// update. Read and judged by code compiled once; only the records need the type.
struct EnvelopeHead {
  std::optional<qint64> code;
  QString result;
  std::optional<qint64> cn;
  std::optional<NotifyInfoMap> notifyInfo;
  std::optional<Pagination> page;
  std::optional<UpdateInfo> update;
  std::optional<qint64> logId;

  bool isSuccess() const { return code && *code == 200; }

  // Fills these members from a decoded map; throws on a malformed envelope.
  void readHead(const Json& json);
  // Makes this the head of the 1001 envelope.
  void setParseError();
};

template <class T>
struct BaseEntity : EnvelopeHead {
  std::optional<T> object;
  std::optional<QList<T>> items;

  // A success with no object and an items list that is present but empty.
  bool isEmptyAnswer() const { return isSuccess() && !object && items && items->isEmpty(); }

  static BaseEntity failure(int c, const QString& message) {
    BaseEntity e;
    e.code = c;
    e.result = message;
    return e;
  }
  static BaseEntity parseError() {
    BaseEntity e;
    e.setParseError();
    return e;
  }

  // Converts one JSON value to T.
  static std::optional<T> generateOBJ(JsonView v) {
    if (v.kind() == JsonView::Kind::null) return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
      return json_detail::textForm(v);
    } else if constexpr (std::is_same_v<T, Json>) {
      return v.toJson();
    } else {
      return fromJsonAsT<T>(v);
    }
  }

  // Appends the record of one element of the items list, made in the list's own slot (as
  // itemOf makes it); throws when it gives no value, leaving the list as it was.
  static void appendItem(QList<T>& list, JsonView el) {
    if constexpr (json_detail::FilledInPlace<T>) {
      if (el.isObject()) {
        T& slot = list.emplace_back();
        try {
          T::fromViewInto(slot, el);
        } catch (const std::exception& e) {
          list.removeLast();
          json_detail::logFailure(T::kTypeName, nullptr, e.what());
          throw JsonTypeError("item gives no value");
        } catch (...) {
          list.removeLast();
          throw;
        }
        return;
      }
    }
    list.push_back(itemOf(el));
  }

  // Converts one element of the items list; throws when it gives no value.
  static T itemOf(JsonView el) {
    if constexpr (json_detail::Record<T> && requires { T::fromView(el); }) {
      // A map becomes its record in place (as generateOBJ would make it, without the copies
      // of a record through an optional).
      if (el.isObject()) {
        try {
          return T::fromView(el);
        } catch (const std::exception& e) {
          json_detail::logFailure(T::kTypeName, nullptr, e.what());
          throw JsonTypeError("item gives no value");
        }
      }
    }
    auto v = generateOBJ(el);
    if (!v) throw JsonTypeError("item gives no value");
    return std::move(*v);
  }

  // Fills the envelope from a decoded map; throws on a malformed envelope. Hands nothing on
  // (see handOverChanges).
  static BaseEntity fromJson(const Json& json) {
    BaseEntity e;
    e.readHead(json);
    if (auto o = json.find("object"); o != json.end()) e.object = generateOBJ(*o);
    if (auto it = json.find("items"); it != json.end()) {
      if (!it->is_array()) throw JsonTypeError("items is not a list");
      QList<T> list;
      list.reserve(static_cast<qsizetype>(it->size()));
      for (const auto& el : *it) appendItem(list, el);
      e.items = std::move(list);
    }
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
// request helper for each answer it decoded, on the UI thread; a page that builds an
// envelope itself hands nothing on.
void handOverChanges(const EnvelopeHead& envelope);

}  // namespace tallora
