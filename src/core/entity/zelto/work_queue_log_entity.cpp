/*
 * Words a change of the employee queue as a before and after text with its time, operator and
 * device. Both queue states are kept as JSON text and parsed only when shown, through the shared
 * queueText. Its entries each end in a comma, which getDescription cuts off before it puts the
 * lists in brackets.
 */
#include "core/entity/zelto/work_queue_log_entity.h"

#include "core/entity/json_convert.h"
#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

using Q = WorkQueueLogEntity;

TALLORA_RECORD_CODEC(WorkQueueLogEntity,
  c.field("id", &Q::id)
   .field("storeId", &Q::storeId)
   .field("type", &Q::type)
   .field("description", &Q::description)
   .field("queue", &Q::queue)
   .field("last_queue", &Q::last_queue)
   .field("cdate", &Q::cdate)
   .field("operatorId", &Q::operatorId)
   .field("operatorName", &Q::operatorName)
   .field("item", &Q::item)
   .field("console", &Q::console);
)

namespace {

// One text per employee of a queue state; elements that are not objects, and a text that is
// not a JSON list, show nothing.
QString queueText(const QString& text, bool withSuspension) {
  const Json list = parseJsonLenient(text.toStdString());
  // Covers a failed parse as well as valid JSON of another kind.
  if (!list.is_array()) return {};
  QString out;
  for (const auto& e : list) {
    if (!e.is_object()) continue;
    const auto sn = e.find("sn");
    if (sn != e.end() && !sn->is_null()) out += json_detail::textForm(*sn) + QStringLiteral("号");
    const auto name = e.find("name");
    if (name != e.end() && !name->is_null()) out += json_detail::textForm(*name);
    const auto turns = e.find("turnCount");
    // Unlike sn and name, the turn count is always printed, with 0 for a missing or null value. An
    // entry with sn 3, name A, turnCount 2 and leaved true gives "3号A(2圈)(停牌)，".
    out += QStringLiteral("(") +
           (turns != e.end() && !turns->is_null() ? json_detail::textForm(*turns)
                                                  : QStringLiteral("0")) +
           QStringLiteral("圈)");
    if (withSuspension) {
      const auto leaved = e.find("leaved");
      // The boolean check must precede get<bool>, which throws on other types; a text "true" does
      // not count as suspended.
      if (leaved != e.end() && leaved->is_boolean() && leaved->get<bool>())
        out += QStringLiteral("(停牌)");
    }
    out += QStringLiteral("，");
  }
  return out;
}

QString logTime(const Q& q) { return intEx::toTime(q.cdate.value_or(0)); }

}  // namespace

QString WorkQueueLogEntity::getQueue() const { return queue ? queueText(*queue, true) : QString(); }

QString WorkQueueLogEntity::getLastQueue() const {
  // The word for an empty queue carries a comma like the list entries, so that the caller's
  // chop(1) removes the comma and not the word.
  return last_queue ? queueText(*last_queue, false) : QStringLiteral("空，");
}

QString WorkQueueLogEntity::getDescription() const {
  QString before = getLastQueue();
  // On an empty text chop does nothing, so a queue without entries leaves empty brackets.
  before.chop(1);
  QString after = getQueue();
  after.chop(1);
  QString tail;
  if (operatorName && !operatorName->isEmpty()) tail += QStringLiteral("，\n操作员：") + *operatorName;
  if (console && !console->isEmpty()) tail += QStringLiteral("，\n设备：") + *console;
  return QStringLiteral("变更前：【") + before + QStringLiteral("】，\n变更后：【") + after +
         QStringLiteral("】\n操作时间：") + logTime(*this) + tail;
}

bool WorkQueueLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("type")) {
    if (value.is_null()) {
      type.reset();
      return true;
    }
    if (!value.is_string()) return false;
    // The name is looked up before anything is assigned, so an unknown one returns false and keeps
    // the old type; null, handled above, clears it.
    const auto t = enumByName<WorkQueueType>(value.get_ref<const std::string&>());
    if (!t) return false;
    type = *t;
    return true;
  }
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
