#include "core/entity/zelto/record_context.h"

namespace tallora {

namespace {

const RecordContext* g_context = nullptr;

const RecordContext& emptyContext() {
  static const RecordContext empty;
  return empty;
}

}  // namespace

bool RecordContext::hasAuth(std::string_view) const { return false; }
bool RecordContext::canSeeCommission() const { return false; }
bool RecordContext::isBoss() const { return false; }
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
  static const QList<CustomerGradeEntity> none;
  return none;
}

const QList<GradeGoodPriceEntity>& RecordContext::goodPrices() const {
  static const QList<GradeGoodPriceEntity> none;
  return none;
}

const RecordContext& RecordContext::instance() { return g_context ? *g_context : emptyContext(); }

void RecordContext::set(const RecordContext* context) { g_context = context; }

bool commissionVisible() {
  const auto& ctx = RecordContext::instance();
  return ctx.canSeeCommission() || ctx.isBoss();
}

}  // namespace tallora
