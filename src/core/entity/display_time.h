#pragma once

#include <QString>

namespace tallora {

// The date-time form of the list rows and grid cells.
inline constexpr const char* kDateTimeText = "yyyy-MM-dd HH:mm:ss";

// Local time of an epoch-millisecond value in a Qt date format.
QString epochMsText(qint64 ms, const char* format);

}  // namespace tallora
