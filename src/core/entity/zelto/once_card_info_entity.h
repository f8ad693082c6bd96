#pragma once

// One service held on a once card (counts in tenths of a time, prices in whole fen on the
// wire), and the
// texts of an items text: the JSON list of such items that members, grades, recharge
// activities and bill lines carry.

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ServiceCountEntity;

struct OnceCardInfoEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(OnceCardInfoEntity)
  std::optional<qint64> serviceId;
  std::optional<qint64> num;  // tenths of a time
  OptionalText shopName;
  OptionalText serviceName;
  qint64 vDuration = 0;       // days of validity of a given or sold item
  qint64 vTime = 0;           // expiry of a held item; 0 means none
  std::optional<Money> newPrice;  // per time

  // A copy of the item, with another count when one is given.
  static OnceCardInfoEntity withOnceCardItem(const OnceCardInfoEntity& item,
                                             std::optional<qint64> newNum = std::nullopt);
  // An item from a service-count row, at the row's price.
  static OnceCardInfoEntity withServiceCount(const ServiceCountEntity& row);

  // The service's current name from the session, written into `serviceName`.
  QString findServiceName();
  // The same name without writing it back (for texts, which never change what they show).
  QString currentServiceName() const;
  // Whether the item can be used now: times left, and no expiry or a later one.
  bool isUsable(qint64 nowMs) const;

  // The price of the item's count, to the nearest fen; findAllPrice is the same in whole yuan.
  Money totalPrice() const;
  QString findAllPrice() const;
  QString findViewDesc(bool showPrice) const;
  QString getItem() const override;

  // The items of an items text; an empty list for a missing, empty or broken text.
  static QList<OnceCardInfoEntity> findOnceInfos(const std::optional<QString>& infos);
  // The balance text: "足疗2.5次，推拿1次(剩余31天)", "无" when nothing counts.
  static QString getOnceInfoDesc(const std::optional<QString>& infos, bool isRechargeActivity = false);
  // One line per item with its unit price and days left.
  static QString getOnceInfoWithDetailDesc(const std::optional<QString>& infos);
};

}  // namespace tallora
