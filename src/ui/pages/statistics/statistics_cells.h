#pragma once

// The texts the statistics pages show of their records: the business audit's report lines
// and the cells of the reports' grids.

#include <QList>
#include <QString>

#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_business_entity.h"

namespace tallora::stat_cells {

// "现金支付金额100元": the name, "支付" unless it ends so, "金额" and the total.
QString paymentTitle(const AuditPaymentEntity& p);
// The consumption, goods and labelled amounts, each after "，", the first "，" dropped.
QString paymentDetail(const AuditPaymentEntity& p);
// "张收银，总收款100元，总消费0元，总收入3元".
QString cashierLine(const CashierBusinessEntity& c);
// The card type, its recharges, the uses and their value.
QString onceCardTitle(const OnceCardBusinessEntity& o);
// The services used, or "无".
QString onceCardDetail(const OnceCardBusinessEntity& o);
// The business audit's lines in their fixed order (title in `item`, second line in
// `description`, empty when none), lines without figures left out. The new-members line only
// `withNewMembers`.
QList<ObjectItemEntity> businessLines(const AuditBusinessEntity& a, bool withNewMembers);

}  // namespace tallora::stat_cells
