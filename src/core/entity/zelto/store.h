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
  std::optional<QString> shopName;
  std::optional<QString> tel;
  std::optional<QString> tel2;
  std::optional<QString> location;
  std::optional<QString> address;
  std::optional<QString> mpAddress;
  std::optional<QString> remark;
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
  std::optional<QString> icon;
  std::optional<QList<QString>> images;
  std::optional<bool> online;
  std::optional<qint64> deliveryRange;
  std::optional<QString> yuyueStart;
  std::optional<QString> yuyueEnd;
  std::optional<qint64> wxhStart;
  std::optional<qint64> wxhEnd;
  std::optional<QString> py;
  std::optional<QString> wxhPayTypes;
  std::optional<qint64> wxhDays;
  std::optional<qint64> chargeWxhMonths;
  std::optional<QString> tag;
  std::optional<QString> geoHash;
  bool isChoosed = false;

  QHash<QString, QString> getTableColumns() const override;
  QString getDescription() const override;

  // Sets `remark`, `cdate` or `description` from generic page code; false (and nothing
  // changed) for another key or a value of another type.
  bool setByName(const QString& key, const Json& value);
};

}  // namespace tallora
