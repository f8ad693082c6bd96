#pragma once

// The WeChat shop's charge activities: the list "充值活动设置" ("WechatChargeActivityMain"),
// which can also replace them all with copies of one store's recharge activities, and one
// activity ("WechatChargeActivityEdit", `action` 0 add, 1 edit, 2 view).

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/wechat_endpoints.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/wechat/wechat_activity_form.h"
#include "ui/pages/wechat/wechat_routes.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyAppBar;
class TextFieldItem;

class WechatChargeActivityMainPage : public QueryListPage<WxhActivityEntity> {
  Q_OBJECT
 public:
  explicit WechatChargeActivityMainPage(QWidget* parent = nullptr);
  // "操作菜单": "添加", and with other stores "从店铺充值活动中拷贝".
  void onTapAdd() override;
  // The store list to choose from, the question, the copy and the reload.
  void copyFromStore();
  QCoro::Task<> copyFrom(Store store);

 private:
  bool copying_ = false;
};

class WechatChargeActivityEditPage : public BaseUpdateChangeState<WxhActivityEntity> {
  Q_OBJECT
 public:
  explicit WechatChargeActivityEditPage(WechatChargeActivityEditRoute route, QWidget* parent = nullptr);

  QList<qint64> gradeIds;
  CustomerTerm termType = CustomerTerm::NONE;
  qint64 term = 0;
  QString termText;
  QString gradeText;
  QString remark;

  QString title() const;
  TextEditController* field(const char* key) const;
  // "充值" + the charge + "送" + the gift, each field read as money (empty: 0).
  void proposeName();
  void setTerm(CustomerTerm kind, qint64 n);
  // The form as it stands.
  wechat_activity::ActivityForm state() const;
  std::optional<QString> check() const;
  // The activity's fields, keyed as adding (`mpactivity`) or editing (flat) sends them.
  Json record() const;
  QCoro::Task<> saveOrUpdate();
  void chooseTerm();
  void chooseGrades();
  void redraw();

 protected:
  BasePresenter* createPresenter() override;
  WxhActivityEntity getItem() override { return activity_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kWxhactivityDelete.url(); }
  QString recordKind() const override { return QStringLiteral("活动"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  void initState() override;

 private:
  void build();

  PageMode action_ = PageMode::kAdd;
  WxhActivityEntity activity_;
  bool saving_ = false;
  QPointer<MyAppBar> bar_;
  QPointer<ClickItem> termRow_, gradeRow_;
  QPointer<ClickMultipleItem> remarkRow_;
  QList<QPointer<QWidget>> rows_;
};

}  // namespace tallora
