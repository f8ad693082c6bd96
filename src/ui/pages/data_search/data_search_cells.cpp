/*
 * Builds the table columns for the data search lists: a public function pairs column titles with
 * small functions that turn one record into cell text, while takingsRole and balanceTotalItem
 * return a single text. Nothing is fetched or changed here; the cells read the record they are
 * given and look up store and payment names in GlobalInfo or RecordContext. Card numbers, phones
 * and commissions pass through DisplayMask where a column calls for it. A returned list outlives
 * the function that built it, so its cell functions must capture by value. Helpers in the unnamed
 * namespaces keep the wording the same across lists that show the same kind of record.
 */
#include "ui/pages/data_search/data_search_cells.h"

#include "core/entity/json_convert.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora::data_search_cells {

namespace {

using Log = SecureLogEntity;

// The entry's time; none without one.
QString logTime(const Log& r) { return recordText::timeText(r.cdate, recordText::kFullTime); }
// The entry's time, the epoch's without one.
QString logStamp(const Log& r) { return intEx::toTime(r.cdate.value_or(0), recordText::kFullTime); }
// Action is optional, so it is tested before being dereferenced; an entry without one gives an
// empty cell.
QString logAction(const Log& r) { return r.action ? enumTitle(*r.action) : QString(); }
// The member's short information, "非会员" without one.
QString logMember(const Log& r) { return r.customer ? r.customer->findSimpleInfo() : QStringLiteral("非会员"); }
// Gives an empty text both for an entry without a member and for a member without a name. Callers
// that want "匿名" test isEmpty(), which covers both cases.
QString logMemberName(const Log& r) { return r.customer ? r.customer->name : QString(); }
// The serial is masked here, so a list that uses this helper needs no masking of its own. Take the
// serial from this helper and not from the customer directly.
QString logMemberSerial(const Log& r) { return r.customer ? DisplayMask::cardNumber(r.customer->serial) : QString(); }
// The entry's description on one line.
QString logContent(const Log& r, bool withAction) { return r.findDescContent(withAction).remove(QLatin1Char('\n')); }
// Who did it on which device: "小王，PC设备".
QString logOperator(const Log& r) {
  // The name comes first with its comma, so the device can follow directly. The name is handed
  // over as it is, and the helper deals with a missing one.
  QString out = StringEx::toStrWithComma(r.operatorName);
  if (recordText::present(r.console)) out += *r.console + QStringLiteral("设备");
  return out;
}
// The name alone, taken from the operator object. logOperator reads the separate operatorName text
// and adds the device, so the two are not interchangeable.
QString logOperatorName(const Log& r) { return r.operator_ ? recordText::orEmpty(r.operator_->name) : QString(); }
// Id 0 marks a totals row rather than a real entry. Columns that would make no sense on such a row
// use this test to stay blank or to show a total.
bool logTotals(const Log& r) { return r.id == 0; }
// The card type's full name, "金卡(储值)".
QString logGradeItem(const Log& r) {
  // A raw pointer borrowed from the record, used only within this call. Both the member and the
  // member's card type can be missing, and either case leads to the empty text below.
  const CustomerGradeEntity* g = r.customer ? r.customer->grade.get() : nullptr;
  return g ? recordText::orEmpty(g->item) : QString();
}

}  // namespace

// The totals row leaves the member and operator cells blank, because it belongs to nobody.
// `described` decides what that row says: true keeps its own description, false replaces it with
// "合计：" and the sum in `consume`. Ordinary rows read the same either way.
QList<ListColumn<SecureLogEntity>> memberLog(bool described) {
  return {
      column<Log>("会员", [](const Log& r) -> QString { return logTotals(r) ? QString() : logMember(r); }),
      column<Log>("操作类型", logAction),
      column<Log>("操作描述",
                  [described](const Log& r) -> QString {
                    // With `consume` holding "300" the cell reads "合计：300"; without a value only
                    // the label stands. Ordinary rows fail the test and go on to the description
                    // below.
                    if (!described && logTotals(r)) return QStringLiteral("合计：") + recordText::orEmpty(r.consume);
                    // The action is left out of the text because it has a column of its own in
                    // this list.
                    return logContent(r, false);
                  }),
      column<Log>("操作人", [](const Log& r) -> QString { return logTotals(r) ? QString() : logOperator(r); }),
      column<Log>("操作时间", logTime),
      column<Log>("操作店铺", [](const Log& r) -> QString { return recordText::orEmpty(r.shopName); }),
  };
}

// There is no action column here, so the description is asked for with the action included. The
// time uses logStamp, which prints the epoch for an entry without a time where logTime prints
// nothing.
QList<ListColumn<SecureLogEntity>> deskRecords() {
  return {
      column<Log>("客户姓名", logMember),
      column<Log>("操作内容", [](const Log& r) -> QString { return logContent(r, true); }),
      column<Log>("操作员", logOperatorName),
      column<Log>("时间", logStamp),
      column<Log>("设备", [](const Log& r) -> QString { return recordText::orEmpty(r.console); }),
  };
}

