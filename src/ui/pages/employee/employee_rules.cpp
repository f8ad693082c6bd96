/*
 * Works out what an employee's own pages show and send: rows and menus from the store's work
 * orders and turn queue, the verdict on a scanned code, and order copies with a line added or
 * changed. Nearly everything turns on two tests of a line, whether it is added time (assignType
 * ADD) and whether its fdate leaves it unfinished. Added-time lines name the line they extend
 * through detailId, and both workOrderRows and queueStateRows total them over that link. The
 * functions that prepare an order work on a JSON copy and leave the caller's order as it was. The
 * signed-in employee, the order merging and the service catalogue come from GlobalInfo.
 */
#include "ui/pages/employee/employee_rules.h"

#include <QLoggingCategory>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/pages/employee/employee_routes.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora::employee {

namespace {

Q_LOGGING_CATEGORY(lcEmployee, "tallora.employee")

QString withoutTrailingComma(QString text) {
  // Takes off one full-width comma at most; an ASCII comma at the end stays.
  if (text.endsWith(QStringLiteral("，"))) text.chop(1);
  return text;
}

// 0 stands both for a line without an employee and for an employee without an id.
qint64 employeeOf(const WorkOrderDetailEntity& d) { return d.employee ? d.employee->id.value_or(0) : 0; }
std::optional<qint64> serviceOf(const WorkOrderDetailEntity& d) {
  return d.service ? d.service->id : std::nullopt;
}
bool isExtension(const WorkOrderDetailEntity& d) { return d.assignType == AssignType::ADD; }
// An unset fdate and a 0 both mean unfinished; a value of 1 or more closes the line.
bool unfinished(const WorkOrderDetailEntity& d) { return d.fdate.value_or(0) < 1; }

// Routed rows all carry id 0, so the target in `entity` is what tells them apart.
ObjectItemEntity routeRow(const QString& title, const QString& route) {
  ObjectItemEntity e(0, title);
  e.entity = route;
  return e;
}

// The minutes of `minutes` (its whole part) times the count, as a whole number of minutes.
qint64 minutesFor(std::optional<qint64> minutes, double count) {
  // The product is cut, not rounded: 45 minutes times 1.5 is 67.5 and gives 67. Missing minutes
  // count as 0.
  return static_cast<qint64>(static_cast<double>(minutes.value_or(0)) * count);
}

}  // namespace

qint64 signedInEmployeeId() { return GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0; }

// --- the employee home ---

std::optional<ObjectItemEntity> formatWorkOrder(const WorkOrderEntity& order, qint64 employeeId) {
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
    // Added-time lines are not left out here, so a started one of hers can become the current
    // service as well.
    if (employeeOf(d) != employeeId || !d.service || d.cdate.value_or(0) <= 0 || !unfinished(d)) continue;
    ObjectItemEntity row(3, QStringLiteral("当前服务工单"));
    row.description = withoutTrailingComma(d.getViewItem(4));
    row.entity = d;
    return row;
  }
  return std::nullopt;
}

std::optional<ObjectItemEntity> currentServiceRow(const QList<WorkOrderEntity>& orders, qint64 employeeId) {
  // The orders are merged once, before the search, and the first order with a fitting line ends
  // it.
  for (const WorkOrderEntity& o : GlobalInfo::mergeOrder(orders))
    if (auto row = formatWorkOrder(o, employeeId)) return row;
  return std::nullopt;
}

QList<ObjectItemEntity> menuRows(const std::optional<ObjectItemEntity>& current, bool mayQueue,
                                 bool mayAnnouncements) {
  QList<ObjectItemEntity> rows;
  if (current) rows << *current;
  rows << routeRow(QStringLiteral("我的工单信息"), QStringLiteral("/myWorkOrder"));
  if (mayQueue) rows << routeRow(QStringLiteral("当前排钟状态"), QStringLiteral("/myQueue"));
  rows << routeRow(QStringLiteral("我的预约信息"), QStringLiteral("/myAppointMent"))
       << routeRow(QStringLiteral("我的服务统计"), QStringLiteral("/myServices"))
       << routeRow(QStringLiteral("商品销售提成统计"), QStringLiteral("/goodsSellingDeduct"))
       << routeRow(QStringLiteral("我的工资预提记录"), routeText(SalaryPrepayRoute{.isEmp = true}))
       << routeRow(QStringLiteral("我的工资发放记录查询"), QStringLiteral("/salaryPayRecord"))
       << routeRow(QStringLiteral("病历管理"), QStringLiteral("/CasesMain"));
  if (mayAnnouncements) rows << routeRow(QStringLiteral("店内公告"), routeText(AnnouncementListRoute{}));
  // Rows that lead to no route are known by their id instead: 2 signs out and 4 is the privacy
  // policy, beside the 3 that formatWorkOrder gives the current service. A new row of this kind
  // needs an id of its own.
  rows << routeRow(QStringLiteral("系统公告"), routeText(SysNoticeListRoute{}))
       << routeRow(QStringLiteral("我的信息"), routeText(MyInfoRoute{}))
       << routeRow(QStringLiteral("问题反馈"), QStringLiteral("/feedBackSummary"))
       << routeRow(QStringLiteral("使用说明"), routeText(UseInstructionRoute{}))
       << routeRow(QStringLiteral("显示设置"), QStringLiteral("SettingDisplayMain"))
       << ObjectItemEntity(2, QStringLiteral("退出登录"))
       << routeRow(QStringLiteral("关于"), routeText(TlqInfoRoute{}))
       << ObjectItemEntity(4, QStringLiteral("隐私政策"));
  return rows;
}

