#pragma once

// A store keeps one service, card type, payment type and title of a name, and one employee
// of a work number: an edit page asks its session list before it saves, as the server
// refuses a second one ("名称已存在", "工号已存在").

#include <QList>
#include <QString>
#include <optional>

namespace tallora {

// Whether a row of `rows` other than the one of `ownId` (0: a new record) holds `value` in
// `field`, blanks around either ignored. An empty value is never taken.
template <class T, class Text>
bool takenInList(const QList<T>& rows, Text T::*field, const QString& value, qint64 ownId) {
  const QString wanted = value.trimmed();
  if (wanted.isEmpty()) return false;
  for (const T& r : rows)
    if ((ownId == 0 || r.id.value_or(0) != ownId) && (r.*field).value_or(QString()).trimmed() == wanted) return true;
  return false;
}

}  // namespace tallora
