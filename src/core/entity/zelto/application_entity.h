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
  std::optional<QString> name;
  std::optional<QString> tel;
  std::optional<QString> identity;
  std::optional<Gender> gender;
  std::optional<QString> location;
  std::optional<QString> address;
  std::optional<QString> remark;  // the verification message
  std::optional<qint64> cdate;
  std::optional<ApplicationState> state;
  std::optional<QString> bindEname;

  QString getItem() const override;
  QString getDescription() const override;
  QHash<QString, QString> getTableColumns() const override;
};

// The store a person wants to join; passed between the join pages, never sent as JSON.
struct ApplicationJoinBindData {
  std::optional<QString> storeName;
  std::optional<qint64> storeId;
};

}  // namespace tallora
