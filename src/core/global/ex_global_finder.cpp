#include "core/global/ex_global_finder.h"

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
