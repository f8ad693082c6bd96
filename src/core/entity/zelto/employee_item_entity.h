#pragma once

// A member of staff as the store server sends it; also the employee, operator, seller or
// referrer nested in lines, logs and pay records.

#include <QList>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"

namespace tallora {

struct EmployeeItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(EmployeeItemEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `type`, `title`, `description`, `name`, `remark`, `cdate`.
  bool setByName(const QString& key, const Json& value);


  std::optional<qint64> cdate;
  std::optional<qint64> storeId;
  std::optional<qint64> circleDate;
  std::optional<qint64> circleId;
  std::optional<qint64> refId;
  std::optional<qint64> cloudId;
  std::optional<RoleEnum> role;
  std::optional<Gender> gender;
  OptionalText name;
  OptionalText identity;
  OptionalText tel;
  OptionalText location;
  OptionalText address;
  OptionalText remark;
  std::optional<bool> leaved;
  OptionalText sn;
  Box<CirlcleOrderEntity> circleOrder;
  Box<TitleEntity> title;
  std::optional<Money> cash;
  std::optional<bool> subscribable;
  OptionalText bindServices;  // JSON list of service ids
  std::optional<qint64> queueState;     // 1 on leave, 2 queue stopped (chain edition)
  OptionalText icon;
  OptionalText note;
  std::optional<bool> online;
  OptionalText tag;
  std::optional<double> serviceCount;
  std::optional<qint64> prize;
  std::optional<double> longitude;
  std::optional<double> latitude;
  std::optional<qint64> scheduleRun;  // 1 on shift, 2 overtime, 3 not on shift
  std::optional<qint64> allowMoreMinute;
  std::optional<qint64> lv;
  std::optional<bool> busy;
  std::optional<qint64> turnCount;
  std::optional<qint64> index;
  std::optional<qint64> ddate;
  OptionalText dop;
  OptionalText login;
  OptionalText circleName;
  OptionalText bindStores;  // JSON list of store ids
  bool checked = false;
  OptionalText type;  // carried as sent; no grid picks its cells by it
  std::optional<bool> joinCircleQueue;
  std::optional<bool> extralLeaved;
  // Row colours set by the chain edition's queue page; never on the wire.
  std::optional<quint32> txColorValue;
  std::optional<quint32> bgColorValue;

  std::optional<quint32> txColor() const override { return txColorValue; }
  std::optional<quint32> bgColor() const override { return bgColorValue; }

  // Chain edition: the pending extra operation ("加班", "停牌"/"复牌"), or "无".
  QString getBvExtraOpe() const;
  // "12号，张三".
  QString getItem() const override;
  // "12号张三", or "不指定" without a name.
  QString getReferItem() const;
  QString getDescription() const override;
  // The role's title, "unkonw" without a role.
  QString getItemTag() const;
  // The name of the employee's rotation in the session's rotations, stored into
  // `circleName`; "未设置" when none matches.
  QString getOrder();
  // The same look-up without the write-back.
  QString findOrderName() const;
  QString getArriveTime() const;
  QString getEmpQueueDesc();
  // The icon asset; fills a missing gender from the session's employee of the same id.
  QString findIcon();

  QList<qint64> findBindServiceIds() const;
  QList<qint64> findBindStoreIds() const;
  QString getBindingShops() const;
  QString bossGetBindingShops() const;
  QString bossBindingShops() const;

  // Live status from the session's queue and open work orders.
  QString getStatus() const;
  QString findStatusWithEmployeeId(bool isDialog = false) const;
  QString getBvStatus() const;
};

}  // namespace tallora
