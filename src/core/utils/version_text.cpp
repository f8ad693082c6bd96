/*
 * Tests for one to four dot-separated groups of one to nine digits: "1.2.10" matches, "1..2" does
 * not.
 */
#include "core/utils/version_text.h"

#include <QRegularExpression>

namespace tallora {

bool isSafeVersionText(const QString& version) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
  return re.match(version).hasMatch();
}

}  // namespace tallora
