#include "core/global/ex_global_finder.h"

#include <algorithm>

#include "core/global/cache_lookup.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"

namespace tallora {

namespace {

using cache_lookup::firstById;

template <class T>
QString nameOf(const T* e) {
  return e && e->name ? *e->name : QString();
}

// `list` ordered by the ids of a sort option: listed elements first in the option's order
// (repeated and unknown ids add nothing), the rest after them in cache order when
// `keepUnlisted`.
template <class T>
QList<T> sortedByOption(QList<T> list, ZELKIOption option, bool keepUnlisted) {
  const QList<qint64> ids = StoreOptionUtils::getOptionListByKey<qint64>(option);
  if (ids.isEmpty()) return list;
  QList<T> result;
  for (qint64 id : ids) {
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (list[i].id == id) {
        result.append(list.takeAt(i));
        break;
      }
    }
  }
  if (keepUnlisted) result.append(list);
  return result;
}

}  // namespace

QString GlobalInfo::findEmployeeNameById(std::optional<qint64> id) { return nameOf(firstById(employees, id)); }

QString GlobalInfo::findServiceNameById(std::optional<qint64> id) { return nameOf(firstById(services, id)); }

QString GlobalInfo::findGradeNameById(std::optional<qint64> id) { return nameOf(firstById(grades, id)); }

std::optional<QString> GlobalInfo::findGoodNameById(std::optional<qint64> id) {
  const SupplyGoodEntity* g = firstById(goods, id);
  if (!g) return std::nullopt;
  return nameOf(g);
}

std::optional<QString> GlobalInfo::findGoodNameWithCountById(std::optional<qint64> id) {
  const SupplyGoodEntity* g = firstById(goods, id);
  if (!g) return std::nullopt;
  for (const SupplyExpenseEntity& s : allGoodsStatus)
    if (s.goodId == id)
      return nameOf(g) + QLatin1Char('(') + QString::number(s.goodCount.value_or(0)) + QLatin1Char(')');
  return nameOf(g);
}

QString GlobalInfo::findStoreNameById(std::optional<qint64> id, const QString& defaultName) {
  const Store* s = nullptr;
  if (store && id && *id != 0 && store->id == id) s = &*store;
  else s = firstById(stores, id);
  return s && s->shopName ? *s->shopName : defaultName;
}

std::optional<QString> GlobalInfo::findPaymentName(std::optional<qint64> id) {
  if (id == 0) return std::nullopt;
  std::optional<QString> name;
  if (id == -999) return QStringLiteral("欠费结账");
  if (id == -998) return QStringLiteral("积分结账");
  if (const auto builtIn = id ? paymentTypeIdOf(*id) : std::nullopt) {
    name = enumTitle(*builtIn);
  } else if (const PaymentEntity* p = firstById(payments, id)) {
    name = p->getItem();
  }
  if (!name || name->isEmpty()) return std::nullopt;
  if (!name->endsWith(QStringLiteral("支付"))) name->append(QStringLiteral("支付"));
  return name;
}

std::optional<EmployeeItemEntity> GlobalInfo::findSalerById(std::optional<qint64> id) {
  const EmployeeItemEntity* e = firstById(employees, id);
  return e ? std::optional<EmployeeItemEntity>(*e) : std::nullopt;
}

PaymentEntity GlobalInfo::findPaymentById(std::optional<qint64> id) {
  const PaymentEntity* p = firstById(payments, id);
  return p ? *p : PaymentEntity{};
}

bool GlobalInfo::hasOtherStore() { return stores.size() > 1; }

QList<PaymentEntity> GlobalInfo::findAllPayments(bool hasCustomerPay, bool hasMpConsume, bool hasMultiConsume) {
  QList<PaymentEntity> all = payments;
  all.append(toPayment(PaymentType::CASH));
  if (hasCustomerPay) all.append(toPayment(PaymentType::VIP));
  if (hasMpConsume) all.append(toPayment(PaymentType::MP));
  if (hasMultiConsume) all.append(toPayment(PaymentType::MULTI));
  return all;
}

QList<PaymentEntity> GlobalInfo::findPaymentBySort(bool hasCustomerPay, bool hasMpConsume, bool hasMultiConsume) {
  return sortedByOption(findAllPayments(hasCustomerPay, hasMpConsume, hasMultiConsume), ZELKIOption::SORT_PAYMENT,
                        true);
}

QList<EmployeeItemEntity> GlobalInfo::findEmployeeBySort() {
  return sortedByOption(employees, ZELKIOption::SORT_EMPLOYEE, true);
}

