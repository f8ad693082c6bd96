#pragma once

// What the store's own data lets a request name: payment types, grades and services that
// exist, once-card items in bounds, and the store's and the chain's options that steer the
// money endpoints.

#include <QString>

#include <functional>
#include <optional>

#include "lib/api/call.h"

namespace tallora::standin {

constexpr qint64 kMaxPoints = 1'000'000'000;
// Once-card counts are tenths of a time: ten thousand times of one service at most.
constexpr qint64 kMaxOnceCardTenths = 100'000;

// The payment a form names: 0 (none), one of the built-in kinds (cash -1, member card -2,
// voucher -3, WeChat -5, 收钱吧 -10, the combined payment -666, debt -999, points -998), or a
// payment type of the store; else 4000 "支付方式不存在".
Result<qint64> knownPayment(const Call& c, qint64 id);
// A card grade of the chain; else 4000 "会员卡类型不存在".
Result<StoredRecord> knownGrade(const Call& c, qint64 id);

// Sets `key` ("price" or "points") of the row of item `pid` at `gradeId` in a price table of
// the chain (internal_module::kServicePrices, kGoodPrices), making the row (price 0.0,
// points 0) when there is none.
void putGradePrice(Call& c, const QString& table, qint64 gradeId, qint64 pid, const char* key, const Json& value);

// Once-card items as a request sends them (a JSON list, or its text): each an object naming a
// service of the store (`serviceId`) and a count `num` from 1 to kMaxOnceCardTenths; 4000
// "<what>格式错误" otherwise. Blank text and null are an empty list.
Result<Json> onceCardItems(const Call& c, const Json& value, const QString& what);

// Whether `storeId` is another store of the caller's chain that the caller works in too: a
// store the copy endpoints may take records from.
bool otherStoreOfChain(const Call& c, qint64 storeId);

// The whole points `amountFen` earns at the yuan per point the operator option `key` holds,
// rounded down and at most kMaxPoints; none when the option is not a positive number.
qint64 pointsAtRate(const Call& c, const char* key, qint64 amountFen);

// The text of a store option, of an operator (chain) option; empty when unset.
QString storeOption(const Call& c, const char* key);
QString operatorOption(const Call& c, const char* key);

// A store's pick from the chain's catalogue (the services it offers, the goods it sells): one
// record of `table` per store holding the picked ids, in the store's order, under `key`.
struct StorePick {
  QString table;
  const char* key;

  std::optional<StoredRecord> row(const Call& c) const;
  // The picked rows of `catalogue` in the store's order; without a pick, the rows the store
  // created.
  QList<Json> rows(const Call& c, const QList<StoredRecord>& catalogue) const;
  // A sent pick: a JSON array of distinct ids each `known`; nothing otherwise.
  static std::optional<Json> sentIds(const Json& sent, const std::function<bool(qint64)>& known);
  // Stores `ids` as the pick (made when the store has none). Call inside a transaction.
  void save(Call& c, const Json& ids) const;
  // A new catalogue item joins the end of the pick of a store that keeps one.
  void append(Call& c, qint64 id) const;
};

}  // namespace tallora::standin
