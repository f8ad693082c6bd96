#pragma once

#include <any>

#include "core/entity/base_item_entity.h"

namespace tallora {

// The selectable row of every selection dialog.
struct ObjectItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ObjectItemEntity)

  ObjectItemEntity(std::optional<qint64> id_, std::optional<QString> item_,
                   std::optional<QString> description_ = std::nullopt) {
    id = id_;
    item = std::move(item_);
    description = std::move(description_);
  }

  std::optional<qint64> index;
  // Whatever the page attached to the row: the source record, a QList<ObjectItemEntity> of
  // children, a bool selection state, or a Json value taken from JSON unchanged.
  std::any entity;
  std::optional<bool> show;


  // Whether the row matches a search text: the caption, its pinyin initials or its full
  // toneless pinyin contain the query (case-sensitive; an empty query matches every row).
  bool isPair(const QString& query) const;

  template <class T>
  const T* entityAs() const {
    return std::any_cast<T>(&entity);
  }
  const QList<ObjectItemEntity>* children() const { return entityAs<QList<ObjectItemEntity>>(); }
  // The selection state carried in `entity` (false when it holds none).
  bool selected() const;
};

}  // namespace tallora
