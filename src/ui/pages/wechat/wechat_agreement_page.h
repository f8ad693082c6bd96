#pragma once

// "用户协议配置" ("WechatUserAgreementMain"): the agreement members confirm when they
// recharge in the WeChat shop, kept on the account server; the page edits the first one.

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

class CheckBoxButton;
class MyAppBar;
class MyButton;
class TextEditController;

class WeChatAgreementPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // The agreements; the first, or none when there is none or the query failed.
  QCoro::Task<std::optional<WxhUserAgreementEntity>> requestData();
};

class WeChatChargeAgreementEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit WeChatChargeAgreementEditPage(QWidget* parent = nullptr);

  qint64 agreementId = 0;
  bool always = false;
  // Until the query answered or failed the inputs wait, so that a late agreement never
  // overwrites what was typed.
  bool loaded() const { return loaded_; }
  TextEditController* titleField() const { return title_; }
  TextEditController* contentField() const { return content_; }
  CheckBoxButton* alwaysBox() const { return alwaysBox_; }
  MyButton* saveButton() const { return save_; }
  MyAppBar* appBar() const { return bar_; }
  void initView(const std::optional<WxhUserAgreementEntity>& agreement);
  QCoro::Task<> saveOrUpdate();
  QCoro::Task<> deleteAgreement();

 protected:
  BasePresenter* createPresenter() override { return new WeChatAgreementPresenter(); }
  void initState() override;

 private:
  QCoro::Task<> load();
  void redraw();

  TextEditController* title_ = nullptr;
  TextEditController* content_ = nullptr;
  CheckBoxButton* alwaysBox_ = nullptr;
  MyButton* save_ = nullptr;
  MyAppBar* bar_ = nullptr;
  bool loaded_ = false;
  bool busy_ = false;
};

}  // namespace tallora
