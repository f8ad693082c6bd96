#pragma once

// The answers of both stand-in servers: {code, result, cn, object, notifyInfo, items, page}.

#include <QString>

#include "core/entity/json.h"

namespace tallora::standin {

namespace code {
constexpr int kOk = 200;
constexpr int kBadRequest = 4000;    // the form, a JSON field, the criteria or the order is malformed
constexpr int kMissingField = 4001;  // a required field is absent
constexpr int kForbidden = 4003;     // the session may not act on that store or record
constexpr int kUnknownOperation = 4004;
constexpr int kLoginFailed = 4100;   // wrong login or password
constexpr int kServerError = 5000;
constexpr int kNotLoggedIn = 9000;   // no valid session token: the client logs off
constexpr int kEmpty = 9004;         // a query found no records
}  // namespace code

Json envelope(int code, const QString& result);
inline Json okEnvelope(const QString& result = QString()) { return envelope(code::kOk, result); }
Json emptyEnvelope();
Json notLoggedInEnvelope();

}  // namespace tallora::standin
