#include "lib/api/consume_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// Marks the record deleted and keeps the reason given with it.
Json deleteWithReason(Call& c, const QString& module) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录"));
  if (!id) return id.failure();
  const auto reason = needText(c.form(), QStringLiteral("remark"), QStringLiteral("删除原因"));
  if (!reason) return reason.failure();
  const auto row = ownRecord(c, module, *id);
  if (!row) return row.failure();
  Json record = row->json;
  record["reason"] = toStd(*reason);
  record["ddate"] = c.ctx.nowMs();
  record["dop"] = toStd(operatorName(c));
  record["vs"] = "INVALID";
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(module, row->id, record); });
  return changed(c, okEnvelope(QStringLiteral("删除成功")));
}

}  // namespace

void registerConsumeApi(StoreRoutes& routes) {
  // Deleting a bill or its goods sale needs the right to change consumption records.
  routes.add(QStringLiteral("consume/delete"), [](Call& c) { return deleteWithReason(c, QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(QStringLiteral("expense/deletesell"),
             [](Call& c) { return deleteWithReason(c, QStringLiteral("expense")); }, {.right = AllAuth::udcr});
}

}  // namespace tallora::standin
