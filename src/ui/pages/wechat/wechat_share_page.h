#pragma once

// "公众号分享卡片设置" ("WechatShareSetting"): the title, description and picture of the card
// shown when the official account's pages are shared, saved on the account server.

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyButton;
class TextEditController;

class WeChatSharePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // The working copy, from the session's official-account record (empty without one).
  QString title, description, stored;
  void load();
};

class WeChatShareEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit WeChatShareEditPage(QWidget* parent = nullptr);

  // The picture: the stored address, a picked local file, or empty.
  QString picture;
  TextEditController* titleField() const { return title_; }
  WeChatSharePresenter* share() const { return presenterAs<WeChatSharePresenter>(); }
  void choosePicture();
  QCoro::Task<> removePicture();
  QCoro::Task<> saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override { return new WeChatSharePresenter(); }
  void initState() override;

 private:
  void redraw();

  TextEditController* title_ = nullptr;
  QPointer<ClickMultipleItem> descRow_;
  QPointer<ClickItem> pictureRow_;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
