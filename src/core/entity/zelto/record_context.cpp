/*
 * Gives records one access point to the signed-in session without tying them to its
 * implementation. The base class answers each query with a neutral value, so records still work
 * when nothing is installed; a session overrides the queries and is installed with set. Callers
 * fetch the active context from instance, which falls back to a shared empty object when none is
 * installed or the call comes from a thread other than the UI thread.
 */
#include "core/entity/zelto/record_context.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/work_order_entity.h"

namespace tallora {

namespace {

Q_LOGGING_CATEGORY(lcRecordContext, "tallora.core.entity")

const RecordContext* g_context = nullptr;

// Without an application object there is no UI thread to compare with, so the calling thread is
// then accepted and instance hands it the installed context.
bool onUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

const RecordContext& emptyContext() {
  // The static object outlives the call, so the reference stays valid, and C++ constructs it once
  // even when several worker threads arrive together.
  static const RecordContext empty;
  return empty;
}

}  // namespace

bool RecordContext::hasAuth(std::string_view) const { return false; }
bool RecordContext::canSeeCommission() const { return false; }
bool RecordContext::isBoss() const { return false; }
// Display settings default to shown, while the rights above default to denied.
bool RecordContext::customerDisplay(std::string_view) const { return true; }
bool RecordContext::showCustomerPoints() const { return true; }
bool RecordContext::pointsEnabled() const { return false; }
std::optional<qint64> RecordContext::currentCloudId() const { return std::nullopt; }
qint64 RecordContext::intOption(std::string_view) const { return 0; }
QString RecordContext::findServiceNameById(qint64) const { return {}; }
QString RecordContext::findEmployeeNameById(qint64) const { return {}; }
QString RecordContext::findStoreNameById(qint64, const QString& defaultName) const {
  return defaultName;
}
std::optional<QString> RecordContext::findGoodNameById(qint64) const { return std::nullopt; }
QString RecordContext::findGradeNameById(qint64) const { return {}; }
std::optional<QString> RecordContext::findPaymentName(qint64) const { return std::nullopt; }
std::optional<PaymentEntity> RecordContext::findPayment(qint64) const { return std::nullopt; }

const QList<CustomerGradeEntity>& RecordContext::grades() const {
  // The result is a reference, so the empty list must be static; a local one would be gone before
  // the caller reads it.
  static const QList<CustomerGradeEntity> none;
  return none;
}

const QList<GradeGoodPriceEntity>& RecordContext::goodPrices() const {
  static const QList<GradeGoodPriceEntity> none;
  return none;
}

bool RecordContext::boolOption(std::string_view) const { return false; }
bool RecordContext::isBv() const { return false; }

const QList<CircleEntity>& RecordContext::circles() const {
  static const QList<CircleEntity> none;
  return none;
}

const QList<EmployeeItemEntity>& RecordContext::employees() const {
  static const QList<EmployeeItemEntity> none;
  return none;
}

// Goes through the virtual employees(), so an implementation that overrides just that one serves
// the same list as its turn queue.
const QList<EmployeeItemEntity>& RecordContext::queueEmployees() const { return employees(); }

const QList<WorkOrderEntity>& RecordContext::orders() const {
  static const QList<WorkOrderEntity> none;
  return none;
}

const QList<Store>& RecordContext::stores() const {
  static const QList<Store> none;
  return none;
}

void RecordContext::updateReservationById(qint64, ReservState) const {}

const RecordContext& RecordContext::instance() {
  // The session belongs to the UI thread. Records are decoded on worker threads and must not
  // read it there: such a read would race with the session's writes, so it sees the empty
  // session and is reported.
  if (!onUiThread()) {
    qCWarning(lcRecordContext) << "record context read off the UI thread";
    return emptyContext();
  }
  return g_context ? *g_context : emptyContext();
}

// Stores the bare pointer: the context must stay alive until another one, or nullptr, is set.
void RecordContext::set(const RecordContext* context) { g_context = context; }

bool commissionVisible() {
  // Off the UI thread this is the empty context, so the answer there is false whatever the user's
  // rights or role.
  const auto& ctx = RecordContext::instance();
  return ctx.canSeeCommission() || ctx.isBoss();
}

}  // namespace tallora
