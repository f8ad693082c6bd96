#include "ui/pages/reservation/reservation_rules.h"

#include "core/entity/zelto/customer_entity.h"
#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/criteria_utils.h"
#include "ui/pages/checkout/checkout_routes.h"

namespace tallora::reservation {

namespace {

ObjectItemEntity entry(qint64 code, const char* label) { return ObjectItemEntity(code, QString::fromUtf8(label)); }

bool isOneOf(ReservState s, std::initializer_list<ReservState> states) {
  for (ReservState t : states)
    if (s == t) return true;
  return false;
}

// Confirm, refuse, finish, the order information, or the refund answers.
void handlingBlock(QList<ObjectItemEntity>& menu, const ReservationEntity& r, const MenuRights& rights) {
  const ReservState s = stateOf(r);
  if (refundWaiting(r)) {
    menu << entry(13, "同意退款") << entry(14, "拒绝退款");
    return;
  }
  const bool open = isOneOf(s, {ReservState::NEW, ReservState::HANDLED});
  if (s == ReservState::NEW) menu << entry(8, "确认预约");
  if (open) menu << entry(9, "拒绝预约");
  if (open && rights.finish) menu << entry(10, "完成预约");
  if (isPaid(r) && s != ReservState::REFUNDED) menu << entry(2, "查看预约订单信息");
}

void workOrderAndBill(QList<ObjectItemEntity>& menu, const ReservationEntity& r) {
  if (stateOf(r) != ReservState::REFUNDED && !refundWaiting(r)) menu << entry(5, "生成工单") << entry(6, "预约结账");
}

}  // namespace

ReservState stateOf(const ReservationEntity& r) { return r.state.value_or(ReservState::NEW); }

QString stateTitle(ReservState s) { return enumTitle(s); }

Json statusForm(StatusCaller caller, qint64 id, ReservState state, const QString& reason) {
  const std::string status = std::string(enumName(state));
  const bool withReason = state == ReservState::REFUSE;
  Json f = Json::object();
  switch (caller) {
    case StatusCaller::handlingPage:
      f["id"] = id;
      f["status"] = status;
      f["force"] = 0;
      if (withReason) f["reason"] = reason.toStdString();
      break;
    case StatusCaller::listMenu:
      if (withReason) f["reason"] = reason.toStdString();
      f["id"] = id;
      f["status"] = status;
      f["force"] = 0;
      break;
    case StatusCaller::workOrder:
      f["force"] = 1;
      f["id"] = id;
      f["status"] = status;
      break;
  }
  return f;
}

std::optional<QString> gateRefusal(const ReservationEntity& r, const QString& operation) {
  const ReservState s = stateOf(r);
  if (isOneOf(s, {ReservState::CANCELED, ReservState::COMMENTED, ReservState::REFUNDED, ReservState::REFUSE}))
    return QStringLiteral("该预约状态为%1，无法%2!").arg(stateTitle(s), operation);
  if (r.consumeId.value_or(0) > 0) return QStringLiteral("该预约已消费，无法%1!").arg(operation);
  return std::nullopt;
}

std::optional<QString> workOrderRefusal(const ReservationEntity& r) {
  const ReservState s = stateOf(r);
  if (isOneOf(s, {ReservState::NEW, ReservState::HANDLED})) return std::nullopt;
  return QStringLiteral("该订单%1，无法生成工单！").arg(stateTitle(s));
}

QList<ObjectItemEntity> rowMenu(int kind, const ReservationEntity& r, const MenuRights& rights) {
  QList<ObjectItemEntity> menu;
  const ReservState s = stateOf(r);
  if (kind == 1) {
    menu << entry(11, "关闭提醒");
    workOrderAndBill(menu, r);
    menu << entry(0, "查看");
    if (rights.update) handlingBlock(menu, r, rights);
    menu << entry(7, "预约日志");
    return menu;
  }
  if (kind == 2) {
    if (!rights.update) return menu;
    menu << entry(0, "查看");
    handlingBlock(menu, r, rights);
    menu << entry(7, "预约日志");
    return menu;
  }
  menu << entry(0, rights.update ? "查看与编辑" : "查看");
  // Refunds answer for the store's money: the handling right, as for the page.
  if (rights.update) {
    if (refundWaiting(r))
      menu << entry(13, "同意退款") << entry(14, "拒绝退款");
    else if (isPaid(r) && s != ReservState::REFUNDED)
      menu << entry(1, "退款");
  }
  if (isPaid(r)) menu << entry(2, "查看预约订单信息");
  if (r.consumeId.value_or(0) > 0) menu << entry(15, "查看消费记录");
  if (rights.update) menu << entry(3, "删除");
  if (rights.update &&
      !isOneOf(s, {ReservState::CANCELED, ReservState::COMMENTED, ReservState::REFUNDED, ReservState::FINISHED}))
    menu << entry(4, "处理预约");
  workOrderAndBill(menu, r);
  menu << entry(7, "预约日志");
  return menu;
}

QList<ObjectItemEntity> pageMenu(bool past, const MenuRights& rights) {
  QList<ObjectItemEntity> menu{entry(0, "新建预约")};
  menu << (past ? entry(1, "查看预约") : entry(2, "查看以往预约"));
  menu << entry(4, "拒绝预约原因编辑");
  if (rights.log) menu << entry(5, "预约变更日志");
  menu << entry(6, "预约评论管理");
  return menu;
}

QList<ObjectItemEntity> stateChoices(bool finishRight) {
  QList<ObjectItemEntity> rows{entry(qint64(ReservState::HANDLED), "已确认"), entry(qint64(ReservState::REFUSE), "店主拒绝")};
  if (finishRight) rows << entry(qint64(ReservState::FINISHED), "已完成");
  return rows;
}

QString boundaryTime(const QDateTime& now, bool boss, qint64 keepValidHours) {
  QDateTime at;
  if (!boss && keepValidHours > 0) {
    at = now.addSecs(-keepValidHours * 3600);
  } else {
    const QDateTime day = now.time().hour() < 3 ? now.addSecs(-86400) : now;
    at = QDateTime(day.date(), QTime(3, 0, 0));
  }
  return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString currentCriteria(const QString& boundary) {
  return QStringLiteral("({alias}.vdate >= %1)").arg(CriterionUtils::quote(boundary));
}

QString pastCriteria(const QString& boundary) {
  return QStringLiteral("({alias}.vdate < %1)").arg(CriterionUtils::quote(boundary));
}

QString replaceFirst(const QString& text, const QString& from, const QString& to) {
  if (from.isEmpty()) return text;
  const qsizetype at = text.indexOf(from);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, from.size(), to);
  return out;
}

void applyState(ReservationEntity& r, ReservState state, const QString& oldTitle) {
  r.updateState(state);
  if (r.description) r.description = replaceFirst(*r.description, oldTitle, stateTitle(state));
}

QStringList refuseReasons(const QString& optionText) {
  if (optionText.trimmed().isEmpty()) return {};
  const Json j = parseJsonLenient(optionText.toStdString());
  if (j.is_discarded() || !j.is_array()) return {};
  QStringList out;
  for (const Json& v : j) {
    if (!v.is_string()) return {};
    out << toQString(v.get<std::string>());
  }
  return out;
}

QString encodeReasons(const QStringList& reasons) {
  Json a = Json::array();
  for (const QString& r : reasons) a.push_back(r.toStdString());
  return toQString(dumpJson(a));
}

QString refuseReasonOption(const QStringList& reasons) {
  Json o = Json::object();
  o["key"] = "reservation_refuse_reason";
  o["value"] = encodeReasons(reasons).toStdString();
  o["cloudId"] = nullptr;
  return toQString(dumpJson(o));
}

WorkOrderEntity workOrderFrom(const ReservationEntity& r) {
  WorkOrderEntity order;
  order.orderDetail = QList<WorkOrderDetailEntity>();
  order.updateFromConsume(r);
  for (const ReservationDataEntity& d : r.data) {
    WorkOrderDetailEntity row;
    const qint64 employeeId = d.employeeId.value_or(0);
    row.assignType = employeeId > 0 ? AssignType::APPOINT : AssignType::QUEUE;
    ServiceItemEntity service;
    service.id = d.serviceId;
    service.item = d.sname;
    service.name = d.sname;
    row.service = service;
    row.serviceCount = d.count.value_or(0);
    EmployeeItemEntity employee;
    employee.id = d.employeeId;
    const QString ename = d.ename.value_or(QStringLiteral("未指定"));
    employee.name = ename;
    employee.item = ename;
    row.employee = employee;
    row.duration = entryMinutes(d);
    order.orderDetail->append(row);
  }
  return order;
}

QString clockOnNames(const QList<WorkOrderDetailEntity>& rows) {
  QStringList names;
  for (const WorkOrderDetailEntity& row : rows) {
    if (row.isGoodsLine()) continue;
    const QString name = row.employee ? row.employee->item.value_or(QString()) : QString();
    if (!names.contains(name)) names << name;
  }
  return names.join(QStringLiteral("、"));
}

}  // namespace tallora::reservation

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/supply_entity.h"

