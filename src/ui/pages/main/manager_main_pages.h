#pragma once

// The home pages of the accountant and the goods manager: plain menus of what the role may
// open, with the store switch and the log-off handled in place. The app bar names the
// current store under the title and follows a store switch.

#include <QList>
#include <QString>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

// The menu's own actions (`id` of a row; 0 opens the row's route).
enum class ManagerMenuAction : int { open = 0, switchStore = 1, logOff = 2 };

// The common part: the store label, its refresh after a switch, the two actions.
class ManagerHomePage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  using BaseManagerMainPageState::BaseManagerMainPageState;

  QString getSubTitle() override { return storeLabel_; }
  void onTapMenuCallback(const ObjectItemEntity& item) override;
  QString storeLabel() const { return storeLabel_; }

  // A menu row: its title, action and route.
  static ObjectItemEntity menuRow(ManagerMenuAction action, const QString& title, const QString& route);

 protected:
  void initState() override;
  // The role's store switch dialog.
  virtual void openStoreSwitch() = 0;

 private:
  void readStoreLabel();
  QString storeLabel_;
};

// "/accountingMain"; it is the accountant's home page, so it has no back button.
class AccountingMainPage : public ManagerHomePage {
  Q_OBJECT
 public:
  explicit AccountingMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("我是会计"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override;

 protected:
  void openStoreSwitch() override;
};

// "/goodmanagerMain".
class GoodManagerMainPage : public ManagerHomePage {
  Q_OBJECT
 public:
  using ManagerHomePage::ManagerHomePage;
  QString getTitle() override { return QStringLiteral("我是商品管理员"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override;

 protected:
  void openStoreSwitch() override;
};

}  // namespace tallora
