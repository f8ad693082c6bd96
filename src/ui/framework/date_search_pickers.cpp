// The option pickers and action menus of DateSearchDialog.

#include <QSet>
#include <QWidget>

#include "core/catalogue/good_utils.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "core/enums/enum_traits.h"
#include "core/enums/zelki_option.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/criteria_utils.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"

#include <QSet>

namespace tallora {

namespace {

using RowCallback = DateSearchDialog::RowCallback;
using TextCodeCallback = DateSearchDialog::TextCodeCallback;

// A row with an id and no payload.
ObjectItemEntity idRow(qint64 id, const QString& text) { return ObjectItemEntity(id, text); }
// A row with a code as payload and no id.
ObjectItemEntity codeRow(const QString& text, qint64 code) {
  // The payload is a qint64 and has to stay one, because openTextCode and several callbacks below
  // read it back as that type.
  ObjectItemEntity r(std::nullopt, text);
  r.entity = code;
  return r;
}
// A row with an id and a payload.
template <class P>
ObjectItemEntity pairRow(qint64 id, const QString& text, P payload) {
  ObjectItemEntity r(id, text);
  // The payload keeps the exact type passed in. This is why callers write qint64(0) and not a
  // plain 0, which would be stored as an int.
  r.entity = payload;
  return r;
}

// Numbers the texts in list order, starting at first. With first = -1, the texts "全部", "创建", "修改"
// get -1, 0 and 1. The position is therefore the code: a text inserted in the middle shifts the
// codes of those after it.
QList<ObjectItemEntity> codeRows(const QStringList& texts, qint64 first = 0) {
  QList<ObjectItemEntity> rows;
  for (const QString& t : texts) rows.append(codeRow(t, first++));
  return rows;
}

// Every picker: its title kept by the dialog (not shown), closed before the callback.
void open(QWidget* context, const QString& title, const QList<ObjectItemEntity>& rows, RowCallback callback,
          bool search = false) {
  ListSelectWithItemOptions o;
  o.search = search;
  // Unlike the date menus, the dialog closes itself on a choice, so the callbacks here need no
  // handle to it.
  o.needBack = true;
  DialogSelectUtils::showListSelectWithItemDialog(context, title, rows, std::move(callback), std::move(o));
}

void openTextCode(QWidget* context, const QString& title, const QList<ObjectItemEntity>& rows,
                  TextCodeCallback callback) {
  // Reduces the row to its text and code. A row without a qint64 payload arrives as code 0, which
  // is also a real code in many of these lists, so rows given to this helper should carry a code.
  open(context, title, rows, [callback = std::move(callback)](const ObjectItemEntity& row) {
    if (callback) callback(row.item.value_or(QString()), payloadAs<qint64>(row.entity).value_or(0));
  });
}

template <IsEnum E>
QList<ObjectItemEntity> enumRows() {
  // Uses the index both as the enumerator and as the code, so the enum must number its values from
  // 0 without gaps. A reordered enum changes the codes that callers receive.
  QList<ObjectItemEntity> rows;
  for (std::size_t i = 0; i < enumCount<E>(); ++i)
    rows.append(codeRow(enumTitle(static_cast<E>(i)), static_cast<qint64>(i)));
  return rows;
}

}  // namespace

void DateSearchDialog::showRooms(QWidget* context, RowCallback callback) {
  QList<ObjectItemEntity> rows;
  // The room is identified by the row's id; there is no payload to read.
  for (const RoomEntity& r : GlobalInfo::rooms) rows.append(ObjectItemEntity(r.id, r.item));
  open(context, QStringLiteral("请选择"), rows, std::move(callback));
}

void DateSearchDialog::showSearchMode(QWidget* context, RowCallback callback) {
  // The payload is a bool, true for the exact search, so a callback can use it directly as the
  // switch.
  open(context, QStringLiteral("查询模式"),
       {pairRow(0, QStringLiteral("模糊查询"), false), pairRow(1, QStringLiteral("精确查询"), true)},
       std::move(callback));
}

void DateSearchDialog::showCasesType(QWidget* context, RowCallback callback) {
  // The codes run from -1 for "全部" through 0 for "创建" to 4 for "导出".
  open(context, QStringLiteral("操作类型"),
       codeRows({QStringLiteral("全部"), QStringLiteral("创建"), QStringLiteral("修改"), QStringLiteral("删除"),
                 QStringLiteral("导入"), QStringLiteral("导出")},
                -1),
       std::move(callback), true);
}

void DateSearchDialog::showSearchWay(QWidget* context, RowCallback callback) {
  // The codes follow the position: 0 searches by the date of application, 1 by the date of the
  // leave.
  open(context, QStringLiteral("查询方式"), codeRows({QStringLiteral("按申请日期"), QStringLiteral("按请假日期")}),
       std::move(callback));
}

void DateSearchDialog::showAttendanceType(QWidget* context, RowCallback callback) {
  // "全部" takes 0 here, which moves "请假", "休假" and "公出" to 1, 2 and 3. In leaveType the same three
  // words have 0, 1 and 2, so the codes of the two pickers must not be mixed.
  open(context, QStringLiteral("类型"),
       codeRows({QStringLiteral("全部"), QStringLiteral("请假"), QStringLiteral("休假"), QStringLiteral("公出")}),
       std::move(callback));
}

void DateSearchDialog::showEmployees(QWidget* context, RowCallback callback, bool topRow, bool isRefer,
                                     bool search) {
  QList<ObjectItemEntity> rows;
  // The top row has payload 0 and no id, so a callback tells it from an employee by the payload.
  if (topRow) rows.append(codeRow(isRefer ? QStringLiteral("不指定") : QStringLiteral("全部"), 0));
  for (const EmployeeItemEntity& e : GlobalInfo::findEmployeeBySort()) {
    ObjectItemEntity r(std::nullopt, e.item);
    // The id holds the index of the role, not the employee's id, which is in the payload. An
    // employee without a role has a row without an id.
    if (e.role) r.id = enumIndex(*e.role);
    r.entity = e.id.value_or(0);
    rows.append(std::move(r));
  }
  open(context, QStringLiteral("员工"), rows, std::move(callback), search);
}

void DateSearchDialog::showBalanceTypeDialog(
    QWidget* context, std::function<void(const QString&, const QString&, qint64)> callback) {
  // The codes are written out because they don't follow the order on screen: "收入" is 1 and comes
  // before "支出", which is 0.
  open(context, QStringLiteral("收支类型"),
       {codeRow(QStringLiteral("全部"), -1), codeRow(QStringLiteral("收入"), 1), codeRow(QStringLiteral("支出"), 0)},
       [callback = std::move(callback)](const ObjectItemEntity& row) {
         const qint64 code = payloadAs<qint64>(row.entity).value_or(0);
         const QString criteria = CriterionUtils::eq(QStringLiteral("type"), code);
         if (callback) callback(criteria, row.item.value_or(QString()), code);
       });
}

void DateSearchDialog::showRanks(QWidget* context, RowCallback callback) {
  // The codes run from 0 to 5 in this order, so "会员频繁度排行" is 4 and "会员消费排行" is 5.
  open(context, QStringLiteral("排行类型"),
       codeRows({QStringLiteral("日服务次数排行"), QStringLiteral("日服务钟数排行"), QStringLiteral("员工服务次数排行"),
                 QStringLiteral("员工服务钟数排行"), QStringLiteral("会员频繁度排行"), QStringLiteral("会员消费排行")}),
       std::move(callback), true);
}

void DateSearchDialog::showRemarkDialog(QWidget* context,
                                        std::function<void(const QString&, const RemarkValue&)> callback) {
  // Numbered from 1, so that the 0 read from a row without a code matches none of the branches
  // below.
  open(context, QStringLiteral("按备注查询菜单"),
       codeRows({QStringLiteral("不关心是否有备注"), QStringLiteral("所有备注查询"), QStringLiteral("特定字符查询")}, 1),
       [context, callback = std::move(callback)](const ObjectItemEntity& row) {
         const qint64 code = payloadAs<qint64>(row.entity).value_or(0);
         const QString text = row.item.value_or(QString());
         if (code == 1) {
           // The menu code is turned into the value the caller searches by: 1 becomes 0 and 2
           // becomes -1. The cast selects the number alternative of RemarkValue; the keyword
           // branch delivers the text alternative.
           if (callback) callback(text, qint64(0));
         } else if (code == 2) {
           if (callback) callback(text, qint64(-1));
         } else if (code == 3) {
           InputDialogOptions o;
           o.hintText = QStringLiteral("请输入关键字");
           o.max = 10;
           // The picker has closed by now, so the keyword dialog opens over the page. The callback
           // is copied into the inner function because the keyword arrives after this one has
           // returned.
           Utils::showInputDialog(
               context,
               [callback](const QString& keyword) {
                 // The label carries the prefix for display, while the value is the bare keyword
                 // to search for.
                 if (callback) callback(QStringLiteral("备注包含字符：") + keyword, keyword);
               },
               QStringLiteral("备注关键字"), o);
         }
       });
}

void DateSearchDialog::showQueueMembers(QWidget* context, const QList<ObjectItemEntity>& rows,
                                        RowCallback callback) {
  // The caller builds the rows, so the meaning of id and payload is the caller's own; the chosen
  // row is handed back as it is.
  open(context, QStringLiteral("调整排钟"), rows, std::move(callback));
}

void DateSearchDialog::showEditAttendanceType(QWidget* context, const QList<ObjectItemEntity>& rows,
                                              RowCallback callback) {
  // As with showQueueMembers, the rows and what they carry come from the caller.
  open(context, QStringLiteral("请假类型"), rows, std::move(callback));
}

QList<ObjectItemEntity> DateSearchDialog::cashTypeRows(bool hideShouldPay) {
  // The order of the names fixes the codes of the log kinds. A new name belongs at the end; one
  // put in the middle would renumber the kinds after it.
  static const char* const kNames[] = {
      "全部", "应收实收差异", "开卡", "会员卡挂失", "会员卡解挂", "换卡", "服务消费", "会员充值", "修改密码",
      "会员类型变更", "转入", "转出", "清除密码", "注销会员", "修改消费账单", "删除消费账单", "删除充值账单",
      "重排轮钟", "会员延期", "冻结资金", "解除冻结", "修改充值账单", "创建会员", "充值欠费还款", "消费欠费还款",
      "清除会员积分", "购买商品", "删除商品购买", "修改积分", "公众号支付", "订单退款", "签到积分", "会费",
      "修改商品销售", "会员主动还充值欠款", "会员主动还消费欠款", "会员信息修改", "会员数据恢复", "原始资料办新卡",
      "会员续费", "会员退费", "修改消费记录时间"};
  QList<ObjectItemEntity> rows;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    // The row is skipped but its index is still used up, so the other kinds keep the same ids
    // whether or not it is shown.
    if (hideShouldPay && i == 1) continue;
    const QString name = QString::fromUtf8(kNames[i]);
    // The id is the index less 2: "全部" is -2, "应收实收差异" is -1, "开卡" is 0 and "服务消费" is 4. The
    // payload is a row of its own that keeps the unshifted index, so for "服务消费" its id is 6. A
    // callback has to know which of the two it reads.
    rows.append(pairRow(i - 2, name, ObjectItemEntity(i, name)));
  }
  return rows;
}