// One row names two members. The paying side comes from the entry's customer object, the receiving
// side from the flat targetName and targetSerial fields, so each side has its own fallback and its
// own masking call.
QList<ListColumn<SecureLogEntity>> transfers() {
  return {
      column<Log>("转出会员姓名",
                  [](const Log& r) -> QString {
                    const QString name = logMemberName(r);
                    // An empty name counts as missing on this side. On the receiving side "匿名"
                    // replaces only an absent value, so a name that is present but empty stays
                    // empty.
                    return name.isEmpty() ? QStringLiteral("匿名") : name;
                  }),
      column<Log>("转出会员卡号", logMemberSerial),
      column<Log>("转入会员姓名", [](const Log& r) -> QString { return r.targetName.value_or(QStringLiteral("匿名")); }),
      column<Log>("转入会员卡号",
                  [](const Log& r) -> QString { return DisplayMask::cardNumber(recordText::orEmpty(r.targetSerial)); }),
      column<Log>("转账金额", [](const Log& r) -> QString { return recordText::money(r.transMoney); }),
      column<Log>("备注", [](const Log& r) -> QString { return recordText::orEmpty(r.remark); }),
      column<Log>("操作员", logOperatorName),
      column<Log>("时间", logStamp),
  };
}

// Recharges and renewals share the same cells; `renewals` changes only the title of the content
// column. It is read while the list is built, so no cell has to capture it.
QList<ListColumn<SecureLogEntity>> recharges(bool renewals) {
  return {
      column<Log>("会员姓名", [](const Log& r) -> QString { return r.id == 0 ? QStringLiteral("总计") : logMember(r); }),
      column<Log>("会员卡类型",
                  [](const Log& r) -> QString {
                    const CustomerGradeEntity* g = r.customer ? r.customer->grade.get() : nullptr;
                    // This is the short `name` of the card type, where logGradeItem gives the full
                    // `item`. Both leave the cell empty when the member or the card type is
                    // missing.
                    return g ? recordText::orEmpty(g->name) : QString();
                  }),
      column<Log>(renewals ? "续费内容" : "充值内容", [](const Log& r) -> QString { return logContent(r, false); }),
      column<Log>("支付方式", [](const Log& r) -> QString { return r.findPaymentName(); }),
      column<Log>("操作员", logOperator),
      column<Log>("时间", logTime),
      column<Log>("备注", [](const Log& r) -> QString { return recordText::orEmpty(r.remark); }),
  };
}

// Rows with id 0 get no special treatment in this list, unlike recharges and changedCards, which
// title such a row "总计".
QList<ListColumn<SecureLogEntity>> openedCards() {
  return {
      column<Log>("会员姓名",
                  [](const Log& r) -> QString {
                    // No member at all and a member without a name are told apart: the first reads
                    // "非会员", the second "匿名". The early return also protects the dereference on
                    // the next line.
                    if (!r.customer) return QStringLiteral("非会员");
                    return r.customer->name.isEmpty() ? QStringLiteral("匿名") : r.customer->name;
                  }),
      column<Log>("会员卡类型", logGradeItem),
      column<Log>("手机号码",
                  [](const Log& r) -> QString {
                    // A missing phone is turned into an empty text before masking, so the mask is
                    // given a plain string. Without a member the mask is not called.
                    return r.customer ? DisplayMask::memberPhone(recordText::orEmpty(r.customer->tel)) : QString();
                  }),
      column<Log>("操作类型", logAction),
      column<Log>("操作员", logOperator),
      column<Log>("时间", logStamp),
      column<Log>("备注", [](const Log& r) -> QString { return recordText::orEmpty(r.remark); }),
  };
}

QList<ListColumn<SecureLogEntity>> changedCards() {
  // Both card number columns share this function so that the old and the new number are masked
  // alike. It captures nothing, and the cells hold their own copy, which keeps it usable after
  // this function has returned.
  const auto serial = [](const std::optional<QString>& s) { return DisplayMask::cardNumber(recordText::orEmpty(s)); };
  return {
      column<Log>("会员姓名", [](const Log& r) -> QString { return r.id == 0 ? QStringLiteral("总计") : logMember(r); }),
      column<Log>("新卡号", [serial](const Log& r) -> QString { return serial(r.serialNew); }),
      column<Log>("旧卡号", [serial](const Log& r) -> QString { return serial(r.serialOld); }),
      column<Log>("操作员", logOperator),
      column<Log>("时间", logTime),
      column<Log>("备注", [](const Log& r) -> QString { return recordText::orEmpty(r.remark); }),
  };
}

// Usable both as a cell of takings() and on its own, so the role reads the same wherever it is
// shown. An employee without a role gives an empty text.
QString takingsRole(const EmployeeItemEntity& e) {
  const QString t = e.role ? enumTitle(*e.role) : QString();
  // The comparison is with the displayed title, not with the enum value. If the title of that role
  // is ever reworded, this replacement stops matching and the new title is shown unchanged.
  return t == QStringLiteral("管理员") ? QStringLiteral("店长") : t;
}

// The store name is looked up in GlobalInfo here, while the bill and sales lists below ask
// RecordContext.
QList<ListColumn<EmployeeItemEntity>> takings() {
  using E = EmployeeItemEntity;
  return {column<E>("姓名", [](const E& e) -> QString { return e.name.value_or(QString()); }),
          column<E>("角色", takingsRole),
          column<E>("剩余营业款", [](const E& e) -> QString { return doubleEx::toMoney(e.cash); }),
          column<E>("店面", [](const E& e) -> QString { return GlobalInfo::findStoreNameById(e.storeId); })};
}

