#pragma once

// Two read-only pages of one reservation: its log ("/ReservationRecord?rid=", 预约记录) and
// the order information of a prepaid one ("/ReservationPayInfo", 预约订单信息).

#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class TextItem;

class ReservationRecordMainPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ReservationRecordEntity>, ReservationRecordEntity> {
  Q_OBJECT
 public:
  explicit ReservationRecordMainPagePresenter(qint64 rid) : rid_(rid) {}

 protected:
  QString getBaseRequestUrl() override { return QStringLiteral("api/reservation/queryloglist.do"); }
  std::optional<Json> getBaseRequestParams() override;

 private:
  qint64 rid_;
};

class ReservationRecordMainPage : public BaseMainPageState<ReservationRecordEntity> {
  Q_OBJECT
 public:
  explicit ReservationRecordMainPage(qint64 rid, QWidget* parent = nullptr)
      : BaseMainPageState<ReservationRecordEntity>(parent), rid_(rid) {}

  QString getTitle() override { return QStringLiteral("预约记录"); }
  // No add action: no page adds log lines.
  QString getMenuTitle() override { return {}; }
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const ReservationRecordEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new ReservationRecordMainPagePresenter(rid_); }

 private:
  qint64 rid_;
};

namespace reservation {
// The four rows of the order information: 支付金额, 优惠券使用信息, 支付方式, 其他.
QList<QPair<QString, QString>> payInfoRows(const ReservationEntity& r);
}  // namespace reservation

class ReservationPayInfoPage : public BasePage {
  Q_OBJECT
 public:
  explicit ReservationPayInfoPage(ReservationEntity reservation, QWidget* parent = nullptr);
  TextItem* row(int index) const { return index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr; }

 protected:
  BasePresenter* createPresenter() override { return nullptr; }
  void initState() override;

 private:
  ReservationEntity reservation_;
  QList<TextItem*> rows_;
};

}  // namespace tallora
