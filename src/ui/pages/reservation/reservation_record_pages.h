#pragma once

// Two read-only pages of one reservation: its log (ReservationRecordRoute{.rid = …}, 预约记录) and
// the order information of a prepaid one (ReservationPayInfoRoute, 预约订单信息).

#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/reservation/reservation_routes.h"

namespace tallora {

class TextItem;

class ReservationRecordMainPage : public QueryListPage<ReservationRecordEntity> {
  Q_OBJECT
 public:
  explicit ReservationRecordMainPage(ReservationRecordRoute route, QWidget* parent = nullptr);
};

namespace reservation {
// The four rows of the order information: 支付金额, 优惠券使用信息, 支付方式, 其他.
QList<QPair<QString, QString>> payInfoRows(const ReservationEntity& r);
}  // namespace reservation

class ReservationPayInfoPage : public BasePage {
  Q_OBJECT
 public:
  explicit ReservationPayInfoPage(ReservationPayInfoRoute route, QWidget* parent = nullptr);
  TextItem* row(int index) const { return index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr; }

 protected:
  BasePresenter* createPresenter() override { return nullptr; }
  void initState() override;

 private:
  ReservationEntity reservation_;
  QList<TextItem*> rows_;
};

}  // namespace tallora
