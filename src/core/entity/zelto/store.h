#pragma once

#include <QStringList>

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// One store as the login answer and the session's store lists carry it.
struct Store : BaseItemEntity {
  TALLORA_ITEM_RECORD(Store)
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
  std::optional<PricePolicy> pricePolicy;
  std::optional<qint64> aliasId;
  std::optional<bool> attendanceEnabled;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<Money> price;
  std::optional<qint64> workStart;
  std::optional<qint64> workEnd;
  OptionalText icon;
  std::optional<QList<QString>> images;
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
  OptionalText tag;
  OptionalText geoHash;
  bool isChoosed = false;

  // The phone, then the second one after "、".
  QString telText() const;
  QString getDescription() const override;

  // Sets `remark`, `cdate` or `description` from generic page code; false (and nothing
  // changed) for another key or a value of another type.
  bool setByName(const QString& key, const Json& value);
};

}  // namespace tallora