// One row per service line of a bill. The commission column goes through shownIf, so the whole
// column depends on the permission; other lists in this code keep the column and blank its cells
// instead.
QList<ListColumn<ConsumeDetailEntity>> billLines() {
  using L = ConsumeDetailEntity;
  // Takes an optional so that the service count can be passed on as it is. The hours column
  // replaces a missing value with 0 first and therefore shows the text for zero. The function is
  // copied into both cells because they run after this function has returned.
  const auto figure = [](const std::optional<double>& v) { return doubleEx::toStrWithSuffix(v); };
  return {
      column<L>("技师", [](const L& l) -> QString { return l.ename.value_or(QString()); }),
      column<L>("服务", [](const L& l) -> QString { return l.sname.value_or(QString()); }),
      column<L>("服务次数", [figure](const L& l) -> QString { return figure(l.serviceCount); }),
      column<L>("折合钟数", [figure](const L& l) -> QString { return figure(l.hours.value_or(0)); }),
      column<L>("上钟类型", [](const L& l) -> QString { return l.assignType ? enumTitle(*l.assignType) : QString(); }),
      shownIf(column<L>("提成", [](const L& l) -> QString { return doubleEx::toMoney(l.fixDeduct); }),
              &DisplayMask::commissionVisible),
      column<L>("应收", [](const L& l) -> QString { return doubleEx::toMoney(l.shouldPay); }),
      column<L>("实收", [](const L& l) -> QString { return doubleEx::toMoney(l.realPay); }),
      column<L>("本金", [](const L& l) -> QString { return doubleEx::toMoney(l.realMoney); }),
      column<L>("顾客", [](const L& l) -> QString { return l.cname.value_or(QString()); }),
      column<L>("消费时间", [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), recordText::kFullTime); }),
  };
}

// The figures carry their units, "次" and "钟", within the text. As in billLines, shownIf is given
// the function commissionVisible itself and not the result of a call made here.
QList<ListColumn<WorkEntity>> serviceWorks() {
  using W = WorkEntity;
  return {
      column<W>("员工姓名", [](const W& w) -> QString { return w.ename.value_or(QString()); }),
      column<W>("服务名称", [](const W& w) -> QString { return w.sname.value_or(QString()); }),
      column<W>("服务次数", [](const W& w) -> QString { return doubleEx::toInteger(w.serviceCount) + QStringLiteral("次"); }),
      column<W>("折合钟数", [](const W& w) -> QString { return doubleEx::toInteger(w.hours) + QStringLiteral("钟"); }),
      column<W>("排钟方式", [](const W& w) -> QString { return w.assignType ? enumTitle(*w.assignType) : QString(); }),
      shownIf(column<W>("提成总额",
                        [](const W& w) -> QString {
                          // The label and the amount are joined by the helper, then the first
                          // character of the result is dropped. The cut is made by position, so it
                          // depends on the helper putting exactly one unwanted character in front.
                          QString money = StringEx::toStringWithValue(QStringLiteral("提成金额"),
                                                                      doubleEx::toMoney(w.fixDeduct));
                          // Only a text with something in it is shortened; an empty result is
                          // passed on as it is.
                          if (!money.isEmpty()) money.remove(0, 1);
                          return money;
                        }),
              &DisplayMask::commissionVisible),
      column<W>("客户姓名", [](const W& w) -> QString { return w.cname.value_or(QString()); }),
      column<W>("时间", [](const W& w) -> QString { return intEx::toTime(w.cdate.value_or(0), recordText::kFullTime); }),
  };
}

// Two columns only: a heading that joins time and customer, and a description the entity composes
// itself.
QList<ListColumn<WorkEntity>> workDetails() {
  using W = WorkEntity;
  return {
      column<W>("名称",
                [](const W& w) -> QString {
                  // The time and the customer are joined as "time，name". A missing customer name
                  // becomes "匿名客户", and a missing time is formatted as the epoch, so neither part
                  // is ever left out.
                  return intEx::toTime(w.cdate.value_or(0), recordText::kFullTime) + QStringLiteral("，") +
                         w.cname.value_or(QStringLiteral("匿名客户"));
                }),
      column<W>("描述", [](const W& w) -> QString { return w.getServiceDetailDescription(); }),
  };
}

QList<ListColumn<ConsumeDetailEntity>> workSummaries() {
  using L = ConsumeDetailEntity;
  return {
      column<L>("名称", [](const L& l) -> QString { return l.item.value_or(QString()); }),
      column<L>("描述", [](const L& l) -> QString { return l.getDescription(); }),
  };
}

