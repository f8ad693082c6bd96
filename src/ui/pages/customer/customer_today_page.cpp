/*
 * Sets up a query list of the members whose birthday falls on the current day, and opens the SMS
 * page for the tapped member or for a group. All behaviour sits in the QueryList description from
 * todayMembers(), which the constructor hands to the base page.
 */
#include "ui/pages/sms/sms_routes.h"
#include "ui/pages/customer/customer_today_page.h"

#include <QPointer>

#include "core/endpoints/customer_endpoints.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

using TodayMember = CustomerEntity;

// The SMS page with these members.
void todayOpenSms(QWidget* page, const QList<TodayMember>& members) {
  pushRoute(page, SendSmsToCustomerRoute{.members = members});
}

QueryList<TodayMember> todayMembers() {
  QueryList<TodayMember> d;
  d.title = QStringLiteral("今日生日会员");
  d.url = endpoints::kCustomerQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), true);
  // Computed while the page is being constructed, so the day stays the one on which it was opened.
  d.startCriteria = customer_search::birthdayCriteria(Clock::now().date());
  d.icon = ListItemIcon::circle;
  d.phoneRow = [](const TodayMember& m) { return std::pair(m.getTitle(), CustomerTodayPage::birthdayLine(m)); };
  d.onOpen = [](QueryListPage<TodayMember>& page, const TodayMember& row, int) {
    // The dialog's answer can come after the page is gone, so the callback holds a guarded pointer
    // and a copy of the row.
    QPointer<QueryListPage<TodayMember>> self(&page);
    DateSearchDialog::sendSms(
        &page,
        [self, row](const ObjectItemEntity& choice) {
          if (!self) return;
          QList<TodayMember> targets;
          // A choice without an id counts as 0 and means this member alone.
          if (choice.id.value_or(0) == 0) {
            targets.append(row);
          } else if (auto* p = self->queryPresenter()) {
            // Only the pages loaded so far.
            targets = p->items.list();
          }
          todayOpenSms(self, targets);
        },
        row);
  };
  return d;
}

}  // namespace

CustomerTodayPage::CustomerTodayPage(QWidget* parent) : QueryListPage(todayMembers(), parent) {
  setObjectName(QStringLiteral("CustomerTodayPage"));
}

// Missing parts do not drop the line: no phone leaves that part blank, and a missing month or day
// prints as 0.
QString CustomerTodayPage::birthdayLine(const CustomerEntity& member) {
  return QStringLiteral("电话：") + member.tel.value_or(QString()) + QStringLiteral("，\n生日：") +
         QString::number(member.month.value_or(0)) + QStringLiteral("月") + QString::number(member.day.value_or(0)) +
         QStringLiteral("日");
}

}  // namespace tallora