namespace tallora::reservation {

ConsumeEntity billFrom(const ReservationEntity& r) {
  ConsumeEntity bill;
  bill.supplys = {SupplyEntity{}};
  bill.shouldPay = r.payMoney.value_or(Money());
  bill.realPay = r.realMoney.value_or(Money());
  bill.reservationBonus = r.bonusMoney.value_or(Money());
  for (const ReservationDataEntity& d : r.data) {
    ConsumeDetailEntity row;
    row.serviceId = d.serviceId.value_or(0);
    row.sname = d.sname;
    row.employeeId = d.employeeId.value_or(0);
    row.ename = d.ename;
    row.assignType = row.employeeId > 0 ? AssignType::APPOINT : AssignType::QUEUE;
    row.serviceCount = d.count.value_or(0);
    row.points = 0;
    row.oncePrice = d.oncePrice;
    row.halfPrice = d.halfPrice;
    // A half service is priced on its own; whole ones by the count.
    const Money price = row.serviceCount >= 1 ? d.oncePrice.value_or(Money()).times(row.serviceCount)
                                              : d.halfPrice.value_or(Money());
    row.shouldPay = price;
    row.realPay = price;
    if (r.onceCard == true) {
      Json list = Json::array();
      for (const OnceCardInfoEntity& info : d.onceCardInfos.value_or(QList<OnceCardInfoEntity>())) list.push_back(info.toJson());
      row.onceCardInfos = toQString(dumpJson(list));
    }
    bill.consumeDetail.append(row);
  }
  bill.updateFromReservation(r);
  return bill;
}

QString checkoutRoute(const ReservationEntity& r, const ConsumeEntity& bill) {
  const qint64 id = r.id.value_or(0);
  if (r.onceCard == true) return routeText(ConsumeOnceCardEditRoute{.reservationId = id, .pay = r.pay == true});
  return routeText(ConsumeEditRoute{.reservationId = id, .type = bill.customerId > 0 ? 1 : 0});
}

}  // namespace tallora::reservation