QList<ObjectItemEntity> currentLineActions(const WorkOrderDetailEntity& line, bool quickAdd, bool mayPause,
                                           qint64 nowMs) {
  QList<ObjectItemEntity> menu;
  if (quickAdd) menu << ObjectItemEntity(0, QStringLiteral("快速加钟"));
  if (line.running() && mayPause) {
    // An unset pauseDate counts as 0 and so offers the pause. With pauseDate 2000 and nowMs 1500
    // the line is still paused and the row to go on is offered; equal moments give that row too.
    if (line.pauseDate.value_or(0) < nowMs)
      menu << ObjectItemEntity(1, QStringLiteral("暂停"));
    else
      menu << ObjectItemEntity(2, QStringLiteral("继续"));
  }
  return menu;
}

// --- her work orders ---

WorkOrderRows workOrderRows(const QList<WorkOrderEntity>& orders, qint64 employeeId) {
  WorkOrderRows out;
  out.merged = GlobalInfo::mergeOrder(orders);
  // Added-time lines are held back until all orders are read, because one may come before the row
  // it extends.
  QList<WorkOrderDetailEntity> extensions;
  for (const WorkOrderEntity& o : out.merged) {
    const QString second = o.getItem() + QStringLiteral("，创建时间：") + intEx::toTime(o.cdate.value_or(0));
    // The line is taken by value, since the order id and the second text line are written into it
    // while `merged` has to keep its own lines unchanged.
    for (WorkOrderDetailEntity d : o.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
      d.orderId = o.id;
      d.description = second;
      if (employeeOf(d) != employeeId) continue;
      // Finished added time is collected too: it still counts towards a row that is open. Ordinary
      // lines are kept only while unfinished.
      if (isExtension(d))
        extensions << d;
      else if (unfinished(d))
        out.rows << d;
    }
  }
  for (const WorkOrderDetailEntity& e : extensions) {
    // The row is sought over all orders, not just the one holding the added time. The service must
    // agree as well as the id; two lines without a service count as agreeing.
    auto extended = std::find_if(out.rows.begin(), out.rows.end(), [&](const WorkOrderDetailEntity& r) {
      return r.id == e.detailId && serviceOf(r) == serviceOf(e);
    });
    // Without an open row to fold into, for instance when the extended line is already finished,
    // unfinished added time becomes a row of its own and finished added time is dropped. The
    // append may move the list's storage, which is why the search runs anew for each added-time
    // line.
    if (extended == out.rows.end()) {
      if (unfinished(e)) out.rows << e;
      continue;
    }
    // Two added-time lines of 1 and 0.5 times with 45 and 22 minutes raise the row by 1.5 times
    // and 67 minutes.
    extended->addCount += e.serviceCount;
    extended->addDuration += e.duration.value_or(0);
  }
  // Titles come last because they show addCount, which is complete only after the folding above.
  for (WorkOrderDetailEntity& r : out.rows) {
    QString title = r.getViewItem(4);
    if (r.addCount > 0)
      title += QStringLiteral("，加钟") + doubleEx::toStrWithSuffix(r.addCount) + QStringLiteral("次，");
    r.item = withoutTrailingComma(title);
  }
  return out;
}

