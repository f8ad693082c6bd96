#pragma once

// The records of the store's administration pages and logs: the branch stores, the
// operation log, the finance records and the mass SMS records.

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"
#include "core/utils/money.h"

namespace tallora {

struct Store;

// A store as the branch-store management lists it. Its keys are those of `Store`, with
// `pricePolicy` and `attendanceEnabled` as texts and `extraInfo` added.
struct StoreEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreEntity)
  // item, description and id are the base's fields.
  std::optional<qint64> cloudId;
  std::optional<bool> top;
  std::optional<qint64> ownerId;
  OptionalText shopName;
  OptionalText tel;
  OptionalText tel2;
  OptionalText location;
  OptionalText address;
  OptionalText mpAddress;
  OptionalText remark;
  std::optional<qint64> cdate;
  std::optional<qint64> vdate;
  std::optional<qint64> fdate;
  std::optional<qint64> sdate;
  std::optional<qint64> applicantCount;
  std::optional<qint64> leftDays;
  std::optional<qint64> chargeMonths;
  OptionalText pricePolicy;
  std::optional<qint64> aliasId;
  OptionalText attendanceEnabled;
  std::optional<JsonMap> extraInfo;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<Money> price;
  std::optional<qint64> workStart;
  std::optional<qint64> workEnd;
  OptionalText icon;
  std::optional<QList<Json>> images;
  std::optional<bool> online;
  std::optional<qint64> deliveryRange;
  OptionalText yuyueStart;
  OptionalText yuyueEnd;
  std::optional<qint64> wxhStart;
  std::optional<qint64> wxhEnd;
  OptionalText py;
  OptionalText wxhPayTypes;
  std::optional<qint64> wxhDays;
  std::optional<qint64> chargeWxhMonths;

  QString getItem() const override;
  QString getDescription() const override;
  // The session's form of this store: its JSON read as a `Store` (`extraInfo` dropped,
  // `attendanceEnabled` true for "true" and "1").
  Store toStore() const;
  // Sets `remark`, `cdate` or `description`; false (nothing changed) for another key or type.
  bool setByName(const QString& key, const Json& value);
};

// One entry of the store's operation log ("店内操作日志").
struct StoreActionLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreActionLogEntity)
  std::optional<qint64> opId;
  OptionalText opName;
  std::optional<StoreAction> action;
  OptionalText info;
  std::optional<qint64> cdate;
  std::optional<qint64> type;  // 0 created, 1 changed, 2 deleted
  // id, item and description are the base's fields.
  std::optional<qint64> storeId;

  QString getItem() const override;
  QString getDescription() const override;
  // Sets `cdate`, `type` or `description`.
  bool setByName(const QString& key, const Json& value);
};

// One entry of the store's finance records ("店铺财务记录").
struct OperationLog : BaseItemEntity {
  TALLORA_ITEM_RECORD(OperationLog)
  // id, item and description are the base's fields.
  qint64 storeId = 0;
  qint64 opId = 0;
  QString opName;
  std::optional<AdminAction> action;
  qint64 value = 0;  // months, or messages for CHARGESMS; negative for a cancellation
  Money money;
  QString remark;
  qint64 cdate = 0;

  // "花费12.5元购买100条短信，" and the like; empty when nothing was paid or given.
  QString getContent() const;
  QString getItem() const override;
  QString getDescription() const override;
  // Sets `remark`, `value`, `cdate` or `description`; null is refused for the first three.
  bool setByName(const QString& key, const Json& value);
};

// One mass SMS of the store with its review state ("群发短信记录").
struct SMSExamineLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SMSExamineLogEntity)
  std::optional<qint64> cloudId;
  OptionalText mobile;  // numbers separated by ","
  OptionalText content;
  std::optional<qint64> cdate;
  std::optional<ExamineState> examineStatus;
  std::optional<qint64> opId;
  OptionalText remark;
  OptionalText opName;
  std::optional<qint64> examineTime;
  std::optional<qint64> code;
  OptionalText status;
  OptionalText taskId;
  std::optional<qint64> backSmsCount;
  // id is the base's field.
  std::optional<bool> vs;
  std::optional<qint64> smsCount;

  // `smsCount` when above 0, else the count of numbers in `mobile` (0 without it).
  qint64 getRealSmsCount() const;
  QString getItem() const override;
  QString getDescription() const override;
  // Sets `remark`, `cdate` or `content`.
  bool setByName(const QString& key, const Json& value);
};

}  // namespace tallora
