#pragma once

// One recharge activity ("/RechargeActivityEdit", `action` 0 add, 1 edit, 2 view): a
// stored-value activity (amount, bonus, optional gift service counts) or a count-card
// package, with its card type, validity change and the two commissions. Saved through
// "api/chargeactivity/create.do" / "update.do"; the session's cache follows.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/offer_endpoints.h"
#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/recharge/recharge_routes.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class MyAppBar;
class TextEditController;
class TextFieldItem;

class RechargeActivityEditPage : public BaseUpdateChangeState<ChargeActivityEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityEditPage(RechargeActivityEditRoute route, QWidget* parent = nullptr);

  // The form's choices.
  bool onceCard = false;
  qint64 gradeId = 0;
  QString gradeName;
  CustomerTerm termType = CustomerTerm::NONE;
  qint64 term = 0;
  QString termText;
  QString remark;
  bool giftCounts = false;
  QList<OnceCardInfoEntity> onceCardInfos;

  TextEditController* field(const char* key) const;
  // The amounts' texts rewrite the name: "充值" + amount + "送" + bonus.
  void proposeName();
  void setKind(bool countCard);
  void setTerm(CustomerTerm kind, qint64 n, const QString& text);
  // The checks of a save; the first refusal, or none.
  std::optional<QString> check() const;
  // The record a save posts (`field` in place of `termType` when editing).
  Json record() const;
  QCoro::Task<> saveOrUpdate();
  void redraw();
  // "添加充值活动", "编辑充值活动" or "查看充值活动" by the mode.
  QString title() const;
  // "服务项目次数": the service list on the form's lines (read-only while viewing).
  void chooseServices();

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  ChargeActivityEntity getItem() override { return activity_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kChargeactivityDelete.url(); }
  QString recordKind() const override { return QStringLiteral("充值活动"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  void onPageModeChanged() override { redraw(); }
  void initState() override;

 private:
  void build();
  void chooseKind();
  void chooseGrade();
  void chooseTerm();
  Money packagePrice() const;

  PageMode action_ = PageMode::kAdd;
  ChargeActivityEntity activity_;
  bool saving_ = false;
  QPointer<MyAppBar> bar_;
  QPointer<ClickItem> kindRow_, gradeRow_, termRow_, remarkRow_, servicesRow_, moneyRow_;
  QPointer<TextFieldItem> chargeField_, addField_;
  QPointer<CheckBoxButton> giftBox_;
  QPointer<QWidget> giftNote_;
};

}  // namespace tallora
