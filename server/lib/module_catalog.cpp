/*
 * Maps a module's name to its change bits, its scope and the fields that hold enumeration names.
 * The table is built on the first lookup and only read afterwards, and moduleInfo hands out copies
 * of its entries.
 */
#include "lib/module_catalog.h"

#include <QHash>

#include "core/enums/card_type.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"

namespace tallora::standin {

namespace {

// The order of the names follows EnumTraits<E>::entries, so reordering the entries there reorders
// these lists.
template <class E>
QStringList namesOf() {
  QStringList out;
  for (const auto& e : EnumTraits<E>::entries) out.append(QString::fromLatin1(e.name));
  return out;
}

const QHash<QString, ModuleInfo>& table() {
  // These lists are static because the table keeps their addresses: the pointer in every copied
  // ModuleInfo must stay valid after this function returns.
  static const EnumFields employeeEnums{{QStringLiteral("role"), namesOf<RoleEnum>()},
                                        {QStringLiteral("gender"), namesOf<Gender>()}};
  static const EnumFields customerEnums{{QStringLiteral("gender"), namesOf<Gender>()},
                                        {QStringLiteral("vs"), namesOf<MemberState>()}};
  static const EnumFields gradeEnums{{QStringLiteral("cardType"), namesOf<CardType>()},
                                     {QStringLiteral("termType"), namesOf<CustomerTerm>()}};
  static const EnumFields titleEnums{{QStringLiteral("vs"), namesOf<ValidState>()}};
  static const EnumFields paymentEnums{{QStringLiteral("category"), namesOf<PaymentType>()}};
  static const EnumFields reservationEnums{{QStringLiteral("state"), namesOf<ReservState>()}};

  // Fields left out of an entry keep the defaults of ModuleInfo. A module that touches two kinds
  // of data joins their bits: "service" carries 0x80 | 0x2000 = 0x2080. The fourth value of "good"
  // sets textCdate.
  static const QHash<QString, ModuleInfo> t{
      {QStringLiteral("room"), {change::kRooms, false, nullptr}},
      {QStringLiteral("chargeactivity"), {change::kChargeActivities, false, nullptr}},
      {QStringLiteral("employee"), {change::kEmployees, false, &employeeEnums}},
      {QStringLiteral("paytype"), {change::kPayments, false, &paymentEnums}},
      {QStringLiteral("service"), {change::kServices | change::kStoreCatalogue, false, nullptr}},
      {QStringLiteral("title"), {change::kTitles, false, &titleEnums}},
      {QStringLiteral("order"), {change::kOrders, false, nullptr}},
      {QStringLiteral("store"), {change::kStores, true, nullptr}},
      {QStringLiteral("grade"), {change::kGrades, true, &gradeEnums}},
      {QStringLiteral("reservation"), {change::kReservations, false, &reservationEnums}},
      {QStringLiteral("good"), {change::kAllGoods | change::kStoreCatalogue, false, nullptr, true}},
      {QStringLiteral("queue2"), {change::kQueue, false, nullptr}},
      {QStringLiteral("settleprice"), {change::kSettlePrices, false, nullptr}},
      {QStringLiteral("offer"), {change::kOffers, false, nullptr}},
      {QStringLiteral("customer"), {0, true, &customerEnums}},
  };
  return t;
}

}  // namespace

// An unlisted name is no error: it yields a default ModuleInfo with no change bits, per-store rows
// and a null enums pointer, so callers must check that pointer.
ModuleInfo moduleInfo(const QString& module) { return table().value(module); }

}  // namespace tallora::standin
