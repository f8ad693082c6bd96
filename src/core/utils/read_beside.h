#pragma once

// Values read from the texts of a session list's records (JSON kept as text), kept beside
// the list so that a hot path reads each text once instead of on every call. The list stays
// the one truth: whoever changes it changes nothing else, and a record is read again as
// soon as it no longer holds what its value was read from.

#include <QList>
#include <QString>
#include <optional>

namespace tallora {

// Whether a record still holds the very text a value was read from. The kept copy shares its
// characters with the record's text, which can then change only by being replaced: an edit
// detaches it, a reloaded list brings texts of its own (those are read again, once).
inline bool sameText(const std::optional<QString>& kept, const std::optional<QString>& now) {
  if (kept.has_value() != now.has_value()) return false;
  return !kept || (kept->size() == now->size() && kept->constData() == now->constData());
}

// `read` brought in step with `list`, one value per record in list order. Read is made from
// a record (`Read(record)`) and tells whether a record still holds what it was read from
// (`matches(record)`).
template <class Read, class Record>
const QList<Read>& readBeside(const QList<Record>& list, QList<Read>& read) {
  if (read.size() > list.size()) read.remove(list.size(), read.size() - list.size());
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i == read.size()) read.append(Read(list.at(i)));
    else if (!read.at(i).matches(list.at(i))) read[i] = Read(list.at(i));
  }
  return read;
}

}  // namespace tallora
