#include "ui/pages/work_queue/work_queue_list_page_presenter.h"

#include <QSet>
#include <algorithm>

#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "ui/pages/customer/customer_search.h"

namespace tallora::work_queue {
namespace {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QString text(const std::optional<QString>& t) { return t.value_or(QString()); }

}  // namespace

QString requestUrl(int kind) {
  switch (kind) {
    case 0: return QStringLiteral("api/queue2/getcurrentqueue.do");
    case 1: return QStringLiteral("api/order/querylist.do");
    case 2: return QStringLiteral("api/reservation/querylist.do");
    case 3: return QStringLiteral("api/customer/querylist.do");
    case 4: return QStringLiteral("api/room/querylist.do");
    default: return QStringLiteral("api/service/querylist.do");
  }
}

QString reservationCriteria(const QDate& today, qint64 range) {
  const QString from = CriterionUtils::ge(QStringLiteral("vdate"), dayText(today));
  if (range != 0) return from;
  return CriterionUtils::and_({from, CriterionUtils::lt(QStringLiteral("vdate"), dayText(today.addDays(1)))});
}

QString birthdayCriteria(const QDate& today) { return customer_search::birthdayCriteria(today); }

Json requestParams(int kind, const QDate& today, bool chainEdition, qint64 reservationRange) {
  Json form = Json::object();
  if (kind == 2) form["criteria"] = reservationCriteria(today, reservationRange).toStdString();
  if (kind == 3) form["criteria"] = birthdayCriteria(today).toStdString();
  form["page"] = -1;
  if (kind == 0 && chainEdition) form["miniprogram"] = true;
  return form;
}

QList<RoomEntity> roomTiles(const QList<RoomEntity>& rooms) {
  QList<RoomEntity> out;
  for (const RoomEntity& room : rooms) {
    if (!room.bedList || room.bedList->size() <= 1) {
      if (room.bedList && !room.bedList->isEmpty()) out.append(room);
      continue;
    }
    for (const WorkBedEntity& bed : *room.bedList) {
      RoomEntity tile = RoomEntity::fromJson(room.toJson());
      tile.bedList = QList<WorkBedEntity>{bed};
      out.append(tile);
    }
  }
  return out;
}

QList<ReservationEntity> openReservations(const QList<ReservationEntity>& list) {
  QList<ReservationEntity> out;
  for (const ReservationEntity& r : list)
    if (r.state == ReservState::NEW || r.state == ReservState::HANDLED) out.append(r);
  std::stable_sort(out.begin(), out.end(),
                   [](const ReservationEntity& a, const ReservationEntity& b) { return a.vdate < b.vdate; });
  return out;
}

QList<WorkOrderEntity> arrangeOrders(const QList<WorkOrderEntity>& orders, bool wide) {
  QList<WorkOrderEntity> split = GlobalInfo::mergeOrder(orders);
  if (!wide) {
    QList<WorkOrderEntity> grouped;
    QHash<qint64, int> at;
    for (const WorkOrderEntity& o : split) {
      const qint64 id = o.id.value_or(0);
      const auto it = at.constFind(id);
      if (it == at.constEnd()) {
        at.insert(id, grouped.size());
        grouped.append(o);
      } else if (o.orderDetail) {
        auto& lines = grouped[*it].orderDetail;
        if (!lines) lines = QList<WorkOrderDetailEntity>();
        lines->append(*o.orderDetail);
      }
    }
    split = grouped;
  }
  // By the first line's clock-off time; orders without it (or without lines) last.
  auto offKey = [](const WorkOrderEntity& o) -> std::pair<int, qint64> {
    if (!o.orderDetail || o.orderDetail->isEmpty() || !o.orderDetail->first().fdate) return {1, 0};
    return {0, *o.orderDetail->first().fdate};
  };
  std::stable_sort(split.begin(), split.end(),
                   [&](const WorkOrderEntity& a, const WorkOrderEntity& b) { return offKey(a) < offKey(b); });
  return split;
}

QList<EmployeeItemEntity> searchEmployees(const QString& t, const QList<EmployeeItemEntity>& list) {
  QList<EmployeeItemEntity> out;
  for (const EmployeeItemEntity& e : list)
    if (e.sn && e.sn->contains(t)) out.append(e);
  return out;
}

QList<WorkOrderEntity> searchOrders(const QString& t, const QList<WorkOrderEntity>& list, bool isRoom) {
  QList<WorkOrderEntity> out;
  for (const WorkOrderEntity& o : list) {
    if (isRoom) {
      const bool inRoom = o.orderDetail && std::any_of(o.orderDetail->begin(), o.orderDetail->end(),
                                                       [&](const WorkOrderDetailEntity& d) {
                                                         return d.room && text(d.room->item) == t;
                                                       });
      if (inRoom) out.append(o);
    } else if (o.token && text(o.token->item).contains(t) && o.token->item) {
      out.append(o);
    }
  }
  return out;
}

QList<RoomEntity> searchRooms(const QString& t, const QList<RoomEntity>& rooms) {
  QList<RoomEntity> out;
  for (const RoomEntity& r : rooms) {
    const bool byRoom = r.item && r.item->contains(t);
    const bool byBed = r.bedList && !r.bedList->isEmpty() && r.bedList->first().item &&
                       r.bedList->first().item->contains(t);
    if (byRoom || byBed) out.append(r);
  }
  return out;
}

}  // namespace tallora::work_queue
