/*
 * Routes reads of rights, names and lists through one program-wide Session pointer, and masks
 * member numbers by the rights it reports. Until install is called, a default Session answers: no
 * rights, no lists, empty names, so numbers come out masked and commissions hidden.
 */
#pragma once

// TEMPORARY: stand-ins for the shared text helpers, rights and session reads until the shared
// ones land on main; every caller moves to them and this file goes.

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <functional>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

// Declarations are enough because the lists are only handed out by pointer.
struct CircleEntity;
struct EmployeeItemEntity;
struct WorkOrderEntity;
struct PaymentEntity;
// Declared without a base, these enums have int as their underlying type, and their full
// definitions must agree.
enum class ReservState;
enum class RoleEnum;

namespace pending {

// Session reads; tests install their own.
class Session {
 public:
  virtual ~Session() = default;
  virtual bool isBoss() const { return false; }
  virtual bool hasAuth(const char* right) const { (void)right; return false; }
  virtual bool canSeeCommission() const { return false; }
  virtual bool isBv() const { return false; }
  virtual bool optionBool(const char* key) const { (void)key; return false; }
  // The list reads return null for "no list", which callers must tell apart from an empty one.
  virtual const QList<CircleEntity>* circles() const { return nullptr; }
  virtual const QList<EmployeeItemEntity>* employees() const { return nullptr; }
  virtual const QList<EmployeeItemEntity>* queueEmployees() const { return nullptr; }
  virtual const QList<WorkOrderEntity>* orders() const { return nullptr; }
  virtual QList<std::pair<qint64, QString>> stores() const { return {}; }
  virtual QString findStoreNameById(qint64 id, const QString& def = {}) const { (void)id; return def; }
  virtual QString findEmployeeNameById(qint64 id) const { (void)id; return {}; }
  virtual std::optional<QString> findPaymentName(qint64 id) const { (void)id; return std::nullopt; }
  virtual std::optional<QString> findPaymentRecordName(qint64 id) const { (void)id; return std::nullopt; }
  virtual void updateReservationById(qint64 id, ReservState state) const { (void)id; (void)state; }

  static const Session& get() { return *slot(); }
  // The pointer is kept without ownership, so the session must outlive its use; installing null
  // brings back the defaults.
  static void install(const Session* s) {
    static Session none;
    slot() = s ? s : &none;
  }

 private:
  static const Session*& slot() {
    static Session none;
    static const Session* cur = &none;
    return cur;
  }
};

// Commission figures show with the right `lued`, or to the boss.
inline bool commissionVisible() {
  return Session::get().canSeeCommission() || Session::get().isBoss();
}

// Up to three characters become as many stars, and an empty text stays empty. From eight on, the
// first three and last four remain: "12345678901" gives "123****8901". The four stars are fixed
// and do not tell how many characters they replace.
inline QString maskNumber(const QString& text) {
  const qsizetype n = text.size();
  if (n <= 3) return QString(n, QLatin1Char('*'));
  const qsizetype from = n >= 8 ? 3 : 0;
  return text.left(from) + QStringLiteral("****") + text.right(4);
}
inline QString maskCardNumber(const QString& s) {
  return Session::get().hasAuth("c_serial") ? s : maskNumber(s);
}
inline QString maskMemberPhone(const QString& s) {
  return Session::get().hasAuth("c_tel") ? s : maskNumber(s);
}

}  // namespace pending
}  // namespace tallora