void DateSearchDialog::showCashType(QWidget* context, RowCallback callback, bool hideShouldPay) {
  // With about forty kinds the list is long, so the search is switched on.
  open(context, QStringLiteral("收银记录"), cashTypeRows(hideShouldPay), std::move(callback), true);
}

void DateSearchDialog::showCashierDialog(QWidget* context, RowCallback callback) {
  QList<ObjectItemEntity> rows;
  // Each operator once: the boss's own row stands for her, whatever the staff list holds.
  QSet<qint64> listed;
  const bool boss = GlobalInfo::role == RoleEnum::BOSS;
  if (boss) {
    // Without a loaded store, or with one that has no owner id, the boss's row gets the id 0.
    const qint64 owner = GlobalInfo::store ? GlobalInfo::store->ownerId.value_or(0) : 0;
    rows.append(idRow(owner, QStringLiteral("我")));
    // Entered before the staff loop, so that a staff record with the owner's id doesn't add a
    // second row. With owner 7 and staff 7, 9 and 9, the list shows 7 as "我" and 9 once.
    listed.insert(owner);
  }
  std::optional<qint64> me;
  if (GlobalInfo::employee) me = GlobalInfo::employee->id;
  for (const EmployeeItemEntity& e : GlobalInfo::employees) {
    // A record without a role differs from all three values and is left out as well.
    if (e.role != RoleEnum::CASHIER && e.role != RoleEnum::MANAGER && e.role != RoleEnum::BOSS) continue;
    // me is tested first because two empty optionals compare equal; otherwise a staff record
    // without an id would count as the user when the user's id is unknown.
    const bool isMe = me && e.id == me;
    // The boss's own staff record is dropped even if its id differs from the store's owner id,
    // since the "我" row is already there. Records without an id can't be compared, so they are
    // kept.
    if ((isMe && boss) || (e.id && listed.contains(*e.id))) continue;
    if (e.id) listed.insert(*e.id);
    // A cashier or manager has no row added up front and is shown as "我" at the usual place in the
    // staff order.
    ObjectItemEntity r(e.id, isMe ? QStringLiteral("我") : e.item.value_or(QString()));
    rows.append(std::move(r));
  }
  open(context, QStringLiteral("收银员"), rows, std::move(callback));
}

