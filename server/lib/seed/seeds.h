#pragma once

// The seed functions of the demo chain, one per area, each in lib/seed/<area>_seed.cpp
// where it says what it adds.

namespace tallora::standin {

class DemoSeed;

void seedStore(DemoSeed& seed);
void seedEmployees(DemoSeed& seed);
void seedAccounts(DemoSeed& seed);  // after the employees
void seedCatalogue(DemoSeed& seed);
void seedGrades(DemoSeed& seed);
void seedPayments(DemoSeed& seed);
void seedOffers(DemoSeed& seed);
void seedRooms(DemoSeed& seed);
void seedCustomers(DemoSeed& seed);
void seedOnceCardHolder(DemoSeed& seed);  // after the members
void seedCardLogs(DemoSeed& seed);        // after the members
void seedRechargeRecords(DemoSeed& seed);  // after the members and the employees
void seedLedger(DemoSeed& seed);
void seedOrders(DemoSeed& seed);
void seedReservations(DemoSeed& seed);
void seedConsumes(DemoSeed& seed);  // after the ledger
void seedOptions(DemoSeed& seed);
void seedEmployeeWork(DemoSeed& seed);  // after the options
void seedPayroll(DemoSeed& seed);        // after the accounts
void seedRecharges(DemoSeed& seed);  // after the options and the employees
void seedAttendance(DemoSeed& seed);
void seedBalanceItems(DemoSeed& seed);
void seedCash(DemoSeed& seed);  // after the employees and the payment types
void seedAudit(DemoSeed& seed);  // after the members, the grades and the income and expense items
void seedSalesStat(DemoSeed& seed);  // after the employees and the services
void seedNotices(DemoSeed& seed);
void seedSms(DemoSeed& seed);
void seedCases(DemoSeed& seed);  // after the members and the employees
void seedWechat(DemoSeed& seed);
void seedWxBroadcasts(DemoSeed& seed);  // after the official account
void seedWxKf(DemoSeed& seed);
void seedServiceDesk(DemoSeed& seed);  // after the accounts
void seedPartners(DemoSeed& seed);        // after the grades
void seedTrade(DemoSeed& seed);           // after the partners, the goods and the bills
void seedWorkLogs(DemoSeed& seed);        // after the employees
void seedMemberLogs(DemoSeed& seed);      // after the members
void seedWorkCommissions(DemoSeed& seed);  // after the bills, the work orders and the goods sales
void seedDeletedRecords(DemoSeed& seed);  // last: its ids follow the others'
void seedMoneyStamps(DemoSeed& seed);     // after every money record, adding none

// The order they run in: a seed may use what an earlier one added (members name their
// card grade, grade prices name services and goods). A new area adds its line where its
// records' dependencies are already there.
using SeedFunction = void (*)(DemoSeed&);
inline constexpr SeedFunction kDemoSeeds[] = {
    seedStore,
    seedEmployees,
    seedAccounts,
    seedCatalogue,
    seedGrades,
    seedPayments,
    seedOffers,
    seedRooms,
    seedCustomers,
    seedOnceCardHolder,
    seedCardLogs,
    seedRechargeRecords,
    seedLedger,
    seedOrders,
    seedReservations,
    seedConsumes,
    seedOptions,
    seedEmployeeWork,
    seedPayroll,
    seedRecharges,
    seedAttendance,
    seedBalanceItems,
    seedCash,
    seedAudit,
    seedSalesStat,
    seedNotices,
    seedSms,
    seedCases,
    seedWechat,
    seedWxBroadcasts,
    seedWxKf,
    seedServiceDesk,
    seedPartners,
    seedTrade,
    seedWorkLogs,
    seedMemberLogs,
    seedWorkCommissions,
    seedDeletedRecords,
    seedMoneyStamps,
};

}  // namespace tallora::standin
