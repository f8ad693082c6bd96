#pragma once

// The console log of the request helper. Secrets never reach it: values of parameters whose
// name contains "passw", and of the keys `token`, `secret`, `aes` and `identity` (in
// parameters and in answers, also inside a record sent as JSON text), are printed masked, and the session token is scrubbed from every line. Option
// records whose `key` names a secret option (the debt reminder phrase) have their `value`
// masked, also inside a parameter that carries a list of them as JSON text.

#include <QLoggingCategory>
#include <QString>

#include "core/entity/json.h"

namespace tallora {

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace NetLog {

inline const QString kMask = QStringLiteral("******");

// Whether a key's value is a secret.
bool isSecretKey(std::string_view key);
// Whether an option record under this key holds a secret in its `value`.
bool isSecretOption(std::string_view optionKey);
// A copy with every secret value, at any depth, replaced by the mask.
Json masked(const Json& value);
// The text of an answer with its secrets masked (text that is no JSON is masked by key
// patterns).
QString maskedAnswer(const QString& text);
// Removes the session token from a line.
QString scrub(const QString& line);

void logRequest(const QString& url, const Json& params);
void logAnswer(const QString& text);
void logLine(const QString& line);

// The log line of one answer, in two steps: what only the UI thread may read (whether the
// log is on, the session token) is taken first; the masking and writing, which cost as
// much as the answer is long, may then run on a worker thread. Nothing is masked when the
// log is off.
class AnswerLog {
 public:
  static AnswerLog capture();
  void write(const QByteArray& utf8) const;
  void write(const QString& text) const;

 private:
  bool on_ = false;
  QString token_;
};

}  // namespace NetLog

}  // namespace tallora
