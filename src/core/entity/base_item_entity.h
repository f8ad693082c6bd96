#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "core/entity/record_codec.h"

namespace tallora {

// Base of every record that can be a row of a list or of the data grid.
struct BaseItemEntity {
  TALLORA_BASE_RECORD(BaseItemEntity)

  OptionalText item;
  OptionalText description;
  std::optional<qint64> id;
  OptionalText item_tag;

  // Grid cells keyed by the column keys of the grid's columns.
  virtual QHash<QString, QString> getTableColumns() const { return {}; }
  virtual QString getItem() const { return item.value_or(QString()); }
  virtual QString getDescription() const { return description.value_or(QString()); }
  QString getItemTag() const { return item_tag.value_or(QString()); }
  // Row colours for the grid, as 0xAARRGGBB; none from the base.
  virtual std::optional<quint32> bgColor() const { return std::nullopt; }
  virtual std::optional<quint32> txColor() const { return std::nullopt; }

  // A time of day in seconds (past 24 h means the next day) as "8时30分" / "次日2时30分".
  static QString getTime(qint64 seconds);

  virtual std::unique_ptr<BaseItemEntity> clone() const {
    return std::make_unique<BaseItemEntity>(*this);
  }
  // The record's own JSON, whatever its type.
  virtual Json encodeJson() const { return toJson(); }
  virtual const char* recordTypeName() const { return kTypeName; }
};

}  // namespace tallora

// Declares the codec plumbing and the polymorphic overrides of a list record.
#define TALLORA_ITEM_RECORD(Type)                                                     \
  TALLORA_RECORD(Type)                                                                \
  std::unique_ptr<::tallora::BaseItemEntity> clone() const override {                 \
    return std::make_unique<Type>(*this);                                             \
  }                                                                                   \
  ::tallora::Json encodeJson() const override { return toJson(); }                    \
  const char* recordTypeName() const override { return kTypeName; }
