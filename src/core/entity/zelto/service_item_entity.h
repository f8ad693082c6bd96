#pragma once

// A service of the store's catalogue, with its commission under a title's scheme (what a
// title's service list shows).

#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/keyed_map.h"
#include "core/entity/zelto/title_entity.h"

namespace tallora {

struct ServiceItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServiceItemEntity)
  OptionalText name;
  OptionalText pinyin;
  OptionalText py;
  std::optional<double> hours;
  std::optional<qint64> duration;
  std::optional<qint64> flag;          // 0 main item, else sub-item
  std::optional<qint64> turnCount;
  std::optional<qint64> halfTurnCount;
  std::optional<Money> saleDeduct;
  Money wxprice;
  std::optional<qint64> priority;
  std::optional<bool> hideInWechat;
  OptionalText remark;
  OptionalText halfPrice;    // JSON text of HalfPriceInfoEntity
  bool checked = false;
  std::optional<qint64> ddate;
  OptionalText dop;
  std::optional<qint64> type;          // index of the DeductType whose service list shows it

  // The rules a title's service list was opened with; nothing until the first opening.
  static const std::optional<DeductEntity>& currentDeduct();
  static void setCurrentDeduct(std::optional<DeductEntity> rules);

  // The commission of this service per assign type under `currentDeduct`, keyed by the short
  // keys lz, dz, bpz, xz, jz, jbz.
  KeyedMap<Money> perService() const;
  KeyedMap<double> ratioService() const;
  KeyedMap<QString> rationMoneyService() const;

  QString getDescription() const override;
  QString findEmployeeBindDescription() const;
  QString findStoreDescription() const;

  // The `halfPrice` text decoded; nothing when it is empty or unreadable.
  std::optional<HalfPriceInfoEntity> getHalfPriceData() const;
};

// The short key of an assign type ("lz" ... "jbz"), used as map and grid keys.
QString assignShortKey(AssignType type);

}  // namespace tallora