QList<CustomerGradeEntity> GlobalInfo::findGradeBySort(bool needShowHide) {
  return sortedByOption(grades, ZELKIOption::SORT_GRADE, needShowHide);
}

QList<ServiceItemEntity> GlobalInfo::findStoreServiceBySort() { return store_services; }

QList<EmployeeItemEntity> GlobalInfo::findQueueEmployeeWithServiceId(bool boundOnly, qint64 serviceId) {
  QList<EmployeeItemEntity> result;
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_ENABLE).toBool()) {
    result = queueEmployees.isEmpty() ? employees : queueEmployees;
    if (!StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_EMPLOYEE_IN_QUEUE).toBool()) {
      for (const EmployeeItemEntity& e : findEmployeeBySort())
        if (!firstById(result, e.id)) result.append(e);
    }
  } else {
    result = findEmployeeBySort();
  }
  if (boundOnly && serviceId > 0) {
    // Bound services are read from the employee list, not from the queue's copies.
    result.removeIf([serviceId](const EmployeeItemEntity& e) {
      const EmployeeItemEntity* record = firstById(employees, e.id);
      return !record || !record->bindServices || !record->findBindServiceIds().contains(serviceId);
    });
  }
  return result;
}

QList<WorkOrderDetailEntity> GlobalInfo::mergeOrderDetail(const QList<WorkOrderDetailEntity>& lines) {
  QList<WorkOrderDetailEntity> result;
  for (const WorkOrderDetailEntity& line : lines) {
    if (line.assignType == AssignType::ADD) continue;
    result.append(line);
    result.last().addDuration = 0;
    result.last().addCount = 0;
  }
  for (const WorkOrderDetailEntity& add : lines) {
    if (add.assignType != AssignType::ADD) continue;
    const auto serviceId = [](const WorkOrderDetailEntity& l) {
      return l.service ? l.service->id : std::optional<qint64>{};
    };
    // Two absent services, or absent ids, count as equal.
    auto parent = std::find_if(result.begin(), result.end(), [&](const WorkOrderDetailEntity& l) {
      return l.id == add.detailId && serviceId(l) == serviceId(add);
    });
    if (parent != result.end()) {
      parent->addCount += add.serviceCount;
      parent->addDuration += add.duration.value_or(0);
    } else {
      // Its line is gone: it stays as a line of its own, which later added time may extend.
      result.append(add);
      result.last().addDuration = 0;
      result.last().addCount = 0;
    }
  }
  return result;
}

QList<WorkOrderEntity> GlobalInfo::mergeOrder(const QList<WorkOrderEntity>& orders) {
  QList<WorkOrderEntity> result;
  for (const WorkOrderEntity& order : orders) {
    const QList<WorkOrderDetailEntity> merged =
        mergeOrderDetail(order.orderDetail.value_or(QList<WorkOrderDetailEntity>{}));
    if (merged.isEmpty()) continue;
    // A copy through the JSON form carries no client-only values; decoded once without
    // its lines, then copied per line (an order list refresh splits thousands of lines).
    Json form = order.toJson();
    form.erase("orderDetail");
    const WorkOrderEntity base = WorkOrderEntity::fromJson(form);
    for (const WorkOrderDetailEntity& line : merged) {
      WorkOrderEntity copy = base;
      copy.addDuration = line.addDuration;
      copy.orderDetail = QList<WorkOrderDetailEntity>{line};
      result.append(std::move(copy));
    }
  }
  return result;
}

std::optional<PaymentEntity> GlobalFinder::findPayment(std::optional<qint64> id) {
  if (!id || *id == 0) return std::nullopt;
  if (*id > 0) {
    for (qsizetype i = GlobalInfo::payments.size() - 1; i >= 0; --i)
      if (GlobalInfo::payments[i].id == id) return GlobalInfo::payments[i];
    return std::nullopt;
  }
  if (const auto builtIn = paymentTypeIdOf(*id)) return toPayment(*builtIn);
  return std::nullopt;
}

QList<AssignType> assignTypeFindNowAll() {
  QList<AssignType> result = enumValues<AssignType>();
  const QString text = StoreOptionUtils::getOptionStringByKey(zelkiOptionKey(ZELKIOption::QUEUE_TURN_TYPE),
                                                              zelkiOptionDefault(ZELKIOption::QUEUE_TURN_TYPE));
  if (!text.isEmpty()) {
    const Json j = parseJsonLenient(text.toStdString());
    if (j.is_array()) {
      result.clear();
      for (const Json& e : j) result.append(assignTypeFromJson(toQString(e.is_string() ? e.get<std::string>() : e.dump())));
    }
  }
  result.removeAll(AssignType::ADD);
  return result;
}

}  // namespace tallora