void DateSearchDialog::showCashierTypeDialog(QWidget* context, TextCodeCallback callback) {
  // The codes are the positions 0 to 3, from "交班记录" to "老板提款记录".
  openTextCode(context, QStringLiteral("类型"),
               codeRows({QStringLiteral("交班记录"), QStringLiteral("提款记录"), QStringLiteral("放款记录"),
                         QStringLiteral("老板提款记录")}),
               std::move(callback));
}

void DateSearchDialog::jumpShop(QWidget* context, RowCallback callback) {
  // With no such stores nothing opens and the callback never runs.
  if (GlobalInfo::aliasStores.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (const Store& s : GlobalInfo::aliasStores) {
    // The store's id is in the row's id and the payload is a constant 0. showStores does the
    // opposite, with the store's id in the payload and no row id, so their callbacks are not
    // interchangeable.
    ObjectItemEntity r(s.id, s.item);
    r.entity = qint64(0);
    rows.append(std::move(r));
  }
  open(context, QStringLiteral("选择店面"), rows, std::move(callback));
}

void DateSearchDialog::jumpConsumeRecord(QWidget* context, RowCallback callback) {
  // The choice is the row's id; the payload is 0 in all three rows and tells nothing.
  open(context, QStringLiteral("消费记录"),
       {pairRow(0, QStringLiteral("全部"), qint64(0)), pairRow(1, QStringLiteral("未结算"), qint64(0)),
        pairRow(2, QStringLiteral("已结算"), qint64(0))},
       std::move(callback));
}

void DateSearchDialog::showManageTypeDialog(QWidget* context, TextCodeCallback callback) {
  // The codes run from -1 for "全部" to 3 for "其他".
  openTextCode(context, QStringLiteral("操作类型"),
               codeRows({QStringLiteral("全部"), QStringLiteral("创建"), QStringLiteral("修改"), QStringLiteral("删除"),
                         QStringLiteral("其他")},
                        -1),
               std::move(callback));
}

void DateSearchDialog::showWorkQueueTypeDialog(QWidget* context, TextCodeCallback callback) {
  // -1 lies outside the enum codes, which start at 0, so "全部" can't be taken for one of the types.
  QList<ObjectItemEntity> rows{codeRow(QStringLiteral("全部"), -1)};
  rows += enumRows<WorkQueueType>();
  openTextCode(context, QStringLiteral("操作类型"), rows, std::move(callback));
}

void DateSearchDialog::showWorkOrderManageTypeDialog(QWidget* context, TextCodeCallback callback) {
  // The same scheme as for the queue types: -1 for no restriction, then the index of each action
  // from 0.
  QList<ObjectItemEntity> rows{codeRow(QStringLiteral("全部"), -1)};
  rows += enumRows<WorkOrderAction>();
  openTextCode(context, QStringLiteral("操作类型"), rows, std::move(callback));
}

void DateSearchDialog::showActionTypeDialog(QWidget* context, TextCodeCallback callback) {
  // Three extra choices take the negative codes -1, -2 and -3, while the store actions that follow
  // keep their enum index from 0. A callback has to handle the negative codes before it converts a
  // code to StoreAction.
  QList<ObjectItemEntity> rows{codeRow(QStringLiteral("全部(不包含工单、排钟状态)"), -1),
                               codeRow(QStringLiteral("工单操作日志"), -2), codeRow(QStringLiteral("排钟状态变更"), -3)};
  rows += enumRows<StoreAction>();
  openTextCode(context, QStringLiteral("日志类型"), rows, std::move(callback));
}

void DateSearchDialog::showBalances(QWidget* context, RowCallback callback) {
  QList<ObjectItemEntity> rows;
  for (const BalanceItemEntity& b : GlobalInfo::balances) {
    QString text = b.name.value_or(QString()) + QStringLiteral("，");
    if (b.type) text += enumTitle(*b.type);
    // The payload is a copy of the whole item, so the callback needn't look it up again. An item
    // without an id has 0 as its row id.
    rows.append(pairRow(b.id.value_or(0), text, b));
  }
  open(context, QStringLiteral("收支项"), rows, std::move(callback));
}

void DateSearchDialog::showOtherSetting(QWidget* context, RowCallback callback) {
  // The codes are the positions 0 to 5, from "迟到积分设置" to "请假类型设置"; the caller opens the matching
  // setting by that number.
  open(context, QStringLiteral("设置"),
       codeRows({QStringLiteral("迟到积分设置"), QStringLiteral("早退积分设置"), QStringLiteral("旷工积分设置"),
                 QStringLiteral("请假积分设置"), QStringLiteral("加班积分设置"), QStringLiteral("请假类型设置")}),
       std::move(callback));
}

void DateSearchDialog::showEmpQueueSetting(QWidget* context, RowCallback callback) {
  QList<ObjectItemEntity> rows;
  // The payload holds the id of the record, or 0 if it has none; the row itself has no id.
  for (const CircleEntity& c : GlobalInfo::circles) rows.append(codeRow(c.name.value_or(QString()), c.id.value_or(0)));
  open(context, QStringLiteral("选择班次"), rows, std::move(callback));
}

void DateSearchDialog::attendanceChoose(QWidget* context, RowCallback callback) {
  // Code 0 counts by whole days, code 1 by minutes.
  open(context, QStringLiteral("假型选择"), codeRows({QStringLiteral("按全天"), QStringLiteral("按分钟")}),
       std::move(callback));
}

namespace {
QList<ObjectItemEntity> storeRows() {
  QList<ObjectItemEntity> rows;
  // The store's id goes into the payload, with 0 standing in for a missing one.
  for (const Store& s : GlobalInfo::stores) rows.append(codeRow(s.shopName.value_or(QString()), s.id.value_or(0)));
  return rows;
}
}  // namespace

void DateSearchDialog::showStores(QWidget* context, RowCallback callback) {
  open(context, QStringLiteral("店铺选择"), storeRows(), std::move(callback));
}

void DateSearchDialog::showDeductMode(QWidget* context, RowCallback callback) {
  // The codes are the positions: 0 takes the principal first, 1 the bonus first, 2 a fixed ratio,
  // and 3 splits by the shares of principal and bonus.
  open(context, QStringLiteral("扣除模式"),
       codeRows({QStringLiteral("优先扣除本金"), QStringLiteral("优先扣除赠金"), QStringLiteral("固定比例"),
                 QStringLiteral("按本金赠金等比例扣除")}),
       std::move(callback));
}

void DateSearchDialog::showAllExportFiles(QWidget* context, const QStringList& storeStems, RowCallback callback) {
  QList<ObjectItemEntity> rows{codeRow(QStringLiteral("会员及服务相关数据"), 0)};
  // Place 0 belongs to the member file, so the stem at index i has the code i + 1. For two stems
  // the codes are 0, 1 and 2, and a callback subtracts 1 to get back to the index in storeStems.
  // The code is in the payload; these rows have no id.
  for (int i = 0; i < storeStems.size(); ++i) rows.append(codeRow(storeStems[i], i + 1));
  open(context, QStringLiteral("文件选择"), rows, std::move(callback));
}

void DateSearchDialog::showGoodStats(QWidget* context, RowCallback callback) {
  const QList<SupplyExpenseEntity> goods = GoodUtils::getStoreGoods();
  if (goods.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (const SupplyExpenseEntity& g : goods) {
    // The name comes from the goods known to GlobalInfo, then from the stock record itself, and
    // last from a fixed text, so a row has a label even for a good that is no longer found.
    const QString name = GlobalInfo::findGoodNameById(g.goodId).value_or(g.gname.value_or(QStringLiteral("未知商品")));
    // All rows share the id 0, so the goods can be told apart only by the payload. A count of 12
    // is shown as "(库存:12)" after the name, and a missing count as 0.
    rows.append(pairRow(0, name + QStringLiteral("(库存:") + QString::number(g.goodCount.value_or(0)) +
                               QLatin1Char(')'),
                        g));
  }
  open(context, QStringLiteral("商品"), rows, std::move(callback), true);
}

void DateSearchDialog::showCaseSettingDialog(QWidget* context, TextCodeCallback callback) {
  // Code 0 pays the full commission while money is still owed; code 1 pays a proportion first and
  // the rest after repayment.
  openTextCode(context, QStringLiteral("方案配置"),
               codeRows({QStringLiteral("欠款时直接给提成"), QStringLiteral("欠款时按比例，还款后补足提成")}),
               std::move(callback));
}

void DateSearchDialog::showRatioWayDialog(QWidget* context, TextCodeCallback callback) {
  // The codes name the base of the percentage: 0 the amount due, 1 the amount received, 2 the
  // principal.
  openTextCode(context, QStringLiteral("比例提成方式"),
               codeRows({QStringLiteral("按应收提成"), QStringLiteral("按实收提成"), QStringLiteral("按本金提成")}),
               std::move(callback));
}

void DateSearchDialog::showDeductSolutionDialog(QWidget* context, TextCodeCallback callback) {
  // There is no "全部" row: the code is the index of the DeductType value, so it converts back
  // without an offset.
  openTextCode(context, QStringLiteral("提成方案"), enumRows<DeductType>(), std::move(callback));
}

void DateSearchDialog::showRatioOnRealPayExDialog(QWidget* context, TextCodeCallback callback) {
  // Code 0 adds the commission to the base pay; code 1 takes the larger of the guaranteed amount
  // and the commission.
  openTextCode(context, QStringLiteral("保底方式"),
               codeRows({QStringLiteral("底薪加提成"), QStringLiteral("提成小于保底时取保底，否则取提成")}),
               std::move(callback));
}

void DateSearchDialog::showLadderTypeDialog(QWidget* context, TextCodeCallback callback) {
  // Code 0 pays each step's count at that step's own rate; code 1 pays the whole count at the rate
  // of the step reached. With a step at 10 and a count of 15, code 0 uses two rates and code 1
  // uses one.
  openTextCode(context, QStringLiteral("阶梯模式"),
               codeRows({QStringLiteral("每个阶梯次数按该阶段提成计算"), QStringLiteral("所有的次数按达到的阶梯提成计算")}),
               std::move(callback));
}

void DateSearchDialog::showRatioOrRealMoneyExDialog(QWidget* context, TextCodeCallback callback) {
  // Code 0 is a fixed amount, code 1 a percentage of the income.
  openTextCode(context, QStringLiteral("提成方式"),
               codeRows({QStringLiteral("按固定金额提成"), QStringLiteral("按收入百分比提成")}), std::move(callback));
}

void DateSearchDialog::showStoreServices(QWidget* context, RowCallback callback) {
  QList<ObjectItemEntity> rows;
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    rows.append(pairRow(s.id.value_or(0), s.name.value_or(QString()), qint64(0)));
  open(context, QStringLiteral("服务项目"), rows, std::move(callback));
}

void DateSearchDialog::chooseSexual(QWidget* context, RowCallback callback) {
  // The id is the choice: 0 for no restriction, 1 for male, 2 for female. The payload is 0
  // throughout.
  open(context, QStringLiteral("选择性别"),
       {pairRow(0, QStringLiteral("全部"), qint64(0)), pairRow(1, QStringLiteral("男"), qint64(0)),
        pairRow(2, QStringLiteral("女"), qint64(0))},
       std::move(callback));
}

void DateSearchDialog::leaveType(QWidget* context, RowCallback callback) {
  // The id and the payload hold the same code, so a callback may read either. There is no "全部"
  // row, which is why the numbers start at "请假".
  open(context, QStringLiteral("请假类型"),
       {pairRow(0, QStringLiteral("请假"), qint64(0)), pairRow(1, QStringLiteral("休假"), qint64(1)),
        pairRow(2, QStringLiteral("公出"), qint64(2))},
       std::move(callback));
}

void DateSearchDialog::showPosition(QWidget* context, RowCallback callback) {
  // The ids are 0 for before and 2 for after, with 1 left out, so the id can't be used as a list
  // position. There is no payload.
  open(context, QStringLiteral("选择位置"), {idRow(0, QStringLiteral("之前")), idRow(2, QStringLiteral("之后"))},
       std::move(callback));
}

void DateSearchDialog::showQueueEmps(QWidget* context, RowCallback callback, const QList<ObjectItemEntity>& rows) {
  open(context, QStringLiteral("请选择"), rows, std::move(callback));
}

void DateSearchDialog::showShifts(QWidget* context, RowCallback callback) {
  // The first row means no shift and has 0 both as its id and as its payload.
  QList<ObjectItemEntity> rows{pairRow(0, QStringLiteral("不选择"), qint64(0))};
  qint64 position = 1;
  for (const ShiftEntity& s : GlobalInfo::shifts)
    rows.append(pairRow(s.id.value_or(0), s.name.value_or(QString()), position++));
  open(context, QStringLiteral("选择班次"), rows, std::move(callback));
}

// ---- the action menus ----

void DateSearchDialog::sendSms(QWidget* context, RowCallback onSelect, const CustomerEntity& customer) {
  // The customer is read only while the rows are built, so the reference needn't outlive this
  // call. The callback gets no customer, just the id 0 or 1.
  open(context, QStringLiteral("发送短信"),
       {idRow(0, QStringLiteral("向会员") + customer.name + QStringLiteral("发送短信")),
        idRow(1, QStringLiteral("批量发送短信"))},
       std::move(onSelect));
}

void DateSearchDialog::showServiceAction(QWidget* context, RowCallback onSelect, bool notStarted) {
  QList<ObjectItemEntity> rows;
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_EMPLOYEE_VOLUNTARILY).toBool()) {
    // The id is 1 for both texts, so the callback can't tell clocking on from clocking off by the
    // row and has to know the state itself.
    rows.append(pairRow(1, notStarted ? QStringLiteral("上钟") : QStringLiteral("下钟"), qint64(0)));
    rows.append(pairRow(3, QStringLiteral("加钟"), qint64(0)));
  }
  // The ids name the actions and not the places: adding a service stays 0 and changing one stays
  // 2, whether or not the two rows above are shown.
  rows.append(pairRow(0, QStringLiteral("增加服务"), qint64(0)));
  rows.append(pairRow(2, QStringLiteral("修改服务"), qint64(0)));
  open(context, QStringLiteral("请选择"), rows, std::move(onSelect));
}

void DateSearchDialog::chooseColor(QWidget* context, RowCallback onSelect) {
  // The payload is a bool, true for the background colour and false for the font colour, matching
  // the ids 1 and 0.
  open(context, QStringLiteral("请选择"),
       {pairRow(0, QStringLiteral("设置字体颜色"), false), pairRow(1, QStringLiteral("设置背景颜色"), true)},
       std::move(onSelect));
}

}  // namespace tallora