// Member and operator are reached through the commission's `secure` record, which may be absent,
// so each cell that uses it checks it before going deeper. The referring employee, the amount, the
// time and the store come from the commission itself.
QList<ListColumn<CommissionEntity>> referrals() {
  using C = CommissionEntity;
  return {
      column<C>("会员姓名",
                [](const C& c) -> QString {
                  // The checks run from the outside in, and && stops at the first one that fails,
                  // so no missing object is dereferenced. An unnamed member and a missing one both
                  // end as "匿名会员".
                  const bool named = c.secure && c.secure->customer && !c.secure->customer->name.isEmpty();
                  return named ? c.secure->customer->name : QStringLiteral("匿名会员");
                }),
      column<C>("会员卡号",
                [](const C& c) -> QString {
                  return c.secure && c.secure->customer ? DisplayMask::cardNumber(c.secure->customer->serial) : QString();
                }),
      column<C>("描述", [](const C& c) -> QString { return c.secure ? c.findPayInfo() : QString(); }),
      column<C>("推荐员工", [](const C& c) -> QString { return c.refer ? c.refer->name.value_or(QString()) : QString(); }),
      column<C>("推荐提成",
                [](const C& c) -> QString { return DisplayMask::commissionVisible() ? doubleEx::toMoney(c.money) : QString(); }),
      column<C>("操作员",
                [](const C& c) -> QString {
                  // The label is part of the cell text and stays even when no operator is known.
                  // The brackets around the choice keep it from applying to the whole joined
                  // string.
                  return QStringLiteral("操作员：") +
                         (c.secure && c.secure->operator_ ? c.secure->operator_->name.value_or(QString()) : QString());
                }),
      column<C>("时间", [](const C& c) -> QString { return intEx::toTime(c.cdate.value_or(0)); }),
      // A record without a store is looked up as store 0, which names no store.
      column<C>("店名",
                [](const C& c) -> QString { return RecordContext::instance().findStoreNameById(c.storeId.value_or(0)); }),
  };
}

// The commission column stays in place for everyone. Without the permission its cells are empty,
// which keeps the number and position of the columns the same.
QList<ListColumn<SellCommisionEntity>> sellers() {
  using S = SellCommisionEntity;
  return {
      column<S>("销售人员", [](const S& s) -> QString { return s.ename.value_or(QString()); }),
      column<S>("累积销售数量", [](const S& s) -> QString { return QString::number(s.goodCount.value_or(0)); }),
      column<S>("销售提成金额",
                [](const S& s) -> QString {
                  // The permission is asked each time the cell is made, not once when the list is
                  // built, so a change of it shows the next time the cells are produced.
                  return DisplayMask::commissionVisible() ? doubleEx::toMoney(s.commission) : QString();
                }),
  };
}

// The counts and sums are worded by the entity's own methods. The commission amount is checked
// here because getMoney() is called only when the permission is there.
QList<ListColumn<AuditRecommendCardEmployeeEntity>> referTotals() {
  using A = AuditRecommendCardEmployeeEntity;
  return {
      column<A>("员工", [](const A& a) -> QString { return a.name.value_or(QString()) + a.crossStoreMark(); }),
      column<A>("总提成", [](const A& a) -> QString { return DisplayMask::commissionVisible() ? a.getMoney() : QString(); }),
      column<A>("推荐办卡", [](const A& a) -> QString { return a.cardReferText(); }),
      column<A>("推荐充值", [](const A& a) -> QString { return a.chargeReferText(); }),
      column<A>("总计推荐", [](const A& a) -> QString { return a.totalReferText(); }),
      column<A>("所在店铺", [](const A& a) -> QString { return a.shopName.value_or(QString()); }),
  };
}

namespace {

using Bill = ConsumeEntity;

// The bill's member, the totals row's own title, "匿名" for a walk-in.
QString billName(const Bill& b) { return b.id == 0 ? recordText::orEmpty(b.item) : b.cname.value_or(QStringLiteral("匿名")); }
// Who took the bill on which device: "小张，前台".
QString billOperator(const Bill& b) {
  // Each part that is present is added with a comma behind it, and the last comma is cut off at
  // the end. "小张" and "前台" first give "小张，前台，" and then "小张，前台"; with only the device the result
  // is "前台".
  QString op;
  if (recordText::present(b.oname)) op += *b.oname + recordText::kComma;
  if (recordText::present(b.console)) op += *b.console + recordText::kComma;
  // Cuts one character, so kComma has to remain a single character. The test skips the cut when
  // neither part was present.
  if (!op.isEmpty()) op.chop(1);
  return op;
}
// The bill lists share this form of the time, which is blank when the bill has none.
QString billTime(const Bill& b) { return recordText::timeText(b.cdate, recordText::kFullTime); }
QString billRemark(const Bill& b) { return recordText::orEmpty(b.remark); }

}  // namespace

// Name, operator, time and remark come from the helpers above, which quickBills uses as well. A
// change to a helper therefore shows in both lists.
QList<ListColumn<ConsumeEntity>> bills() {
  return {
      column<Bill>("会员姓名", billName),
      column<Bill>("会员卡类型", [](const Bill& b) -> QString { return b.gradeName; }),
      column<Bill>("消费内容", [](const Bill& b) -> QString { return b.getDs(); }),
      column<Bill>("操作员", billOperator),
      column<Bill>("时间", billTime),
      column<Bill>("备注", billRemark),
  };
}

// Takes the store from the bill's storeId instead of showing a card type, since these rows are
// read by where they were made.
QList<ListColumn<ConsumeEntity>> quickBills() {
  return {
      column<Bill>("客户姓名", billName),
      column<Bill>("描述", [](const Bill& b) -> QString { return b.getDs(); }),
      column<Bill>("操作员", billOperator),
      column<Bill>("时间", billTime),
      column<Bill>("操作店", [](const Bill& b) -> QString { return RecordContext::instance().findStoreNameById(b.storeId); }),
      column<Bill>("备注", billRemark),
  };
}

