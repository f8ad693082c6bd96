#pragma once

// Two small settings of the WeChat reservation shop, saved option first, then the store:
// "预约计算方案设置" ("WechatReservationMain": whether only confirmed bookings keep a
// technician busy, and the rest after a booked service) and "可选支付方式设置"
// ("WechatPayTypeEdit": the ways to pay the shop offers, and the price WeChat pay charges).

#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

class CheckBoxButton;
class MyButton;
class TextEditController;

class WeChatReservationEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit WeChatReservationEditPage(QWidget* parent = nullptr);

  bool confirmedOnly = false;
  TextEditController* restTime() const { return restTime_; }
  CheckBoxButton* confirmedBox() const { return confirmedBox_; }
  MyButton* saveButton() const { return save_; }
  QCoro::Task<> saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  void initState() override;

 private:
  TextEditController* restTime_ = nullptr;
  CheckBoxButton* confirmedBox_ = nullptr;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

class WeChatPayTypeEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit WeChatPayTypeEditPage(QWidget* parent = nullptr);

  // The selected codes: "0" WeChat pay, "1" the card's balance, "2" at the store.
  QStringList codes;
  bool nonMemberPrice = false;
  // The boxes in their order: "到店支付", "微信支付", "会员余额支付", then the price box.
  const QList<CheckBoxButton*>& boxes() const { return boxes_; }
  MyButton* saveButton() const { return save_; }
  // The codes as posted: in the order 0, 1, 2, joined by ",".
  QString payTypesText() const;
  QCoro::Task<> saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  void initState() override;

 private:
  QList<CheckBoxButton*> boxes_;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
