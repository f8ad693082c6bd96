#pragma once

// A person's application to join a store as an employee, and the store chosen for it.

#include "core/entity/base_item_entity.h"
#include "core/enums/gender.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ApplicationEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ApplicationEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `description`, `name`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> cloudId;
  std::optional<qint64> storeId;
  OptionalText name;
  OptionalText tel;
  OptionalText identity;
  std::optional<Gender> gender;
  OptionalText location;
  OptionalText address;
  OptionalText remark;  // the verification message
  std::optional<qint64> cdate;
  std::optional<ApplicationState> state;
  OptionalText bindEname;

  QString getItem() const override;
  QString getDescription() const override;
};

// The store a person wants to join; passed between the join pages, never sent as JSON.
struct ApplicationJoinBindData {
  OptionalText storeName;
  std::optional<qint64> storeId;
};

}  // namespace tallora