// The last column turns the `settled` flag into one of two texts. There is no operator or remark
// column in this list.
QList<ListColumn<ConsumeEntity>> jumpBills() {
  return {
      column<Bill>("会员姓名", billName),
      column<Bill>("会员类型", [](const Bill& b) -> QString { return b.gradeName; }),
      column<Bill>("会员卡号", [](const Bill& b) -> QString { return b.serial; }),
      column<Bill>("服务项目信息", [](const Bill& b) -> QString { return b.getSerSeviceInfo(); }),
      column<Bill>("结账时间", billTime),
      column<Bill>("状态", [](const Bill& b) -> QString { return b.settled ? QStringLiteral("已结算") : QStringLiteral("未结算"); }),
  };
}

// `kind` picks both the columns and the words for them: 0 a handover, 1 money taken out by the
// named person, 2 money paid out by the named person, 3 money taken from the named person. The
// same few cells are reused under different titles, so the small functions below take the title
// and fix the field.
QList<ListColumn<CashierLogEntity>> tillLog(qint64 kind) {
  using C = CashierLogEntity;
  const auto named = [](const char* title) {
    return column<C>(title, [](const C& c) -> QString { return recordText::orEmpty(c.name); });
  };
  // The person on duty is a separate object from the row's `name`, and may be missing. Built once
  // under a fixed title and copied into the lists that want it; kind 2 leaves it out.
  const auto onDuty = column<C>("当班员工", [](const C& c) -> QString {
    return c.operator_ ? recordText::orEmpty(c.operator_->name) : QString();
  });
  // cash: what moved; cash1: what the on-duty employee kept; cash2: what the named one holds.
  const auto moved = [](const char* title) {
    // A missing or odd amount is left to recordText::money, as in the two functions below, so the
    // three amounts are formatted alike.
    return column<C>(title, [](const C& c) -> QString { return recordText::money(c.cash); });
  };
  const auto kept = [](const char* title) {
    return column<C>(title, [](const C& c) -> QString { return recordText::money(c.cash1); });
  };
  const auto held = [](const char* title) {
    return column<C>(title, [](const C& c) -> QString { return recordText::money(c.cash2); });
  };
  const auto when = [](const char* title) {
    return column<C>(title, [](const C& c) -> QString { return intEx::toTime(c.cdate.value_or(0), recordText::kFullTime); });
  };
  const auto remark = column<C>("备注", [](const C& c) -> QString { return recordText::orEmpty(c.remark); });
  switch (kind) {
    case 0:
      // The only kind that shows all three amounts: `cash1` is what the leaving person took,
      // `cash` what was handed on, `cash2` what the next person then holds.
      return {named("接班员工"), onDuty, kept("当班人员取走金额"), moved("留给接班人员金额"), held("接班人员剩余金额"),
              when("交接日期"), remark};
    // What is left after the withdrawal is read from `cash1`, the on-duty person's side. Kind 3
    // has almost the same titles but reads `cash2`, because there the money left the named person.
    case 1: return {named("提款人员"), onDuty, moved("提款金额"), kept("提款后剩余金额"), when("提款日期"), remark};
    case 2: return {named("放款人员"), moved("放款金额"), held("放款后剩余金额"), when("放款日期"), remark};
    case 3: return {named("被提款人员"), onDuty, moved("提款金额"), held("提款后剩余金额"), when("提款日期"), remark};
    // An unknown kind gives a list without columns, so a caller has to be ready for an empty
    // table.
    default: return {};
  }
}

// The member text comes from the entity's getItem(); operator and device have their own columns
// and are empty when missing.
QList<ListColumn<OnceCardLogEntity>> onceCardLogs() {
  using L = OnceCardLogEntity;
  return {
      column<L>("日志类型",
                [](const L& l) -> QString {
                  // Only the exact text "RECHARGE" counts as a recharge. Anything else, including
                  // a missing or new action, is labelled as the creation of a card.
                  return l.action == QStringLiteral("RECHARGE") ? QStringLiteral("次卡充值日志") : QStringLiteral("次卡创建日志");
                }),
      column<L>("会员信息", [](const L& l) -> QString { return l.getItem(); }),
      column<L>("操作时间", [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), recordText::kFullTime); }),
      column<L>("操作员", [](const L& l) -> QString { return l.operator_ ? recordText::orEmpty(l.operator_->name) : QString(); }),
      column<L>("操作设备", [](const L& l) -> QString { return recordText::orEmpty(l.console); }),
  };
}

// One row per service with its totals, followed by one column per way of assigning work. Those
// last columns are produced by `assigned` and differ only in title and assignment type.
QList<ListColumn<ServiceRecordEntity>> serviceTotals() {
  using R = ServiceRecordEntity;
  const auto assigned = [](const char* title, AssignType t) {
    // The figure is looked up under the name of the enum value, not its displayed title, so the
    // record's keys must match those names. `t` is captured by value because the cell outlives the
    // call that made it.
    return column<R>(title, [t](const R& r) -> QString { return r.getValue(enumNameQ(t)); });
  };
  return {
      column<R>("服务名称", [](const R& r) -> QString { return recordText::orEmpty(r.sname); }),
      column<R>("服务总次数", [](const R& r) -> QString { return doubleEx::toStr(r.serviceCount); }),
      column<R>("服务总钟数", [](const R& r) -> QString { return doubleEx::toStrWithSuffix(r.hours); }),
      column<R>("服务总应收", [](const R& r) -> QString { return doubleEx::toMoney(r.shouldPay); }),
      column<R>("服务总实收", [](const R& r) -> QString { return doubleEx::toMoney(r.realPay); }),
      assigned("轮钟", AssignType::QUEUE),
      assigned("点钟", AssignType::APPOINT),
      assigned("选钟", AssignType::CONDITION),
      assigned("加钟", AssignType::ADD),
      assigned("不排钟", AssignType::TEMP),
  };
}

