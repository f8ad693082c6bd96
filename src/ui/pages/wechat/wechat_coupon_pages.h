#pragma once

// The WeChat shop's coupons: the list "优惠券设置" ("WechatCouponMain", every row in one
// answer) and one coupon ("WechatCouponEdit", `action` 0 add, 1 edit, 2 view), which saves
// through "api/wxhcoupon/create.do" / "update.do" and puts it on or off line.

#include <QHash>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/wechat_endpoints.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/wechat/wechat_coupon_form.h"
#include "ui/pages/wechat/wechat_routes.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class ClickMultipleItem;
class MyAppBar;
class TextFieldItem;

class WechatCouponMainPage : public QueryListPage<WxhCouponEntity> {
  Q_OBJECT
 public:
  explicit WechatCouponMainPage(QWidget* parent = nullptr);
  // Every role may try; the editor's route decides who comes in.
  QString getMenuTitle() override { return QStringLiteral("添加"); }
};

class WechatCouponEditPage : public BaseUpdateChangeState<WxhCouponEntity> {
  Q_OBJECT
 public:
  explicit WechatCouponEditPage(WechatCouponEditRoute route, QWidget* parent = nullptr);

  // The choices of the form, as the rows show them.
  CouponType type = CouponType::Common;
  wechat_coupon::CouponTime timeType = wechat_coupon::CouponTime::afterReceiving;
  qint64 storeId = 0;
  bool wxPayOnly = false;
  qint64 recharge = 0;
  bool limitTime = false;
  qint64 useStartTime = 0;
  qint64 useEndTime = 0;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  bool fullStar = false;
  QString remark;

  QString title() const;
  bool fixedKind() const { return couponTypeAutomatic(item.type); }
  TextEditController* field(const char* key) const;
  // The row of a choice by its key ("type", "timeType", "storeId", "wxPayOnly", "recharge",
  // "limitTimeStart", "limitTimeEnd", "startDate", "endDate", "fullStar", "limitTime",
  // "remark") or of a text field by its key; none for another.
  QWidget* row(const QString& key) const;
  // The form as it stands.
  wechat_coupon::CouponForm state() const;
  // The first refusal of a save, or none.
  std::optional<QString> check() const;
  // What a save posts.
  Json form() const;
  QCoro::Task<> saveOrUpdate();
  QCoro::Task<> online();
  void redraw();

  void chooseType();
  void chooseTimeType();
  void chooseStore();
  void choosePayRange();
  void chooseRecharge();
  void chooseDate(bool start);
  void chooseTime(bool start);
  void editRemark();

  void onTapMenu() override;

 protected:
  BasePresenter* createPresenter() override;
  WxhCouponEntity getItem() override { return coupon_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kWxhcouponDelete.url(); }
  QString recordKind() const override { return QStringLiteral("优惠券"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  // A coupon of a fixed kind is never deleted: its menu offers no "删除", and Ctrl+Z does nothing.
  bool menuHasDeleteAuth() const override;
  void onPageModeChanged() override { redraw(); }
  void initState() override;

 private:
  void build();
  void applyTypeTitles();

  PageMode action_ = PageMode::kAdd;
  WxhCouponEntity coupon_;
  bool busy_ = false;
  QPointer<MyAppBar> bar_;
  QHash<QString, QPointer<QWidget>> rows_;
};

}  // namespace tallora
