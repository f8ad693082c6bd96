/*
 * Converts permission codes between enum, numeric index, bare name and role-prefixed name, and
 * decides whether a role holds a code. The families and AllAuth are linked by name alone, so a
 * renamed row loses its partner.
 */
#include "core/enums/auth.h"

namespace tallora {

namespace {

// Must stay ascending: each gap passed moves the index on to the next test. Position 85 becomes 86
// at 21, 87 at 55, then 88, 89 and 90.
constexpr int kUnusedAllAuthIndices[] = {21, 55, 87, 88, 89, 92};

template <class E>
QString stemOf(E auth) {
  // Every family name starts with its two-letter prefix.
  return enumNameQ(auth).mid(2);
}

}  // namespace

int allAuthIndex(AllAuth auth) {
  int index = enumIndex(auth);
  for (int unused : kUnusedAllAuthIndices)
    if (index >= unused) ++index;
  return index;
}

std::optional<AllAuth> allAuthAtIndex(int index) {
  int position = index;
  for (int unused : kUnusedAllAuthIndices) {
    if (index == unused) return std::nullopt;
    // Compares the given index, not the shrinking position: 22 passes one gap and yields position
    // 21, `dc`.
    if (index > unused) --position;
  }
  return enumAt<AllAuth>(position);
}

std::optional<AllAuth> allAuthByName(const QString& name) { return enumByName<AllAuth>(name); }

QString authPrefix(RoleEnum role) {
  switch (role) {
    case RoleEnum::MANAGER: return QStringLiteral("m_");
    case RoleEnum::CASHIER: return QStringLiteral("c_");
    case RoleEnum::EMPLOYEE: return QStringLiteral("e_");
    default: return {};
  }
}

QString grantedName(RoleEnum role, AllAuth auth) {
  const QString prefix = authPrefix(role);
  // The prefix is added even to a code that has one of its own: `c_tel` becomes "c_c_tel" for a
  // cashier.
  return prefix.isEmpty() ? QString() : prefix + enumNameQ(auth);
}

std::span<const EnumEntry> authFamily(RoleEnum role) {
  switch (role) {
    case RoleEnum::MANAGER: return EnumTraits<ManageAuth>::entries;
    case RoleEnum::CASHIER: return EnumTraits<CashierAuth>::entries;
    case RoleEnum::EMPLOYEE: return EnumTraits<EmployeeAuth>::entries;
    default: return {};
  }
}

bool roleHolds(RoleEnum role, AllAuth auth, const std::function<bool(const QString& entry)>& granted) {
  switch (role) {
    case RoleEnum::BOSS:
    case RoleEnum::ACCOUNTING:
    case RoleEnum::GOODMANAGER:
      return true;
    case RoleEnum::CASHIER:
    case RoleEnum::MANAGER:
      // Neither family has a `store_options` entry, so it could not be granted by name.
      if (auth == AllAuth::store_options) return true;
      [[fallthrough]];
    case RoleEnum::EMPLOYEE:
      // An empty function grants nothing.
      return granted && granted(grantedName(role, auth));
    case RoleEnum::unkonw:
      break;
  }
  return false;
}

QStringList authFamilyNames(RoleEnum role) {
  QStringList names;
  for (const EnumEntry& e : authFamily(role)) names.push_back(QString::fromLatin1(e.name));
  return names;
}

QString authStem(ManageAuth auth) { return stemOf(auth); }
QString authStem(CashierAuth auth) { return stemOf(auth); }
QString authStem(EmployeeAuth auth) { return stemOf(auth); }

std::optional<AllAuth> allAuthOf(ManageAuth auth) { return allAuthByName(authStem(auth)); }
std::optional<AllAuth> allAuthOf(CashierAuth auth) { return allAuthByName(authStem(auth)); }
std::optional<AllAuth> allAuthOf(EmployeeAuth auth) { return allAuthByName(authStem(auth)); }

}  // namespace tallora