// Each row is one sold item. Payment and store are stored as ids and resolved when the cell is
// made; a missing id is looked up as 0.
QList<ListColumn<SupplyDetailEntity>> soldLines() {
  using L = SupplyDetailEntity;
  return {
      column<L>("商品名称", [](const L& l) -> QString { return recordText::orEmpty(l.gname); }),
      column<L>("销售数量", [](const L& l) -> QString { return QString::number(l.goodCount); }),
      column<L>("支付方式",
                [](const L& l) -> QString {
                  // The lookup itself may find nothing, so there are two fallbacks: id 0 for a
                  // missing id, and an empty text for an id without a payment.
                  return RecordContext::instance().findPaymentName(l.paymentId.value_or(0)).value_or(QString());
                }),
      column<L>("销售人员", [](const L& l) -> QString { return recordText::orEmpty(l.ename); }),
      column<L>("销售提成",
                [](const L& l) -> QString { return DisplayMask::commissionVisible() ? doubleEx::toMoney(l.commission) : QString(); }),
      column<L>("操作员", [](const L& l) -> QString { return l.operator_ ? recordText::orEmpty(l.operator_->name) : QString(); }),
      column<L>("时间", [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), recordText::kFullTime); }),
      column<L>("店名", [](const L& l) -> QString { return RecordContext::instance().findStoreNameById(l.storeId.value_or(0)); }),
  };
}

// The quantity carries its unit, so 12 reads "12个" and a missing quantity reads "0个".
QList<ListColumn<SupplyExpenseEntity>> stockIns() {
  using E = SupplyExpenseEntity;
  return {
      column<E>("商品名称", [](const E& e) -> QString { return e.findGname(); }),
      column<E>("采购数量", [](const E& e) -> QString { return QString::number(e.goodCount.value_or(0)) + QStringLiteral("个"); }),
      column<E>("采购金额", [](const E& e) -> QString { return doubleEx::toMoney(e.price); }),
      column<E>("支付方式",
                [](const E& e) -> QString {
                  // Fetches the payment object and not just its name, so both the object and its
                  // name are checked before the cell is filled.
                  const auto payment = RecordContext::instance().findPayment(e.paymentId.value_or(0));
                  return payment ? payment->name.value_or(QString()) : QString();
                }),
      column<E>("操作员", [](const E& e) -> QString { return e.operator_ ? recordText::orEmpty(e.operator_->name) : QString(); }),
      column<E>("入库时间", [](const E& e) -> QString { return intEx::toTime(e.cdate.value_or(0), recordText::kFullTime); }),
      column<E>("备注", [](const E& e) -> QString { return recordText::orEmpty(e.remark); }),
  };
}

namespace {

// The server writes "null" into texts where a value was missing.
QString withoutNull(const std::optional<QString>& t) { return t.value_or(QString()).remove(QStringLiteral("null")); }

// The entry's cells under the line's columns: none for a line of another entry.
template <class R>
QList<ListColumn<StoreLogLine>> forwarded(const QList<ListColumn<R>>& own) {
  // Wraps each column of an entry type so that it accepts a StoreLogLine, which lets one table
  // show different kinds of log. Order and titles are taken over unchanged.
  QList<ListColumn<StoreLogLine>> out;
  for (const ListColumn<R>& c : own) {
    // The cell keeps its own copy of the text function. Callers pass a temporary list, so a
    // reference into it would dangle once the columns are in use.
    ListColumn<StoreLogLine> line{c.title, [text = c.text](const StoreLogLine& l) -> QString {
                                    // The line holds its entry by base type. The cast gives null
                                    // when the entry is of another type or absent, and the cell is
                                    // then empty, so a table that still holds lines of another
                                    // kind does not misread them.
                                    const auto* entry = dynamic_cast<const R*>(l.entry.get());
                                    return entry ? text(*entry) : QString();
                                  }};
    // Title, text and `right` are what is carried over. A column that relies on another ListColumn
    // setting needs it copied here too, or the setting is lost in the combined log.
    line.right = c.right;
    out.append(std::move(line));
  }
  return out;
}

}  // namespace

// Times here stop at the minute, with a format of their own in place of kFullTime.
QList<ListColumn<StoreActionLogEntity>> storeActions() {
  using A = StoreActionLogEntity;
  return {
      column<A>("操作类型", [](const A& a) -> QString { return a.getItem(); }),
      column<A>("操作内容",
                [](const A& a) -> QString {
                  // Line breaks are removed without a replacement, so "a\r\nb" becomes "ab". The
                  // carriage return is removed separately because texts may contain either
                  // character.
                  return withoutNull(a.info).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
                }),
      column<A>("操作员", [](const A& a) -> QString { return a.opName.value_or(QString()); }),
      column<A>("操作时间",
                [](const A& a) -> QString { return intEx::toTime(a.cdate.value_or(0), QStringLiteral("yyyy-MM-dd HH:mm")); }),
  };
}

