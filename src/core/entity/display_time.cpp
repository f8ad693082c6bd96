/*
 * Formats epoch milliseconds as local-time text; 0 gives the 1970 epoch, not a blank.
 */
#include "core/entity/display_time.h"

#include <QDateTime>

namespace tallora {

QString epochMsText(qint64 ms, const char* format) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QString::fromUtf8(format));
}

}  // namespace tallora
