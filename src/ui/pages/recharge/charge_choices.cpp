/*
 * Turns dialog results into changes of a ChargeForm. Each function builds its rows or exclusions
 * from the form's current state, opens a dialog and returns at once; the callback later changes
 * the form and then runs `redraw`. The callbacks hold a QPointer to the page and test it before
 * touching `form`, because the page owns the form and both may be gone by then. Choosing the
 * direct charge for a once card leads straight on into the package choice.
 */
#include "ui/pages/recharge/charge_choices.h"

#include <QPointer>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/recharge/recharge_activity_service_pages.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora::charge_choices {

void chooseActivity(QWidget* page, ChargeForm* form, Redraw redraw) {
  QList<ObjectItemEntity> rows;
  for (const ChargeActivityEntity& a : form->activities) {
    ObjectItemEntity row(a.id, a.name.value_or(QString()));
    // The row carries the whole activity, so the callback needs no lookup by id. The direct row
    // below has neither id nor entity.
    row.entity = a;
    rows << row;
  }
  if (form->options.directAllowed) rows << ObjectItemEntity(std::nullopt, QStringLiteral("直充"));
  QPointer<QWidget> self(page);
  DialogSelectUtils::showListSelectWithItemDialog(
      page, QStringLiteral("充值活动"), rows, [self, form, redraw](const ObjectItemEntity& row) {
        if (!self) return;
        // The pointer form of any_cast gives null for the direct row instead of throwing, and null
        // is what stands for a direct charge from here on.
        const auto* a = std::any_cast<ChargeActivityEntity>(&row.entity);
        form->chooseActivity(a ? std::optional(*a) : std::nullopt);
        redraw();
        // Must follow form->chooseActivity(), which clears `activityChosen` for a direct charge;
        // choosePackage() returns at once while an activity is chosen.
        if (!a && form->onceCard) choosePackage(self, form, redraw);
      });
}

void choosePayment(QWidget* page, ChargeForm* form, Redraw redraw) {
  QPointer<QWidget> self(page);
  DialogSelectUtils::showPaymentSelectDialog(
      page,
      [self, form, redraw](std::optional<PaymentEntity> p) {
        // Closing without a payment leaves the form alone and skips the redraw.
        if (!self || !p) return;
        form->choosePayment(*p);
        redraw();
      },
      {.excludeIds = form->unsupportedPayments(), .hasMultiConsume = true});
}

void choosePaymentWithOther(QWidget* page, ChargeForm* form, int kind, Redraw redraw) {
  QList<qint64> exclude = form->unsupportedPayments();
  // The secondary list leaves out the current major payment, so one charge is not split over the
  // same payment twice.
  if (kind == 1) exclude << form->majorPayment.value;
  QPointer<QWidget> self(page);
  DialogSelectUtils::showPaymentSelectDialog(
      page,
      [self, form, kind, redraw](std::optional<PaymentEntity> p) {
        // An empty choice means something for the secondary payment alone: it removes it. For the
        // major one it is ignored.
        if (!self || (kind == 0 && !p)) return;
        form->choosePaymentWithOther(kind, p);
        redraw();
      },
      {.excludeIds = exclude, .hasEmpty = kind == 1});
}

