/*
 * Answers the records' questions about rights, options, names and lists from the global session,
 * so that they depend on the RecordContext interface alone. Nearly every method forwards to
 * GlobalInfo or an option utility at the moment of the call, and the object holds no state of its
 * own. installSessionRecordContext must run before records can reach the session through it.
 */
#include "core/global/session_record_context.h"

#include "core/entity/zelto/record_context.h"
#include "core/global/boss_option_util.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/global/ui_hooks.h"

namespace tallora {

namespace {

// A string_view need not end in a null character, so its size is passed along.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

class SessionRecordContext final : public RecordContext {
 public:
  bool hasAuth(std::string_view code) const override {
    // A code that names no right is refused, for the boss as well.
    const auto auth = allAuthByName(text(code));
    return auth && GlobalInfo::hasAuth(*auth);
  }
  bool canSeeCommission() const override { return GlobalInfo::canViewCommission; }
  // The role is optional, and an absent one compares unequal, so a session without a role is not
  // the boss.
  bool isBoss() const override { return GlobalInfo::role == RoleEnum::BOSS; }

  bool customerDisplay(std::string_view key) const override {
    const Json& settings = GlobalInfo::customerDisplaySettings;
    // Settings that are not a JSON object hide nothing. With {"A2": false} customer points are
    // hidden; with {"A2": 0} they are shown, since 0 is not a boolean.
    if (!settings.is_object()) return true;
    const auto it = settings.find(std::string(key));
    // Only a switch that is off hides; a missing key counts as shown.
    return it == settings.end() || !it->is_boolean() || it->get<bool>();
  }
  bool showCustomerPoints() const override { return customerDisplay("A2"); }
  bool pointsEnabled() const override {
    return BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  }

  std::optional<qint64> currentCloudId() const override {
    return GlobalInfo::store ? GlobalInfo::store->cloudId : std::nullopt;
  }
  qint64 intOption(std::string_view key) const override {
    const QString k = text(key);
    // The fallback handed over is the option's own default text as a number, or 0 when that text
    // does not parse.
    return StoreOptionUtils::getOptionIntByKey(k, StringEx::toInt(defaultOf(k)).value_or(0));
  }
  bool boolOption(std::string_view key) const override {
    const QString k = text(key);
    // Just the exact text "true" gives a true fallback; "True" or "1" gives false.
    return StoreOptionUtils::getOptionBoolByKey(k, defaultOf(k) == QLatin1String("true"));
  }
  bool isBv() const override { return GlobalInfo::isBv(); }

  QString findServiceNameById(qint64 id) const override { return GlobalInfo::findServiceNameById(id); }
  QString findEmployeeNameById(qint64 id) const override { return GlobalInfo::findEmployeeNameById(id); }
  QString findStoreNameById(qint64 id, const QString& defaultName) const override {
    return GlobalInfo::findStoreNameById(id, defaultName);
  }
  std::optional<QString> findGoodNameById(qint64 id) const override { return GlobalInfo::findGoodNameById(id); }
  QString findGradeNameById(qint64 id) const override { return GlobalInfo::findGradeNameById(id); }
  std::optional<QString> findPaymentName(qint64 id) const override { return GlobalInfo::findPaymentName(id); }
  std::optional<PaymentEntity> findPayment(qint64 id) const override { return GlobalFinder::findPayment(id); }

  // These lists are returned by reference, not copied: a caller sees later session changes, and
  // must not keep iterators across one.
  const QList<CustomerGradeEntity>& grades() const override { return GlobalInfo::grades; }
  const QList<GradeGoodPriceEntity>& goodPrices() const override { return GlobalInfo::goodPrices; }
  const QList<CircleEntity>& circles() const override { return GlobalInfo::circles; }
  const QList<EmployeeItemEntity>& employees() const override { return GlobalInfo::employees; }
  const QList<EmployeeItemEntity>& queueEmployees() const override { return GlobalInfo::queueEmployees; }
  const QList<WorkOrderEntity>& orders() const override { return GlobalInfo::orders; }
  const QList<Store>& stores() const override { return GlobalInfo::stores; }
  void updateReservationById(qint64 id, ReservState state) const override {
    // The hook may be unset, in which case the update is silently dropped.
    if (const auto& f = sessionHooks().updateReservationById) f(id, state);
  }

 private:
  // The default text of the store option with that key ("" for a key no option has); the
  // records name options by key.
  static QString defaultOf(const QString& key) {
    // The first option with the key wins.
    for (ZELKIOption o : enumValues<ZELKIOption>())
      if (zelkiOptionKey(o) == key) return zelkiOptionDefault(o);
    return QString();
  }
};

}  // namespace

void installSessionRecordContext() {
  // The context is registered by address, so it has static storage; installing again registers the
  // same object.
  static const SessionRecordContext context;
  RecordContext::set(&context);
}

}  // namespace tallora