namespace tallora::reservation {

QHash<qint64, double> onceCardCounts(const std::optional<CustomerEntity>& member) {
  QHash<qint64, double> counts;
  if (!member || !member->grade) return counts;
  for (const OnceCardInfoEntity& i : OnceCardInfoEntity::findOnceInfos(member->onceCardInfos))
    counts[i.serviceId.value_or(0)] += double(i.num.value_or(0)) / 10.0;
  return counts;
}

bool isOnceCardMember(const std::optional<CustomerEntity>& member) {
  return member && member->grade && member->grade->cardType == CardType::ONCE_CARD;
}

QList<ObjectItemEntity> serviceChoices(const ReservationDataEntity& entry) {
  QList<ObjectItemEntity> rows;
  const bool onceOnly = entry.onceCardCustomer.value_or(false);
  for (const ServiceItemEntity& s : GlobalInfo::store_services) {
    if (!s.item) continue;
    QString label = *s.item;
    if (!entry.onceCardCounts.isEmpty()) {
      const auto it = entry.onceCardCounts.constFind(s.id.value_or(0));
      if (it == entry.onceCardCounts.constEnd()) {
        if (onceOnly) continue;
      } else if (*it > 0) {
        label += QStringLiteral("（剩余：") + doubleEx::toStrWithSuffix(*it) + QStringLiteral("次）");
      }
    }
    ObjectItemEntity row(s.id.value_or(0), label);
    row.entity = s;
    rows.append(row);
  }
  return rows;
}

QString entryTitle(const ReservationDataEntity& entry) {
  return entry.sname.value_or(QString()) + QStringLiteral("，") + doubleEx::toStr(entry.count.value_or(0)) +
         QStringLiteral("次");
}

QString entryLine(const ReservationDataEntity& entry) {
  const QString ename = entry.ename.value_or(QString());
  return QStringLiteral("服务员工：%1，顾客：%2号")
      .arg(ename.isEmpty() ? QStringLiteral("不指定") : ename)
      .arg(entry.customerIndex.value_or(1));
}

qint64 entryMinutes(const ReservationDataEntity& entry) {
  if (!entry.startDate || !entry.endDate) return 0;
  return (*entry.endDate - *entry.startDate) / 60000;
}

}  // namespace tallora::reservation
