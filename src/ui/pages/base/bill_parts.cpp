/*
 * Builds the member row of a bill page and asks for the bill's time and remark. Both answers may
 * arrive after the page was destroyed, so their callbacks hold a QPointer to it and do nothing
 * once it is null. `build` creates `line` without a parent, so the caller has to place it; `show`
 * then fills it for the current member.
 */
#include "ui/pages/base/bill_parts.h"

#include <QDateTime>
#include <QHBoxLayout>

#include "core/utils/number_ex.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

MemberLine MemberLine::build(QWidget* page, const QString& title, std::function<void()> pick,
                             std::function<const std::optional<CustomerEntity>&()> member,
                             std::optional<double> qrWidth) {
  MemberLine m;
  m.line = new QWidget();
  auto* l = new QHBoxLayout(m.line);
  l->setContentsMargins(0, 0, 0, 0);
  m.row = new ClickItem(title, QString(), std::move(pick));
  l->addWidget(m.row, 1);
  m.qr = new MyButton(QStringLiteral("会员微信二维码"));
  // `member` is asked at the click, so the button opens whoever the page holds then; with no
  // member the click does nothing.
  m.qr->setOnPressed([page, member = std::move(member), qrWidth] {
    if (const std::optional<CustomerEntity>& c = member())
      pushRoute(page, CustomerInfoRoute{.action = 1, .member = *c}, {.widthSize = qrWidth});
  });
  l->addWidget(m.qr);
  return m;
}

void MemberLine::show(const QString& text, const std::optional<CustomerEntity>& member) const {
  row->setContent(text);
  // A missing id counts as 0 and a missing `wx` as not bound: id 12 without `wx` shows the button,
  // id 0 hides it.
  qr->setVisible(member && member->id.value_or(0) > 0 && !member->wx.value_or(false));
}

namespace bill_parts {

void pickBillTime(QWidget* page, qint64 currentMs, std::function<void(BillTime)> chosen) {
  QPointer<QWidget> p(page);
  Utils::showDateInputDialog(
      page, 3, QDateTime::fromMSecsSinceEpoch(currentMs),
      [p, chosen = std::move(chosen)](const QDateTime& t) {
        if (!p) return;
        chosen({intEx::toTime(t.toMSecsSinceEpoch()), t.toMSecsSinceEpoch()});
      },
      {.limitMonthToCurrentAndPrevious = true, .title = QStringLiteral("消费时间")});
}

void editRemark(QWidget* page, const QString& hint, const QString& current, std::function<void(QString)> done) {
  QPointer<QWidget> p(page);
  NavigatorUtils::goInputTextPage(page, QStringLiteral("备注"), hint, current,
                                  [p, done = std::move(done)](const QVariant& text) {
                                    // An invalid variant does not convert and is dropped, while an
                                    // empty text converts and reaches `done`, so a remark can be
                                    // cleared.
                                    if (!p || !text.canConvert<QString>()) return;
                                    done(text.toString());
                                  });
}

}  // namespace bill_parts

}  // namespace tallora