void chooseTerm(QWidget* page, ChargeForm* form, bool extendWording, Redraw redraw) {
  // On the create page, keeping the term is offered when the chosen activity itself sets none.
  const bool none = form->activityChosen && form->activity && form->activity->termType == CustomerTerm::NONE;
  // The recharge page offers "维持不变" also for a direct charge (no activity term to keep).
  const bool offerNone = form->createPage ? none : (!form->activity || form->activity->termType == CustomerTerm::NONE);
  // A time card is sold for a period, so unlimited validity is not on offer for it.
  const bool forever = form->cardKind() != CardType::TIME_CARD;
  QPointer<QWidget> self(page);
  DialogSelectUtils::showCustomerVdateSelectDialog(
      page, extendWording,
      [self, form, redraw](std::optional<GradeVdateType> t) {
        if (!self) return;
        // One moment is taken when the row is picked and reused after a custom input, so the time
        // spent typing does not shift the expiry.
        const qint64 now = Clock::currentMs();
        auto apply = [self, form, redraw, now](qint64 n, CustomerTerm k, const QString& text) {
          if (!self) return;
          form->updateVtime(n, k, text, now);
          redraw();
        };
        // No type means that the term stays unchanged; updateVtime() sets its own text for it, so
        // the empty one is not shown.
        if (!t) return apply(0, CustomerTerm::NONE, QString());
        switch (*t) {
          // Fixed periods are passed as months, for example 24 for two years. The text given here
          // is the first half of what is shown; updateVtime() adds the date.
          case GradeVdateType::all: return apply(0, CustomerTerm::FOREVER, QStringLiteral("永久有效"));
          case GradeVdateType::half_year: return apply(6, CustomerTerm::MONTH, QStringLiteral("半年"));
          case GradeVdateType::one_year: return apply(12, CustomerTerm::MONTH, QStringLiteral("一年"));
          case GradeVdateType::two_year: return apply(24, CustomerTerm::MONTH, QStringLiteral("两年"));
          case GradeVdateType::three_year: return apply(36, CustomerTerm::MONTH, QStringLiteral("三年"));
          case GradeVdateType::custom_month:
          case GradeVdateType::custom_day: {
            const bool month = *t == GradeVdateType::custom_month;
            Utils::showInputDialog(
                self,
                [apply, month](const QString& text) {
                  const qint64 n = text.toLongLong();
                  // Text that is not a whole number converts to 0 and is dropped here along with 0
                  // and negatives, leaving the term as it was.
                  if (n < 1) return;
                  apply(n, month ? CustomerTerm::MONTH : CustomerTerm::DAY,
                        QString::number(n) + (month ? QStringLiteral("个月") : QStringLiteral("天")));
                },
                month ? QStringLiteral("自定义有效月份") : QStringLiteral("自定义有效天数"),
                {.hintText = month ? QStringLiteral("请输入有效月份") : QStringLiteral("请输入有效天数"),
                 .keyboardType = KeyboardType::number,
                 .max = month ? 3 : 5,
                 .min = 1});
            return;
          }
          case GradeVdateType::custom_date:
            Utils::showDateInputDialog(
                self, 0, Clock::now(),
                [self, form, redraw](const QDateTime& d) {
                  if (!self) return;
                  // A picked date is already an absolute moment, so it goes past updateVtime() and
                  // its extend-or-restart rules.
                  form->setCustomDate(d.toMSecsSinceEpoch());
                  redraw();
                },
                {.title = QStringLiteral("自定义到期时间")});
            return;
        }
      },
      offerNone, forever);
}

void chooseReferrers(QWidget* page, ChargeForm* form, Redraw redraw) {
  const QList<EmployeeItemEntity> employees = GlobalInfo::findEmployeeBySort();
  if (employees.isEmpty()) {
    Toast::show(QStringLiteral("数据为空！"));
    return;
  }
  // `ticked` holds the rows already chosen in the form, so that reopening the dialog starts from
  // the present referrers.
  QList<ObjectItemEntity> rows, ticked;
  for (const EmployeeItemEntity& e : employees) {
    ObjectItemEntity row(e.id, e.getItem());
    rows << row;
    if (form->referrers.contains(e.id.value_or(0))) ticked << row;
  }
  QPointer<QWidget> self(page);
  DialogSelectUtils::showMultipleSelectDialog(page, QStringLiteral("推荐员工"), rows, ticked,
                                              [self, form, redraw](const QList<ObjectItemEntity>& chosen) {
                                                if (!self) return true;
                                                // Ids and names are filled side by side in one
                                                // order. An empty choice gives two empty lists,
                                                // which clears the referrers.
                                                QList<qint64> ids;
                                                QStringList names;
                                                for (const auto& r : chosen) {
                                                  ids << r.id.value_or(0);
                                                  names << r.item.value_or(QString());
                                                }
                                                form->setReferrers(ids, names);
                                                redraw();
                                                return true;
                                              });
}

void choosePackage(QWidget* page, ChargeForm* form, Redraw redraw) {
  // A chosen activity brings its own services, so a package can be put together for a direct
  // charge only.
  if (form->activityChosen) return;
  QPointer<QWidget> self(page);
  pushRouteResult(page, RechargeActivityServiceListRoute{.action = PageMode::kEditing, .args = {form->packageServices, form->onceCard, {}}},
                  [self, form, redraw](const QVariant& result) {
                    // A result that holds no service list leaves the package, the amount and the
                    // gifts untouched.
                    if (!self || !result.canConvert<QList<OnceCardInfoEntity>>()) return;
                    form->setPackageServices(result.value<QList<OnceCardInfoEntity>>());
                    redraw();
                  });
}

}  // namespace tallora::charge_choices
