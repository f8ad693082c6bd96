#pragma once

// The reprints of the data-search pages that linked mode also reaches without a page: a
// consumption, a recharge and a member transfer, fetched by id and printed at once. Each is
// a static of the page that reprints its rows.

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/secure_log_entity.h"

namespace tallora {

class ConsumeRecordPageState {
 public:
  // Reprints one bill with the receipt kind its payment calls for. A quick checkout's
  // amounts are its own (nothing is zeroed for a once-card) and it has no once-card text.
  static QCoro::Task<> beginPrint(ConsumeEntity bill, bool quickCheckout = false);
  // Posts "api/consume/query.do" {"id"} without showing errors; the bill goes to `callback`,
  // or is reprinted without one. No bill: nothing.
  static QCoro::Task<> requestDataById(qint64 id, std::function<void(const ConsumeEntity&)> callback = {});
  // The receipt data of a reprint and its kind ("consume", "customerConsume", "points").
  static std::pair<QString, Json> printData(const ConsumeEntity& bill, QString* onceCardDesc,
                                            bool quickCheckout = false);
};

class CustomerRechargePageState {
 public:
  // `printAll`: one receipt of a "打印全部" run.
  static QCoro::Task<> beginPrint(SecureLogEntity record, bool printAll = false);
  // Posts "api/query/query.do" {"id"}; the record goes to `callback`, or is reprinted.
  static QCoro::Task<> requestDateById(qint64 id, std::function<void(const SecureLogEntity&)> callback = {});
};

class TranslateMoneyPageState {
 public:
  // One transfer receipt as the server composed it, under the store's name.
  static QCoro::Task<> printRecord(SecureLogEntity record);
  // The received half (inId) and the given half (outId) of a transfer, each fetched when its
  // id is above 0, printed as two receipts separated by a cut, in one job.
  static QCoro::Task<> beginQueryAndPrint(qint64 inId, qint64 outId);
};

// Lets linked mode reach these reprints.
void installLinkedModeServices();

}  // namespace tallora
