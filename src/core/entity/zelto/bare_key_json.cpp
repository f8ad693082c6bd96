#include "core/entity/zelto/bare_key_json.h"

#include <QRegularExpression>

namespace tallora {

QString writeBareIntKeys(const Json& value) {
  static const QRegularExpression quoted(QStringLiteral(R"re(([{,])\s*"(\d+)"\s*:)re"));
  return toQString(dumpJson(value)).replace(quoted, QStringLiteral("\\1 \\2:"));
}

std::optional<Json> readBareIntKeys(const QString& text) {
  static const QRegularExpression bare(QStringLiteral(R"re(([{,])\s*(\d+)\s*:)re"));
  const QString quoted = QString(text).replace(bare, QStringLiteral("\\1 \"\\2\":"));
  Json j = parseJsonLenient(quoted.toStdString());
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace tallora
