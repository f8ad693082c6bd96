#pragma once

// What the stand-in knows per record module ("api/<module>/..."): which change bits a
// write sets, whether the rows belong to the whole chain, and which fields carry an
// enumeration by name. Each area describes its modules (StoreRoutes::describe).

#include <QString>
#include <QStringList>

#include <optional>

#include "core/enums/enum_traits.h"
#include "core/enums/functions.h"
#include "lib/criteria.h"

namespace tallora::standin {

// Change bits of the answers' `cn`.
namespace change {
constexpr qint64 kRooms = 0x4;
constexpr qint64 kChargeActivities = 0x10;
constexpr qint64 kEmployees = 0x20;
constexpr qint64 kPayments = 0x40;
constexpr qint64 kServices = 0x80;
constexpr qint64 kTitles = 0x100;
constexpr qint64 kOrders = 0x200;
constexpr qint64 kStores = 0x400;
constexpr qint64 kGrades = 0x800;
constexpr qint64 kStoreOptions = 0x1000;
constexpr qint64 kStoreCatalogue = 0x2000;
constexpr qint64 kReservations = 0x4000;
constexpr qint64 kAllGoods = 0x10000;
constexpr qint64 kQueue = 0x100000;
constexpr qint64 kOperatorOptions = 0x400000;
constexpr qint64 kSettlePrices = 0x1000000;
constexpr qint64 kOffers = 0x10000000;
constexpr qint64 kRoleOrRights = 0x40000000;
}  // namespace change

struct ModuleInfo {
  qint64 changeBits = 0;
  // Rows shared by every store of the chain (cards, members, the catalogue of services
  // and goods as a whole); other modules keep rows per store.
  bool chainWide = false;
  const EnumFields* enums = nullptr;
  // The records keep their creation time as text rather than epoch milliseconds.
  bool textCdate = false;
  // The client page that edits the records: a create, update or delete needs its roles and
  // rights. None: any member of the store may write them (orders, reservations, the queue).
  std::optional<Functions> writePage = std::nullopt;
  // Amounts the records carry that the servers reckon with (key, its name in answers): a
  // generic create or update reads each with the money reader and refuses one it cannot read.
  QList<QPair<const char*, QString>> amounts = {};
  // The records are written only by the module's own endpoints, which check what a generic
  // write cannot (a payment's month, employee and till): a generic create, update or delete
  // is refused.
  bool ownWritesOnly = false;
};

// The value names of an enumeration in declaration order, for EnumFields.
template <class E>
QStringList enumNames() {
  QStringList out;
  for (const auto& e : EnumTraits<E>::entries) out.append(QString::fromLatin1(e.name));
  return out;
}

}  // namespace tallora::standin
