#pragma once

// Two chain-wide options pages of the boss: how a card payment draws on principal and bonus
// ("/deductMode") and the member points rules ("/pointsManage"). Both open in view mode and
// save through "api/op/setoptions.do".

#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_option.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/form_host_page.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class TextEditController;
class TextFieldItem;

class DeductModePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
};

class PointsManagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
};

// The options pages' host of the edit-page mixin: no record, no delete.
class BossOptionsPage : public FormHostPage {
  Q_OBJECT
 public:
  using FormHostPage::FormHostPage;
  // Unlike other record-less forms, these open in view mode and are edited in place.
  bool menuHasUpdateAuth() const override { return BaseUpdateChangeDateState::menuHasUpdateAuth(); }

  // The current store's cloud id; 0 without a store.
  static qint64 cloudId();

 protected:
  // Posts the options, each carrying the store's cloud id; true once the server took them
  // and the cache holds them. `encode` writes one option of the list (none: its record's
  // own order, key first).
  QCoro::Task<bool> postOptions(QList<StoreOption> options, bool withCloudId,
                                std::function<Json(const StoreOption&)> encode = {});
  // The page: its title bar, the rows and the full-width "保存" under them.
  static void buildOptionsPage(BaseUpdateChangeDateState* page, const QString& title, const QList<QWidget*>& rows,
                               std::function<void()> onSave);
  // "设置成功", then the page closes.
  QCoro::Task<> showDone();
  // The boss alone changes these options; otherwise "无此权限".
  static bool bossOrTell();
};

class DeductModeSettingPage : public BossOptionsPage {
  Q_OBJECT
 public:
  explicit DeductModeSettingPage(QWidget* parent = nullptr);

  static const QStringList& modeTitles();

  qint64 mode = 0;
  qint64 ratio = 0;

  QCoro::Task<> save();
  void setMode(qint64 m);
  void _showModeDialog();
  TextEditController* ratioField() const { return ratio_; }
  ClickItem* modeRow() const { return modeRow_; }
  QWidget* ratioRow() const;

 protected:
  BasePresenter* createPresenter() override { return new DeductModePresenter(); }
  void onSaveOrUpdate() override;
  void initState() override;

 private:
  TextEditController* ratio_ = nullptr;
  ClickItem* modeRow_ = nullptr;
  TextFieldItem* ratioRow_ = nullptr;
  bool saving_ = false;
};

class PointsManagePage : public BossOptionsPage {
  Q_OBJECT
 public:
  explicit PointsManagePage(QWidget* parent = nullptr);

  bool pointsOn = false;
  bool chargePointsOn = false;
  bool consumePointsOn = false;
  bool scoreCardPointsOn = false;
  qint64 calStyle = 0;

  // The options that differ from the cache, in the order they are sent.
  QList<StoreOption> changedOptions() const;
  QCoro::Task<> save();
  void setCalStyle(qint64 style);
  void _showStyleDialog();
  TextEditController* exchangeField(int which) const { return exchange_.value(which); }
  ClickItem* styleRow() const { return styleRow_; }
  QList<CheckBoxButton*> checkBoxes() const { return boxes_; }

  static QString styleText(qint64 style);

 protected:
  BasePresenter* createPresenter() override { return new PointsManagePresenter(); }
  // Only the button saves this page.
  void onSaveOrUpdate() override {}
  void initState() override;

 private:
  QList<TextEditController*> exchange_;
  QList<CheckBoxButton*> boxes_;
  ClickItem* styleRow_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
