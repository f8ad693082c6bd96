#pragma once

// "工单相关设置": how work orders are opened, how employees clock on and off (themselves, by
// a room's QR code, automatically), what the voice call says and how often, which
// employees an order offers, and whether an order needs a hand token. All values are store
// options but the hand token, which holds for the whole chain.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class DrawerItem;
class TextEditController;

class SettingWorkOrderEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingWorkOrderEditPage(const SettingWorkOrderRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("工单相关设置"); }
  QString key() const override { return QStringLiteral("setting_work_order_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  TextEditController* remindField() const { return remind_; }
  const QList<DrawerItem*>& groups() const { return groups_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  qint64 autoOff_ = 0;
  qint64 autoOn_ = 0;
  bool selfClock_ = false;
  bool qrClock_ = false;
  bool callCreate_ = false;
  bool callOn_ = false;
  qint64 callOff_ = 0;
  qint64 callService_ = 1;
  qint64 callType_ = 1;
  qint64 callRoom_ = 1;
  qint64 callBed_ = 1;
  qint64 callTimes_ = 1;
  bool hideWorking_ = false;
  bool onlyQueue_ = false;
  bool queueFinish_ = false;
  bool promote_ = false;
  bool direct_ = false;
  bool keepAfterOff_ = false;
  bool staffFirst_ = false;
  qint64 employeeCall_ = 0;
  bool withToken_ = false;
  bool quickAdd_ = false;
  bool open_[4] = {true, true, true, true};

  QList<DrawerItem*> groups_;
  QList<QWidget*> orderRows_;  // rows 2 and 3
  QList<QWidget*> clockRows_;  // 4a, 4b
  QList<QWidget*> callRows_;   // 5a to 5h
  QList<QWidget*> otherRows_;  // 7 to 15
  QWidget* tokenRow_ = nullptr;
  QWidget* quickAddRow_ = nullptr;
  TextEditController* remind_ = nullptr;
};

}  // namespace tallora
