/*
 * Looks up, by type name, the constructor and encoder that add() stored, and lists the names in
 * the order they were first added.
 */
#include "core/entity/record_codec.h"

#include <QStringList>

namespace tallora {

bool JsonConvertClassCollection::containsKey(const QString& name) const {
  return map_.contains(name);
}

JsonConvertClassCollection::Constructor JsonConvertClassCollection::operator[](
    const QString& name) const {
  // An unknown name gives an empty std::function, which throws std::bad_function_call when called.
  return map_.value(name).make;
}

JsonConvertClassCollection::Encoder JsonConvertClassCollection::encoder(const QString& name) const {
  return map_.value(name).encode;
}

QStringList JsonConvertClassCollection::names() const { return order_; }

void JsonConvertClassCollection::add(const char* name, Constructor ctor, Encoder encode) {
  const QString n = QString::fromLatin1(name);
  // Tested before the insert, so a repeated name keeps its place but takes the later functions.
  if (!map_.contains(n)) order_.push_back(n);
  map_.insert(n, Entry{std::move(ctor), std::move(encode)});
}

}  // namespace tallora
