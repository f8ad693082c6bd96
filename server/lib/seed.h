#pragma once

// The demo chain a new data file starts with: one store, four logins (boss, manager,
// cashier, employee), members, services, goods, payment types, rooms and employees.

#include <QString>

namespace tallora::standin {

struct StandinContext;

namespace demo {
constexpr qint64 kStoreId = 2;  // the client's store id before any login
constexpr qint64 kCloudId = 1;
constexpr qint64 kServerId = 1;
inline const QString kPassword = QStringLiteral("123456");
inline const QString kBossLogin = QStringLiteral("13800138000");
inline const QString kManagerLogin = QStringLiteral("13800138001");
inline const QString kCashierLogin = QStringLiteral("13800138002");
inline const QString kEmployeeLogin = QStringLiteral("13800138003");
inline const QString kStoreName = QStringLiteral("Tallora演示店");
}  // namespace demo

// Writes the demo chain in one transaction, one seed per area (lib/seed/seeds.h), and marks
// the file as seeded.
void seedDemoChain(StandinContext& ctx);

}  // namespace tallora::standin
