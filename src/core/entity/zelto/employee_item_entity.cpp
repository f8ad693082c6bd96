#include "core/entity/zelto/employee_item_entity.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/store.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

using E = EmployeeItemEntity;

TALLORA_RECORD_CODEC(EmployeeItemEntity,
  c.field("id", &E::id)
   .field("item", &E::item)
   .field("cdate", &E::cdate)
   .field("description", &E::description)
   .field("storeId", &E::storeId)
   .field("circleDate", &E::circleDate)
   .field("circleId", &E::circleId)
   .field("refId", &E::refId)
   .field("cloudId", &E::cloudId)
   .field("role", &E::role)
   .field("gender", &E::gender)
   .field("name", &E::name)
   .field("identity", &E::identity)
   .field("tel", &E::tel)
   .field("location", &E::location)
   .field("address", &E::address)
   .field("remark", &E::remark)
   .field("leaved", &E::leaved)
   .field("sn", &E::sn)
   .field("circleOrder", &E::circleOrder)
   .field("title", &E::title)
   .field("cash", &E::cash)
   .field("subscribable", &E::subscribable)
   .field("bindServices", &E::bindServices)
   .field("queueState", &E::queueState)
   .field("icon", &E::icon)
   .field("note", &E::note)
   .field("online", &E::online)
   .field("tag", &E::tag)
   .field("serviceCount", &E::serviceCount)
   .field("prize", &E::prize)
   .field("longitude", &E::longitude)
   .field("latitude", &E::latitude)
   .field("scheduleRun", &E::scheduleRun)
   .field("allowMoreMinute", &E::allowMoreMinute)
   .field("lv", &E::lv)
   .field("busy", &E::busy)
   .field("turnCount", &E::turnCount)
   .field("index", &E::index)
   .field("ddate", &E::ddate)
   .field("dop", &E::dop)
   .field("login", &E::login)
   .field("circleName", &E::circleName)
   .field("bindStores", &E::bindStores)
   .field("checked", &E::checked)
   .field("type", &E::type)
   .field("joinCircleQueue", &E::joinCircleQueue)
   .field("extralLeaved", &E::extralLeaved);
)

namespace {

using recordText::orEmpty;

}  // namespace

QString EmployeeItemEntity::getBvExtraOpe() const {
  QStringList parts;
  if (joinCircleQueue == true) parts << QStringLiteral("加班");
  if (extralLeaved == true) parts << QStringLiteral("停牌");
  else if (extralLeaved == false) parts << QStringLiteral("复牌");
  return parts.isEmpty() ? QStringLiteral("无") : parts.join(QStringLiteral("，"));
}

// An employee without a number (the boss often has none) is named alone, not "号王老板".
QString EmployeeItemEntity::getItem() const {
  return (sn && !sn->isEmpty() ? *sn + QStringLiteral("号，") : QString()) + orEmpty(name);
}

QString EmployeeItemEntity::getReferItem() const {
  return (sn && !sn->isEmpty() ? *sn + QStringLiteral("号") : QString()) + name.value_or(QStringLiteral("不指定"));
}

QString EmployeeItemEntity::getDescription() const {
  return QStringLiteral("职位：") + (title ? title->item.value_or(QString()) : QString());
}

QString EmployeeItemEntity::getItemTag() const {
  return role ? enumTitle(*role) : QStringLiteral("unkonw");
}

QString EmployeeItemEntity::findOrderName() const {
  for (const auto& c : RecordContext::instance().circles())
    if (c.id == circleId) return orEmpty(c.name);
  return QStringLiteral("未设置");
}

QString EmployeeItemEntity::getOrder() {
  for (const auto& c : RecordContext::instance().circles()) {
    if (c.id == circleId) {
      circleName = c.name;
      return orEmpty(c.name);
    }
  }
  return QStringLiteral("未设置");
}

QString EmployeeItemEntity::getArriveTime() const {
  return circleDate ? intEx::toTime(*circleDate, QStringLiteral("yyyy年MM月dd日"))
                    : QStringLiteral("未设置");
}

QString EmployeeItemEntity::getEmpQueueDesc() {
  return QStringLiteral("班次：") + getOrder() + QStringLiteral("，开始时间：") + getArriveTime();
}

QString EmployeeItemEntity::findIcon() {
  if (!gender) {
    for (const auto& e : RecordContext::instance().employees()) {
      if (e.id == id) {
        gender = e.gender;
        break;
      }
    }
  }
  if (gender == Gender::MALE) return QStringLiteral("tab/男员工");
  if (gender == Gender::FEMALE) return QStringLiteral("tab/女员工");
  return QStringLiteral("tab/性别保密");
}

QList<qint64> EmployeeItemEntity::findBindServiceIds() const {
  return StringEx::json2ListInt(bindServices).value_or(QList<qint64>{});
}

QList<qint64> EmployeeItemEntity::findBindStoreIds() const {
  return StringEx::json2ListInt(bindStores).value_or(QList<qint64>{});
}

namespace {

// The names of the session's stores with the bound ids, each followed by "，".
QString boundShopNames(const QList<qint64>& ids) {
  const auto& stores = RecordContext::instance().stores();
  QString out;
  for (qint64 id : ids)
    for (const auto& store : stores)
      if (store.id == id) out += store.shopName.value_or(QString()) + QStringLiteral("，");
  return out;
}

}  // namespace

QString EmployeeItemEntity::getBindingShops() const {
  QString names = boundShopNames(findBindStoreIds());
  names.chop(1);
  return names.isEmpty() ? QStringLiteral("无") : names;
}

QString EmployeeItemEntity::bossGetBindingShops() const {
  QString out;
  for (qint64 id : findBindStoreIds())
    out += RecordContext::instance().findStoreNameById(id) + QStringLiteral("，");
  out.chop(1);
  return out;
}

QString EmployeeItemEntity::bossBindingShops() const {
  QString names = boundShopNames(findBindStoreIds());
  names.chop(1);
  if (names.isEmpty()) names = RecordContext::instance().findStoreNameById(storeId.value_or(0));
  return QStringLiteral("可管理店面：") + names;
}

bool EmployeeItemEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  if (key == QLatin1String("title")) return setOptionalField(title, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  return false;
}

}  // namespace tallora
