#pragma once

// "打印相关设置": when recharge and consumption receipts and the shop's copy print, their
// line spacing and font size, the serving employee on the receipt, and the texts under each
// receipt. "打印测试" prints a sample member receipt with the values on screen, unsaved.
// All values are store options.

#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class DrawerItem;
class MyButton;

class SettingPrintEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit SettingPrintEditPage(const SettingPrinterRoute& route = {}, QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("打印相关设置"); }
  QString key() const override { return QStringLiteral("setting_print_edit_page"); }
  SettingItems buildItems() override;
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The options as the screen shows them, in the receipt routine's order, for the test print.
  QList<StoreOption> testOptions() const;
  // The sample member receipt of the test print.
  static Json testData();
  // The test print: not waited for, nothing shown.
  void test();

  DrawerItem* choiceGroup() const { return choiceGroup_; }
  DrawerItem* infoGroup() const { return infoGroup_; }
  MyButton* testButton() const { return testButton_; }

 protected:
  void initValues() override;
  void initRows() override;

 private:
  qint64 recharge_ = 2;
  qint64 consume_ = 2;
  qint64 sheet_ = 2;
  qint64 spacing_ = 0;
  qint64 size_ = 0;
  bool employeeNumber_ = false;
  bool employeeName_ = false;
  QString address_;
  QString contact_;
  QString phone_;
  QString instruction_;
  bool choiceOpen_ = true;
  bool infoOpen_ = true;

  DrawerItem* choiceGroup_ = nullptr;
  DrawerItem* infoGroup_ = nullptr;
  QWidget* rechargeRow_ = nullptr;
  QWidget* consumeRow_ = nullptr;
  QWidget* numberRow_ = nullptr;
  QWidget* nameRow_ = nullptr;
  QList<QWidget*> choiceRows_;  // the copy, spacing and size rows
  QList<QWidget*> infoRows_;
  MyButton* testButton_ = nullptr;
};

}  // namespace tallora
