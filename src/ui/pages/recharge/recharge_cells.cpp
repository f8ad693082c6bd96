#include "ui/pages/recharge/recharge_cells.h"

#include "core/entity/zelto/once_card_info_entity.h"
#include "core/utils/number_ex.h"

namespace tallora::recharge_cells {

namespace {

using A = ChargeActivityEntity;

ListColumn<A> nameColumn() { return column<A>("名称", [](const A& a) -> QString { return a.name.value_or(QString()); }); }
ListColumn<A> chargeColumn() {
  return column<A>("充值金额", [](const A& a) -> QString { return doubleEx::toMoney(a.chargeValue); });
}
ListColumn<A> addColumn() {
  return column<A>("赠送金额", [](const A& a) -> QString { return doubleEx::toMoney(a.addValue); });
}
ListColumn<A> remarkColumn() {
  return column<A>("备注", [](const A& a) -> QString { return a.remark.value_or(QString()); });
}

}  // namespace

QList<ListColumn<ChargeActivityEntity>> activities() {
  return {
      nameColumn(),
      chargeColumn(),
      addColumn(),
      column<A>("购买服务次数",
                [](const A& a) -> QString { return OnceCardInfoEntity::getOnceInfoDesc(a.addOnceCardInfos); }),
      column<A>("充值后有效期",
                [](const A& a) -> QString { return getTermDesc(a.termType, a.term.value_or(0), QStringLiteral("延期")); }),
      column<A>("充值提成", [](const A& a) -> QString { return doubleEx::toMoney(a.commission_money); }),
      column<A>("充值办卡提成", [](const A& a) -> QString { return doubleEx::toMoney(a.card_commission_money); }),
      // An activity of no card type is for every one.
      column<A>("支持会员卡类型",
                [](const A& a) -> QString {
                  return a.gradeId.value_or(0) != 0 ? a.gradeName.value_or(QString()) : QStringLiteral("全部");
                }),
      remarkColumn(),
  };
}

QList<ListColumn<ChargeActivityEntity>> copiedActivities() { return {nameColumn(), chargeColumn(), addColumn(), remarkColumn()}; }

}  // namespace tallora::recharge_cells
