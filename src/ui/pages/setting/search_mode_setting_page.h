#pragma once

// "会员查询模式设置": how member searches match what is typed, for every store of the chain:
// fuzzy or exact, and in fuzzy mode whether four digits match only the last four of card
// and phone numbers. Both are chain options the boss sets; both go on every save.

#include "ui/framework/base_page_presenter.h"
#include "ui/pages/offer/deduct_points_pages.h"

namespace tallora {

class SearchModePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
};

class SearchModeSettingPage : public BossOptionsPage {
  Q_OBJECT
 public:
  explicit SearchModeSettingPage(QWidget* parent = nullptr);

  static QString modeText(bool exact);

  bool exact = false;
  bool lastFour = false;

  void loadData();
  void setExact(bool value);
  QCoro::Task<> save();
  void _showModeDialog();
  ClickItem* modeRow() const { return modeRow_; }
  CheckBoxButton* lastFourBox() const { return lastFourBox_; }

 protected:
  BasePresenter* createPresenter() override { return new SearchModePresenter(); }
  // Only the button saves this page.
  void onSaveOrUpdate() override {}
  void initState() override;

 private:
  ClickItem* modeRow_ = nullptr;
  CheckBoxButton* lastFourBox_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