// Expects orders that are already merged, such as WorkOrderRows::merged, whereas currentServiceRow
// merges for itself.
bool isServing(const QList<WorkOrderEntity>& merged, qint64 employeeId) {
  for (const WorkOrderEntity& o : merged)
    for (const WorkOrderDetailEntity& d : o.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
      if (employeeOf(d) == employeeId && d.cdate.value_or(0) >= 1 && unfinished(d)) return true;
  return false;
}

std::optional<double> extensionCount(const QString& text) {
  const double count = StringEx::toDouble(text).value_or(0);
  // Unreadable text has become 0 and falls under the limit. The finite test is needed for NaN,
  // which the comparison with 0.5 would let through.
  if (!std::isfinite(count) || count < 0.5) return std::nullopt;
  return count;
}

Json orderWithExtension(const WorkOrderEntity& order, const WorkOrderDetailEntity& row, double count,
                        qint64 serviceMinutes) {
  Json j = order.toJson();
  Json line = row.toJson();
  // The count travels as text with one decimal, so 2 is sent as "2.0".
  line["serviceCount"] = toStd(QString::number(count, 'f', 1));
  line["assignType"] = "ADD";
  // Points back to the extended row; this is the link by which workOrderRows later folds the line
  // in. The id and the dates copied from the row belong to that row, so they are overwritten
  // below, and with null dates the new line is neither started nor finished.
  line["detailId"] = row.id.value_or(0);
  line["id"] = 0;
  line["cdate"] = nullptr;
  line["fdate"] = nullptr;
  line["duration"] = minutesFor(serviceMinutes, count);
  // push_back needs an array, so an order whose lines are missing, null or of another type starts
  // with an empty one.
  if (!j.contains("orderDetail") || !j["orderDetail"].is_array()) j["orderDetail"] = Json::array();
  j["orderDetail"].push_back(std::move(line));
  return j;
}

ScanOutcome scanOutcome(const std::optional<QString>& text, std::optional<qint64> lineRoomId, qint64 storeId,
                        qint64 serverId) {
  if (!text || text->trimmed().isEmpty()) return ScanOutcome::Nothing;
  QString rest = *text;
  rest.remove(QStringLiteral("zelclient://"));
  Json code = parseJsonLenient(toStd(rest.trimmed()));
  if (code.is_discarded()) {
    qCWarning(lcEmployee) << "Failed to parse scan result: not a JSON text";
    return ScanOutcome::Nothing;
  }
  // A bare JSON null is read as a code that names nothing: it passes the store and server checks
  // and is accepted only on a line without a room.
  if (code.is_null()) code = Json::object();
  if (!code.is_object()) return ScanOutcome::Nothing;
  // A code of another store or account server names another shop's room.
  const auto names = [&](const char* key, qint64 expected) {
    // An absent or null key passes. A present one must be an integer equal to the session's value,
    // so the text "5" does not match 5.
    const auto it = code.find(key);
    return it == code.end() || it->is_null() || (it->is_number_integer() && it->get<qint64>() == expected);
  };
  // Checked before the room, so a code of another store gives Mismatch even when its room is
  // unreadable.
  if (!names("store", storeId) || !names("server", serverId)) return ScanOutcome::Mismatch;
  std::optional<qint64> room;
  if (const auto it = code.find("room"); it != code.end() && !it->is_null()) {
    if (!it->is_number_integer()) return ScanOutcome::Nothing;
    room = it->get<qint64>();
  }
  // Optionals are compared here: a code without a room does not equal room 7 and ends as Mismatch,
  // while a line without a room accepts any code that got this far.
  if (!lineRoomId || room == lineRoomId) return ScanOutcome::Accept;
  return ScanOutcome::Mismatch;
}

// --- the queue state ---

QList<EmployeeItemEntity> queueStateRows(QList<EmployeeItemEntity> queue, const QList<WorkOrderEntity>& orders) {
  QList<WorkOrderDetailEntity> services;
  QList<WorkOrderDetailEntity> extensions;
  for (const WorkOrderEntity& o : orders) {
    // The lines come from a JSON copy, so the totals written into them below stay out of the
    // caller's orders.
    const WorkOrderEntity copy = WorkOrderEntity::fromJson(o.toJson());
    for (const WorkOrderDetailEntity& d : copy.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
      // Added time is gathered whatever its state. Of the other lines, those with a service stay
      // unless they are both started and finished.
      if (isExtension(d))
        extensions << d;
      else if (d.service && (d.cdate.value_or(0) < 1 || unfinished(d)))
        services << d;
    }
  }
  QSet<qint64> queued;
  for (const EmployeeItemEntity& e : queue) queued.insert(e.id.value_or(0));
  for (WorkOrderDetailEntity& d : services) {
    // Lines of employees outside the queue get no totals, as no entry will look them up.
    if (!queued.contains(employeeOf(d))) continue;
    qint64 minutes = 0;
    double count = 0;
    for (const WorkOrderDetailEntity& e : extensions)
      if (e.detailId && e.detailId == d.id) {
        minutes += e.duration.value_or(0);
        count += e.serviceCount;
      }
    // The added minutes go into the line's own duration: 60 minutes with extensions of 30 and 15
    // become 105.
    d.duration = d.duration.value_or(0) + minutes;
    d.addCount = count;
  }
  // Lines with an fdate set come first, the earlier one ahead, then the smaller service count,
  // then the shorter duration. The sort has to follow the totals, since its last key reads them,
  // and being stable it leaves full ties in the order of the work orders.
  std::stable_sort(services.begin(), services.end(), [](const WorkOrderDetailEntity& a, const WorkOrderDetailEntity& b) {
    if (a.fdate.has_value() != b.fdate.has_value()) return a.fdate.has_value();
    // Both sides have an fdate here or neither has, because the test above has returned for the
    // mixed case; that makes reading `*b.fdate` valid.
    if (a.fdate && *a.fdate != *b.fdate) return *a.fdate < *b.fdate;
    if (a.serviceCount != b.serviceCount) return a.serviceCount < b.serviceCount;
    return a.duration.value_or(0) < b.duration.value_or(0);
  });
  int position = 0;
  for (EmployeeItemEntity& entry : queue) {
    ++position;
    QString description = entry.description.value_or(QString());
    // Changes only the entry's own status text, which is shown when no line of the employee
    // supplies one.
    if (entry.leaved.value_or(false)) description.replace(QStringLiteral("空闲"), QStringLiteral("停牌"));
    // An employee may have several lines; the sort above decides which one is shown, as the first
    // match wins.
    const auto line = std::find_if(services.cbegin(), services.cend(), [&](const WorkOrderDetailEntity& d) {
      return employeeOf(d) == entry.id.value_or(0);
    });
    QString text;
    if (line != services.cend()) {
      text = line->getViewItem(4);
      if (line->notStarted())
        text += QStringLiteral("服务时长") + QString::number(line->duration.value_or(0)) + QStringLiteral("分钟，");
    }
    if (!text.isEmpty()) description = withoutTrailingComma(text);
    entry.description = QStringLiteral("序号%1，%2，%3圈").arg(position).arg(description).arg(entry.turnCount.value_or(0));
  }
  return queue;
}

// --- the line editor ---

std::variant<WorkOrderEntity, QString> savedOrder(const WorkOrderEntity& order, qint64 lineId, bool add,
                                                  double count, const LineChoice& choice, qint64 employeeId) {
  // Written as a negation so that NaN is refused too.
  if (!(count >= 0.5)) return QStringLiteral("服务次数不能小于0.5次");
  if (!choice.serviceId || choice.serviceName.isEmpty()) return QStringLiteral("请选择服务项目");
  if (!choice.assignType) return QStringLiteral("请选择排钟方式");
  const ServiceItemEntity* service = nullptr;
  // The chosen service must be in the store's current catalogue, because its minutes are taken
  // from there and not from the choice. Should an id occur twice, the last entry counts.
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (s.id == choice.serviceId) service = &s;
  if (!service) return QStringLiteral("服务项目不存在");

  WorkOrderEntity copy = WorkOrderEntity::fromJson(order.toJson());
  QList<WorkOrderDetailEntity> lines = copy.orderDetail.value_or(QList<WorkOrderDetailEntity>());
  // The line receives just the service's id and names, not the whole catalogue entry.
  ServiceItemEntity chosen;
  chosen.id = choice.serviceId;
  chosen.item = choice.serviceName;
  chosen.name = choice.serviceName;
  // A 40 minute service taken 1.5 times gives 60 minutes.
  const qint64 duration = minutesFor(service->duration, count);
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const WorkOrderDetailEntity& d) { return d.id == lineId; });
  if (add) {
    WorkOrderDetailEntity line;
    // A new line starts as a copy of the one the editor was opened on and keeps fields not set
    // below, detailId among them. Without such a line only the order and store ids can be filled
    // in.
    if (found != lines.end()) {
      line = WorkOrderDetailEntity::fromJson(found->toJson());
    } else {
      line.detailId = 0;
      line.orderId = copy.id;
      line.storeId = copy.storeId;
    }
    // The copy may be of a started or finished line; the new one must begin without either date
    // and without the old id.
    line.cdate.reset();
    line.fdate.reset();
    line.id = 0;
    line.service = chosen;
    line.assignType = choice.assignType;
    line.serviceCount = count;
    line.duration = duration;
    // With employee 0 the line keeps the employee it was copied with, or has none.
    if (employeeId != 0) {
      EmployeeItemEntity e;
      e.id = employeeId;
      line.employee = e;
    }
    lines.append(line);
  } else {
    // An edit needs its line to exist. The line's id, dates and employee are left as they are;
    // only count, assign type, duration and service change.
    if (found == lines.end()) return QStringLiteral("未找到要修改的服务");
    found->serviceCount = count;
    found->assignType = choice.assignType;
    found->duration = duration;
    found->service = chosen;
  }
  // `lines` is a separate list, so changes reach the order only through this assignment.
  copy.orderDetail = lines;
  return copy;
}

}  // namespace tallora::employee
