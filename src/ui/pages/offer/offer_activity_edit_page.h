#pragma once

// The time-slot offer editor ("/OfferActivityEdit"): adds, shows, edits, deletes, enables and
// disables one offer, with its week days, yearly dates or month days, its daily window and
// its rules. Saves and enables keep the session's cached offers in step.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/offer_endpoints.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/pages/offer/offer_routes.h"
#include "ui/pages/base/base_update_change_state.h"

class QVBoxLayout;

namespace tallora {

class CheckBoxButton;
class ClickItem;
class DrawerItem;
class MyAppBar;
class TextEditController;
class TextFieldItem;

class OfferActivityEditPage : public BaseUpdateChangeState<StoreOfferActivityEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityEditPage(OfferActivityEditRoute route, QWidget* parent = nullptr);

  // The form's state, as the save reads it.
  QList<qint64> enabledIds;
  QList<StoreOfferRuleItemEntity> rules;
  PeriodLoopEnumEx period = PeriodLoopEnumEx::WEEK;
  QString description;
  bool showInWechat = false;
  QString weekDay;
  QString startDate;
  QString endDate;
  std::optional<qint64> startTime;
  std::optional<qint64> endTime;

  QCoro::Task<> saveOrUpdate();
  // Switches one offer on or off on the server; true on success (a failure is shown).
  QCoro::Task<bool> batchEnable(qint64 id, bool enable);

  // The dialogs of the rows.
  void _showTypeSelectDialog();
  void _showWeekDaySelectDialog();
  void _showDateSelectDialog(bool isStart);
  void _showMonthDateSelectDialog(bool isStart);
  void _showTimeSelectDialog(bool isStart);
  void _addRule();
  void _updateRuleItem(int index);
  // What a type picked in the type dialog does to the form.
  void applyType(PeriodLoopEnumEx type);
  void setTime(bool isStart, int hour, int minute);

  void onTapMenu() override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

  // The parts, for the page's own use and for tests.
  TextEditController* nameField() const { return name_; }
  TextEditController* monthDayField(bool start) const { return start ? dayStart_ : dayEnd_; }
  ClickItem* row(const QString& key) const;
  QList<QWidget*> ruleRows() const { return ruleRows_; }
  QWidget* editRulesTile() const;
  QString title() const;

 protected:
  BasePresenter* createPresenter() override;
  StoreOfferActivityEntity getItem() override { return offer_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kOfferDelete.url(); }
  QString recordKind() const override { return QStringLiteral("优惠活动"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  QCoro::Task<> toggleEnable();
  void refresh();
  void rebuildRules();
  void closeWith(const StoreOfferActivityEntity& saved);

  PageMode action_;
  StoreOfferActivityEntity offer_;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  TextEditController* name_ = nullptr;
  TextEditController* dayStart_ = nullptr;
  TextEditController* dayEnd_ = nullptr;
  CheckBoxButton* wechat_ = nullptr;
  ClickItem* description_ = nullptr;
  ClickItem* type_ = nullptr;
  ClickItem* weekDays_ = nullptr;
  ClickItem* startDate_ = nullptr;
  ClickItem* endDate_ = nullptr;
  TextFieldItem* dayStartRow_ = nullptr;
  TextFieldItem* dayEndRow_ = nullptr;
  ClickItem* startTime_ = nullptr;
  ClickItem* endTime_ = nullptr;
  ClickItem* editRules_ = nullptr;
  QVBoxLayout* rulesLayout_ = nullptr;
  QList<QWidget*> ruleRows_;
};

}  // namespace tallora
