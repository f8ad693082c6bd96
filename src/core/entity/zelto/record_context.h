#pragma once

// What the member, catalogue, offer and bill records read of the signed-in session: rights,
// role, display settings, store options, the finders over the session's caches and two of
// the caches themselves. The session installs its implementation at login; until then (and
// after logoff) the records see an empty session: no rights, no role, nothing cached.
// The records read it at the moment of each call and keep nothing.

#include <QList>
#include <QString>
#include <optional>
#include <string_view>

#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct CircleEntity;
struct EmployeeItemEntity;
struct Store;
struct WorkOrderEntity;

class RecordContext {
 public:
  virtual ~RecordContext() = default;

  // --- rights and role
  // The permission check for one right code by its name ("c_serial", "c_tel", "cqp",
  // "show_res_phone", "lued", ...).
  virtual bool hasAuth(std::string_view code) const;
  // True when the right `lued` held when the rights were last loaded.
  virtual bool canSeeCommission() const;
  // True when the signed-in role is the boss.
  virtual bool isBoss() const;

  // --- member display settings
  // The display key "A1" ... "A6" of the member view; a missing key counts as shown.
  virtual bool customerDisplay(std::string_view key) const;
  virtual bool showCustomerPoints() const;  // display key "A2"
  virtual bool pointsEnabled() const;       // operator option "vip_points_turn_on"

  // --- store and options
  // The chain of the current store (its `cloudId`), nothing before login.
  virtual std::optional<qint64> currentCloudId() const;
  // An integer store option by its wire key, converted with the option's default.
  virtual qint64 intOption(std::string_view key) const;

  // --- finders over the session's caches (none fails)
  virtual QString findServiceNameById(qint64 id) const;
  virtual QString findEmployeeNameById(qint64 id) const;
  virtual QString findStoreNameById(qint64 id, const QString& defaultName = QString()) const;
  virtual std::optional<QString> findGoodNameById(qint64 id) const;
  virtual QString findGradeNameById(qint64 id) const;
  // A payment method's display name, "支付" appended (nothing for 0 or an unknown id).
  virtual std::optional<QString> findPaymentName(qint64 id) const;
  // A payment method as a copy: cached for a positive id, built in for a negative one.
  virtual std::optional<PaymentEntity> findPayment(qint64 id) const;

  // --- caches
  virtual const QList<CustomerGradeEntity>& grades() const;
  virtual const QList<GradeGoodPriceEntity>& goodPrices() const;

  // --- what the staff, room, work-order and reservation records read
  // An on/off store option by its wire key ("workorder_room_enabled", ...); false when unset.
  virtual bool boolOption(std::string_view key) const;
  // The chain edition is on.
  virtual bool isBv() const;
  // The store's rotations, employees, turn queue, open work orders and the stores the
  // account sees.
  virtual const QList<CircleEntity>& circles() const;
  virtual const QList<EmployeeItemEntity>& employees() const;
  virtual const QList<EmployeeItemEntity>& queueEmployees() const;
  virtual const QList<WorkOrderEntity>& orders() const;
  virtual const QList<Store>& stores() const;
  // Sets the state of the session's reminder copy of a reservation (nothing when none).
  virtual void updateReservationById(qint64 id, ReservState state) const;

  // The installed context, or the empty one.
  static const RecordContext& instance();
  // Installs a context (not owned); nullptr restores the empty one.
  static void set(const RecordContext* context);
};

// Whether commission figures may be shown: the right `lued`, or the boss.
bool commissionVisible();

}  // namespace tallora
