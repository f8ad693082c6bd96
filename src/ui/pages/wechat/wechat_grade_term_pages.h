/*
 * Declares a list page and an edit page that both work on CustomerGradeEntity. The list page gets
 * its rows through its presenter's requestData, and its headings and cells from one column list.
 * The edit page is built from a route, keeps mode and record in action_ and grade_, and hands them
 * to its base class through getPageMode and getItem; the flags and texts being edited are public
 * members.
 */
#pragma once

// The card change rules of the WeChat shop's own recharges: "会员卡变更方案设置"
// ("WechatGradeCardTermMain") lists the card types with their minimum recharge, demotion and
// benefits, and switches the automatic change on or off (a chain option); the rule of one
// card type ("WechatGradeCardTermEdit") is saved through "api/grade/updateallforwxh.do".

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/customer_grade_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/wechat/wechat_cells.h"
#include "ui/pages/wechat/wechat_routes.h"

namespace tallora {

// Only pointers to these widgets appear below, so declaring them is enough and their headers need
// not be included here.
class CheckBoxButton;
class ClickItem;
class ClickMultipleItem;
class MyAppBar;
class MyButton;
class TextFieldItem;

class WechatGradeCardTermPresenter
    : public BaseListPagePresenter<ListIMvpView<CustomerGradeEntity>, CustomerGradeEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
};

class WechatGradeCardTermMainPage : public BaseMainPageState<CustomerGradeEntity> {
  Q_OBJECT
 public:
  explicit WechatGradeCardTermMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("会员卡变更方案设置"); }
  EditRoute getEditRoute() override { return WechatGradeCardTermEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  // One column list feeds both findColumnEntity and tableCells, so headings and cells stay in
  // step. Separate lists could put a cell under the wrong heading after a change to one of them.
  const QList<ListColumn<CustomerGradeEntity>> cells_ = list_columns::shown(wechat_cells::gradeTerms());
  QWidget* buildHeader() override;
  QWidget* createBuildItem(int index) override;
  // The option menu: the automatic change on or off.
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new WechatGradeCardTermPresenter(); }
};

class WechatGradeCardTermEditPage : public BaseUpdateChangeState<CustomerGradeEntity> {
  Q_OBJECT
 public:
  explicit WechatGradeCardTermEditPage(WechatGradeCardTermEditRoute route, QWidget* parent = nullptr);

  QString title() const;
  bool excluded = false;  // "是否不参与自动变更"
  bool allowDemotion = false;
  QString benefit;
  QString remark;
  TextFieldItem* amountRow() const { return amountRow_; }
  CheckBoxButton* excludedBox() const { return excludedBox_; }
  CheckBoxButton* demotionBox() const { return demotionBox_; }
  MyButton* saveButton() const { return save_; }
  void setExcluded(bool on);
  QCoro::Task<> saveOrUpdate();

  QString getActionName() const override;
  // This page offers no deletion: the menu right is refused here, and deleteUrl gives an empty
  // string to match.
  bool menuHasDeleteAuth() const override { return false; }
  bool isExit() const override { return false; }
  // The empty body makes this handler do nothing, so it starts no save on this page.
  void keyCtrlS2SaveData() override {}

 protected:
  BasePresenter* createPresenter() override;
  CustomerGradeEntity getItem() override { return grade_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void onPageModeChanged() override { redraw(); }
  void initState() override;

 private:
  void redraw();

  PageMode action_;
  CustomerGradeEntity grade_;
  // The row pointers start as null and the accessors return them as they are, so a caller gets
  // null until the rows are set.
  MyAppBar* bar_ = nullptr;
  ClickItem* nameRow_ = nullptr;
  TextFieldItem* amountRow_ = nullptr;
  CheckBoxButton* excludedBox_ = nullptr;
  CheckBoxButton* demotionBox_ = nullptr;
  ClickMultipleItem* benefitRow_ = nullptr;
  ClickMultipleItem* remarkRow_ = nullptr;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