// Action, content, operator and time of one work order entry. The action and the operator object
// are both optional and are checked before use.
QList<ListColumn<WorkOrderLogEntity>> workOrderLogs() {
  using W = WorkOrderLogEntity;
  return {
      column<W>("操作类型", [](const W& w) -> QString { return w.action ? enumTitle(*w.action) : QString(); }),
      column<W>("操作内容",
                [](const W& w) -> QString {
                  // Here a line break becomes a comma, so "a\nb" reads "a，b" and the lines stay
                  // apart. storeActions joins them directly.
                  return withoutNull(w.content).replace(QLatin1Char('\n'), QStringLiteral("，"));
                }),
      column<W>("操作员", [](const W& w) -> QString { return w.op ? w.op->name.value_or(QString()) : QString(); }),
      column<W>("操作时间", [](const W& w) -> QString { return intEx::toTime(w.cdate.value_or(0)); }),
  };
}

// Shows the queue state before and after the change side by side, both worded by the entity.
QList<ListColumn<WorkQueueLogEntity>> queueLogs() {
  using Q = WorkQueueLogEntity;
  return {
      column<Q>("操作类型", [](const Q& q) -> QString { return q.type ? enumTitle(*q.type) : QString(); }),
      column<Q>("操作内容", [](const Q& q) -> QString { return q.description.value_or(QString()); }),
      column<Q>("变更前排钟状态", [](const Q& q) -> QString { return q.getLastQueue(); }),
      column<Q>("变更后排钟状态", [](const Q& q) -> QString { return q.getQueue(); }),
      column<Q>("操作员", [](const Q& q) -> QString { return q.operatorName.value_or(QString()); }),
      column<Q>("设备", [](const Q& q) -> QString { return q.console.value_or(QString()); }),
      column<Q>("操作时间", [](const Q& q) -> QString { return intEx::toTime(q.cdate.value_or(0)); }),
  };
}

// Chooses the columns by the kind of line. The entries in the lines must be of the matching type,
// because the cells of `forwarded` stay empty for the others.
QList<ListColumn<StoreLogLine>> storeLog(StoreLogLine::Kind kind) {
  switch (kind) {
    case StoreLogLine::Kind::workOrder: return forwarded(workOrderLogs());
    case StoreLogLine::Kind::queue: return forwarded(queueLogs());
    // Leaves the switch for the return below, which also serves a value outside the listed kinds,
    // so every path returns a list.
    case StoreLogLine::Kind::management: break;
  }
  return forwarded(storeActions());
}

// The first column is titled as the time but takes its text from getItem(), so its form is decided
// in the entity.
QList<ListColumn<ReservationLogEntity>> reservationLogs() {
  using L = ReservationLogEntity;
  return {
      column<L>("操作时间", [](const L& l) -> QString { return l.getItem(); }),
      column<L>("修改内容", [](const L& l) -> QString { return l.findContent(); }),
      column<L>("操作员", [](const L& l) -> QString { return l.operator_ ? l.operator_->name.value_or(QString()) : QString(); }),
      column<L>("操作平台", [](const L& l) -> QString { return l.console.value_or(QStringLiteral("苹果端")); }),
  };
}

// Recharges and consumptions share the same cells; `recharge` is read while the list is built and
// affects only the titles of the amount and content columns.
QList<ListColumn<WxhOrderPayEntity>> wechatPayments(bool recharge) {
  using P = WxhOrderPayEntity;
  return {
      column<P>("会员信息",
                [](const P& p) -> QString {
                  // Name, card type and masked card number are joined into one text, for example
                  // "张三，金卡，" followed by the masked number. Card type and number bring their own
                  // comma in front, so leaving one out leaves no gap between the others.
                  QString info = p.customerName.value_or(QString());
                  if (recordText::present(p.gradeName)) info += QStringLiteral("，") + *p.gradeName;
                  if (recordText::present(p.customerSerial))
                    info += QStringLiteral("，") + DisplayMask::cardNumber(*p.customerSerial);
                  return info;
                }),
      column<P>(recharge ? "充值金额" : "消费金额", [](const P& p) -> QString { return doubleEx::toMoney(p.payMoney); }),
      column<P>(recharge ? "充值内容" : "消费消费", [](const P& p) -> QString { return p.summary.value_or(QString()); }),
      column<P>("日期", [](const P& p) -> QString { return p.cdate ? p.getDescription() : QString(); }),
  };
}

