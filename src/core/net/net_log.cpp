/*
 * Masks secrets in request parameters and answers, then writes them to the debug log. Parameters
 * are masked by key name and then by endpoint, and the finished line has the session token
 * removed. An answer is parsed and masked as JSON, or by key patterns when it does not parse,
 * before the same token removal. AnswerLog reads the log switch and the token once in capture(),
 * so that write() touches no shared session state.
 */
#include "core/net/net_log.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/utils/sp_util_helper.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcNet, "tallora.core.net")

namespace NetLog {

namespace {

// The casts to unsigned char are needed because std::tolower is undefined for the negative values
// a plain char can hold.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Compared with the `key` of an option record, not with a JSON key. The exact test, the text
// search and masked() all read this list, so a new secret option is added here only.
constexpr std::string_view kSecretOptions[] = {"debt_command_value"};

bool containsSecretOption(const QString& text) {
  for (std::string_view k : kSecretOptions)
    if (text.contains(QLatin1String(k.data(), static_cast<qsizetype>(k.size())))) return true;
  return false;
}

// A quick filter for maskedAnswer(), wider than isSecretKey() because it finds the names anywhere
// in the text. A false hit only costs a parse, but a name that isSecretKey() knows and this filter
// lacks would let an answer through unmasked.
bool containsSecretName(const QString& text) {
  return containsSecretOption(text) || text.contains(QLatin1String("passw"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("token"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("secret"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("aes"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("identity"), Qt::CaseInsensitive);
}

}  // namespace

// "passw" matches anywhere in the key, so "oldPassword" is secret; the other names must match
// whole, so "tokenType" is not. Case never matters.
bool isSecretKey(std::string_view key) {
  std::string lower(key);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // An identity-card number is personal data: never in a log line.
  return lower.find("passw") != std::string::npos || iequals(key, "token") ||
         iequals(key, "secret") || iequals(key, "aes") || iequals(key, "identity");
}

bool isSecretOption(std::string_view optionKey) {
  for (std::string_view k : kSecretOptions)
    if (optionKey == k) return true;
  return false;
}

// Works on a copy by recursion, so the Json that is sent stays as it was. A null under a secret
// key stays null, which keeps a missing value visible in the log.
Json masked(const Json& value) {
  if (value.is_object()) {
    // Looked up before the loop because `value` may be visited before or after `key`. With "key"
    // set to "debt_command_value", the sibling "value" becomes the mask.
    const auto key = value.find("key");
    const bool secretOption = key != value.end() && key->is_string() && isSecretOption(key->get<std::string>());
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if ((isSecretKey(it.key()) || (secretOption && it.key() == "value")) && !it.value().is_null())
        out[it.key()] = kMask.toStdString();
      else
        out[it.key()] = masked(it.value());
    }
    return out;
  }
  if (value.is_string()) {
    // A list of option records sent as JSON text (the option saves' `option` field).
    const std::string& text = value.get_ref<const std::string&>();
    // A plain substring search decides whether the string is worth parsing; other strings are
    // returned unchanged.
    bool mentions = false;
    for (std::string_view k : kSecretOptions) mentions = mentions || text.find(k) != std::string::npos;
    // A record sent as JSON text (a join application's `applicant`).
    mentions = mentions || text.find("\"identity\"") != std::string::npos;
    if (!mentions) return value;
    const Json inner = parseJsonLenient(text);
    // Text that mentions a secret but does not parse is masked whole, since nothing tells where
    // the secret stands in it. Parsed text goes through masked() again and is written back as a
    // string.
    return inner.is_discarded() ? Json(kMask.toStdString()) : Json(dumpJson(masked(inner)));
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& el : value) out.push_back(masked(el));
    return out;
  }
  return value;
}

QString maskedAnswer(const QString& text) {
  if (!containsSecretName(text)) return text;
  const Json j = parseJsonLenient(text.toStdString());
  if (!j.is_discarded()) return toQString(dumpJson(masked(j)));
  // Group 1 keeps the key and colon; group 2 is the value. The quoted form is tried first so that
  // a comma inside a string does not end it, and the bare form takes numbers and a string cut off
  // before its closing quote. A truncated {"token":"abc becomes {"token":"******".
  static const QRegularExpression re(
      QStringLiteral("(\"(?:[^\"]*passw[^\"]*|token|secret|aes|identity)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = text;
  out.replace(re, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
  return out;
}

namespace {

QString scrubToken(const QString& line, const QString& token) {
  // Replacing an empty string would insert the mask between all characters of the line.
  if (token.isEmpty()) return line;
  QString out = line;
  out.replace(token, kMask);
  // The token can also stand percent-encoded in a URL, where the plain search would miss it.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
  if (encoded != token) out.replace(encoded, kMask);
  return out;
}

}  // namespace

QString scrub(const QString& line) { return scrubToken(line, SpUtilHelper::token()); }

// qCDebug evaluates what is streamed only when the category is on, so scrubbing costs nothing
// while the log is off.
void logLine(const QString& line) { qCDebug(lcNet).noquote() << scrub(line); }

namespace {

// Fields that are secrets only at one endpoint: the SMS codes that create an accountant's
// login, set a forgotten password again or move the account's phones prove the owner.
struct EndpointSecret {
  Endpoint endpoint;
  const char* field;
};
// One row for each field; an endpoint with two codes has two rows.
constexpr EndpointSecret kEndpointSecrets[] = {
    {endpoints::kEmployeeAddaccounting, "code"}, {endpoints::account::kAuthReset, "code"},
    {endpoints::account::kAuthSetemergency, "code1"},     {endpoints::account::kAuthSetemergency, "code2"},
    {endpoints::account::kAuthChangePhone, "code1"},      {endpoints::account::kAuthChangePhone, "code2"},
};

// Compares the path alone, by its ending, so the host and query play no part. The loop runs
// through all rows because one endpoint can have several.
Json maskedFor(const QString& url, const Json& params) {
  Json out = masked(params);
  if (!out.is_object()) return out;
  const QString path = QUrl(url).path();
  for (const EndpointSecret& s : kEndpointSecrets)
    if (path.endsWith(s.endpoint.url()) && out.contains(s.field) && !out[s.field].is_null())
      out[s.field] = kMask.toStdString();
  return out;
}

}  // namespace

void logRequest(const QString& url, const Json& params) {
  const QString p = params.is_null() ? QStringLiteral("null") : toQString(dumpJson(maskedFor(url, params)));
  logLine(QStringLiteral("url:") + url + QStringLiteral(", params:") + p);
}

void logAnswer(const QString& text) { AnswerLog::capture().write(text); }

// The token is read only when the log is on; otherwise it stays empty and write() returns at once.
AnswerLog AnswerLog::capture() {
  AnswerLog log;
  log.on_ = lcNet().isDebugEnabled();
  if (log.on_) log.token_ = SpUtilHelper::token();
  return log;
}

// Tests the switch before decoding, so a long answer is not converted for a log that is off.
void AnswerLog::write(const QByteArray& utf8) const {
  if (on_) write(QString::fromUtf8(utf8));
}

void AnswerLog::write(const QString& text) const {
  if (!on_) return;
  qCDebug(lcNet).noquote() << scrubToken(maskedAnswer(text), token_);
}

}  // namespace NetLog

}  // namespace tallora
