/*
 * Converts a selection row to and from JSON, matches it against a search text and reads its
 * selection state. The attached value can change type on the way: a bool written out is read back
 * as a Json, so readers must expect both forms.
 */
#include "core/entity/object_item.h"

#include "core/entity/date_entity.h"
#include "platform/pinyin/pinyin.h"

namespace tallora {

namespace {

// The cast matches the exact stored type, so a value of a type not tried here, such as an int,
// becomes null.
Json entityToJson(const std::any& a) {
  if (!a.has_value()) return nullptr;
  if (const auto* j = std::any_cast<Json>(&a)) return *j;
  if (const auto* b = std::any_cast<bool>(&a)) return *b;
  if (const auto* s = std::any_cast<QString>(&a)) return s->toStdString();
  if (const auto* d = std::any_cast<DatePairEntity>(&a)) return d->toJson();
  if (const auto* l = std::any_cast<QList<ObjectItemEntity>>(&a)) return toJsonValue(*l);
  return nullptr;
}

}  // namespace

TALLORA_RECORD_CODEC(ObjectItemEntity,
  c.field("id", &ObjectItemEntity::id)
   .field("index", &ObjectItemEntity::index)
   .field("item", &ObjectItemEntity::item)
   .field("description", &ObjectItemEntity::description)
   .custom("entity",
           [](ObjectItemEntity& r, const Json& v) { if (!v.is_null()) r.entity = v; },
           [](const ObjectItemEntity& r) { return entityToJson(r.entity); })
   .field("show", &ObjectItemEntity::show);
)

bool ObjectItemEntity::isPair(const QString& query) const {
  if (query.isEmpty()) return true;
  // A row without a caption matches only the empty query.
  if (!item) return false;
  if (item->contains(query)) return true;
  const QString shortPy = Pinyin::initials(*item);
  if (!shortPy.isEmpty() && shortPy.contains(query)) return true;
  const QString fullPy = Pinyin::full(*item);
  return !fullPy.isEmpty() && fullPy.contains(query);
}

bool ObjectItemEntity::selected() const {
  if (const auto* b = entityAs<bool>()) return *b;
  // The kind is tested first because get throws on a non-boolean; a Json number 1 thus counts as
  // unselected.
  if (const auto* j = entityAs<Json>()) return j->is_boolean() && j->get<bool>();
  return false;
}

}  // namespace tallora
