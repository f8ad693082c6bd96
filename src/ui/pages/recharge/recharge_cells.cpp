/*
 * Pairs each column header with a lambda that turns one record into the cell's text. The builders
 * in the unnamed namespace are shared by the full activity list and the shorter one for copied
 * activities, so a change to one of them shows in both grids. The lambdas capture nothing and read
 * only the record handed to them.
 */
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
                  // An absent gradeId counts as 0, so both give 全部. A set id without a gradeName
                  // leaves the cell empty.
                  return a.gradeId.value_or(0) != 0 ? a.gradeName.value_or(QString()) : QStringLiteral("全部");
                }),
      remarkColumn(),
  };
}

QList<ListColumn<ChargeActivityEntity>> copiedActivities() { return {nameColumn(), chargeColumn(), addColumn(), remarkColumn()}; }

QList<ListColumn<OnceCardInfoEntity>> onceCardItems(bool onceCard) {
  using I = OnceCardInfoEntity;
  // These two columns lead in both variants; the branch below only appends after them. A stored
  // num of 15 stands for 1.5 uses, and an absent one counts as 0.
  QList<ListColumn<I>> out{
      column<I>("名称", [](const I& i) -> QString { return i.currentServiceName(); }),
      // Uses are kept in tenths.
      column<I>("服务次数", [](const I& i) -> QString { return intEx::toStrWithDigits(i.num.value_or(0), 1); }),
  };
  // The unit price is held in fen and shown with two digits, so 1250 stands for 12.50; a line
  // without newPrice leaves that cell empty.
  if (onceCard)
    out << column<I>("服务单价",
                     [](const I& i) -> QString { return i.newPrice ? intEx::toStrWithDigits(i.newPrice->fen(), 2) : QString(); })
        << column<I>("服务总价", [](const I& i) -> QString { return i.findAllPrice(); });
  else
    out << column<I>("有效天数", [](const I& i) -> QString { return QString::number(i.vDuration) + QStringLiteral("天"); });
  return out;
}

}  // namespace tallora::recharge_cells
