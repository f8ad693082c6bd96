#pragma once

// "会员操作相关设置": the switches of everyday member operations and the reminder phrase a
// member in debt must be given at checkout. All values are store options.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class CheckBoxButton;
class ClickMultipleItem;

class SettingCustomerOperationEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingCustomerOperationEditPage(const SettingCustomerOperationRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("会员操作相关设置"); }
  QString key() const override { return QStringLiteral("setting_customer_operation_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The rows in their order: the eight check boxes, then the phrase row.
  const QList<CheckBoxButton*>& boxes() const { return boxes_; }
  ClickMultipleItem* phraseRow() const { return phraseRow_; }
  // What the phrase row shows for a set phrase.
  static QString phraseMask();

 protected:
  void initValues() override;
  void initRows() override;

 private:
  struct Row {
    ZELKIOption option;
    QString title;
  };
  static const QList<Row>& rowTable();
  void askPhrase();

  QList<bool> values_;
  QString phrase_;
  QList<CheckBoxButton*> boxes_;
  ClickMultipleItem* phraseRow_ = nullptr;
};

}  // namespace tallora
