#include "ui/pages/reservation/reservation_record_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/reservation_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/utils/number_ex.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"

namespace tallora {

namespace {

using Line = ReservationRecordEntity;

QueryList<Line> logOf(qint64 rid) {
  QueryList<Line> d;
  d.title = QStringLiteral("预约记录");
  d.url = endpoints::kReservationQueryloglist.url();
  d.fields = [rid](const Json&) { return Json{{"id", rid}}; };
  // No columns: the phone list's rows on every window.
  d.phoneRow = [](const Line& r) {
    // Of QStrings: a pair deduced from a concatenation would outlive the parts it refers to.
    return std::pair<QString, QString>(r.item.value_or(QString()),
                                       r.note.value_or(QString()) + QStringLiteral("，") +
                                           intEx::toTime(r.cdate.value_or(0), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  };
  return d;
}

}  // namespace

ReservationRecordMainPage::ReservationRecordMainPage(ReservationRecordRoute route, QWidget* parent)
    : QueryListPage(logOf(route.rid), parent) {}

namespace reservation {

QList<QPair<QString, QString>> payInfoRows(const ReservationEntity& r) {
  const bool onceCard = r.onceCard == true;
  const QString amount = onceCard ? QStringLiteral("核销服务：") + r.findReservaServiceData() : doubleEx::toMoney(r.payMoney);
  const QString coupon = r.useCoupon ? *r.useCoupon : QStringLiteral("未使用优惠券");
  // A prepaid reservation without a payment kind names none before the amounts.
  const QString kind = onceCard ? QStringLiteral("次卡余额支付")
                                : (r.payType ? enumTitle(*r.payType) : QString()) + QStringLiteral("，其中本金") +
                                      doubleEx::toMoney(r.realMoney) + QStringLiteral("，赠金") +
                                      doubleEx::toMoney(r.bonusMoney);
  return {{QStringLiteral("支付金额"), amount},
          {QStringLiteral("优惠券使用信息"), coupon},
          {QStringLiteral("支付方式"), kind},
          {QStringLiteral("其他"), r.findPayInfoOther()}};
}

}  // namespace reservation

ReservationPayInfoPage::ReservationPayInfoPage(ReservationPayInfoRoute route, QWidget* parent)
    : BasePage(parent), reservation_(std::move(route.reservation)) {}

void ReservationPayInfoPage::initState() {
  BasePage::initState();
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 8, 0, 8);
  col->setSpacing(0);
  for (const auto& [title, text] : reservation::payInfoRows(reservation_)) {
    auto* r = new TextItem(title, text, 0);
    r->contentLabel()->setTextFormat(Qt::PlainText);
    rows_.append(r);
    col->addWidget(r);
  }
  col->addStretch(1);
  MyAppBar::Options bar;
  bar.title = QStringLiteral("预约订单信息");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

}  // namespace tallora