namespace {

using Line = WorkOrderDetailEntity;

// Shared by the start and end times of both lists below, so they keep the same form down to the
// second. A missing time is formatted as 0 milliseconds, the epoch.
QString lineTime(const std::optional<qint64>& ms) { return intEx::toTime(ms.value_or(0), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Service, room, bed and employee are separate objects that a line may lack. These helpers check
// the object first and give an empty text, so the lists below can join the results freely.
QString lineService(const Line& l) { return l.service ? l.service->name.value_or(QString()) : QString(); }
QString lineAssign(const Line& l) { return l.assignType ? enumTitle(*l.assignType) : QString(); }
QString lineRoom(const Line& l) { return l.room ? l.room->getItem() : QString(); }

}  // namespace

// Number and name come from the same optional employee object and are checked separately in each
// cell. The duration is worded by the entity and not computed from the two times here.
QList<ListColumn<WorkOrderDetailEntity>> clockRecords() {
  return {
      column<Line>("工号", [](const Line& l) -> QString { return l.employee ? l.employee->sn.value_or(QString()) : QString(); }),
      column<Line>("姓名", [](const Line& l) -> QString { return l.employee ? l.employee->name.value_or(QString()) : QString(); }),
      column<Line>("排钟类型", lineAssign),
      column<Line>("服务项目",
                   [](const Line& l) -> QString {
                     // The count stands in brackets before the service name, in the form
                     // "[count次]service". The brackets appear even when the line has no service.
                     return QStringLiteral("[") + doubleEx::toStrWithSuffix(l.serviceCount) + QStringLiteral("次]") +
                            lineService(l);
                   }),
      column<Line>("开始时间", [](const Line& l) -> QString { return lineTime(l.cdate); }),
      column<Line>("结束时间", [](const Line& l) -> QString { return lineTime(l.fdate); }),
      column<Line>("实际服务时长", [](const Line& l) -> QString { return l.getPcDuration(); }),
      column<Line>("房间", lineRoom),
      column<Line>("床位", [](const Line& l) -> QString { return l.bed ? l.bed->name.value_or(QString()) : QString(); }),
  };
}

// Packs employee, service, assignment, count and both times into a single cell, where clockRecords
// gives them columns of their own. The remark column is kept but left blank for each row.
QList<ListColumn<WorkOrderDetailEntity>> finishedLines() {
  return {
      column<Line>("单号", [](const Line& l) -> QString { return l.orderId ? QString::number(*l.orderId) : QString(); }),
      column<Line>("房间", lineRoom),
      // The count in its decimal form, "1.0次".
      column<Line>("项目信息",
                   [](const Line& l) -> QString {
                     const QString sn = l.employee ? l.employee->sn.value_or(QString()) : QString();
                     // An employee number "8" gives "8号" in front of the service. Without a number
                     // the "号" is dropped as well, so the text starts with the service name.
                     return (sn.isEmpty() ? QString() : sn + QStringLiteral("号")) + lineService(l) + lineAssign(l) +
                            json_detail::textForm(Json(l.serviceCount)) + QStringLiteral("次，上钟时间：") +
                            lineTime(l.cdate) + QStringLiteral("，下钟时间：") + lineTime(l.fdate);
                   }),
      column<Line>("备注", [](const Line&) -> QString { return {}; }),
  };
}

namespace {

// The page's own total: at index 0 and of no direction (the server's rows carry theirs).
bool grandTotal(const BalanceSummaryEntity& row, bool bothWays) { return bothWays && row.index == 0 && !row.type; }

}  // namespace

// `bothWays` is a function and not a flag because the columns are built once while the answer may
// change later. It is asked again for each name cell, and the cell keeps its own copy of it.
QList<ListColumn<BalanceSummaryEntity>> balanceTotals(std::function<bool()> bothWays) {
  using B = BalanceSummaryEntity;
  return {
      column<B>("名称",
                [bothWays](const B& b) -> QString {
                  // Tested before the balance item, so that the page's own total gets its title.
                  // Other rows show the name of their item, or nothing without one.
                  if (grandTotal(b, bothWays())) return QStringLiteral("总计");
                  return b.balanceItem ? b.balanceItem->name.value_or(QString()) : QString();
                }),
      column<B>("类型",
                [](const B& b) -> QString {
                  // `type` is compared as text. A row with neither of the two values, such as the
                  // page's total, which has no type, falls through to "总收入减总支出".
                  if (b.type == QStringLiteral("RECEIPT")) return QStringLiteral("收入");
                  if (b.type == QStringLiteral("EXPENSE")) return QStringLiteral("支出");
                  return QStringLiteral("总收入减总支出");
                }),
      column<B>("合计", [](const B& b) -> QString { return doubleEx::toMoney(b.money); }),
  };
}

// The one-line form of a row, for use outside the columns. It takes the current answer as a plain
// flag and applies the same grandTotal test, so both forms agree on which row is the total.
QString balanceTotalItem(const BalanceSummaryEntity& row, bool bothWays) {
  if (grandTotal(row, bothWays)) return QStringLiteral("总收入减总支出，") + doubleEx::toMoney(row.money);
  return row.getItem();
}

// A row without a name is the totals row and is titled "总计". The test is for an absent value, so
// an empty name still goes to the entity's title.
QList<ListColumn<AuditEmployeeEntity>> employeeServices() {
  using A = AuditEmployeeEntity;
  return {
      column<A>("名称", [](const A& a) -> QString { return a.name ? a.getEmployeeServiceTitle() : QStringLiteral("总计"); }),
      column<A>("描述", [](const A& a) -> QString { return a.getEmployeeServiceDescription(); }),
      column<A>("店名", [](const A& a) -> QString { return a.shopName.value_or(QString()); }),
  };
}

// The employee is an optional object and is checked first. The count has "次" attached, and the
// time is written out in the Chinese date form with seconds.
QList<ListColumn<BvSaleEntity>> recommendedSales() {
  using L = BvSaleEntity;
  return {
      column<L>("服务员", [](const L& l) -> QString { return l.employee ? l.employee->name.value_or(QString()) : QString(); }),
      column<L>("服务项目", [](const L& l) -> QString { return l.serviceName.value_or(QString()); }),
      column<L>("服务次数", [](const L& l) -> QString { return doubleEx::toStrWithSuffix(l.serviceCount) + QStringLiteral("次"); }),
      column<L>("服务提成", [](const L& l) -> QString { return doubleEx::toMoney(l.deduct); }),
      column<L>("时间",
                [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss")); }),
  };
}

}  // namespace tallora::data_search_cells
