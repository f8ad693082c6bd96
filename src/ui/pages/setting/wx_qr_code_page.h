#pragma once

// "微信二维码" ("WechatQrCode"): the picture of the WeChat QR code the account server keeps
// for the store's boss account; on a phone-size window "分享微信二维码" hands a copy of it
// to the system.

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/form_host_page.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_button.h"

class QVBoxLayout;

namespace tallora {


class WxQrcodePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  void initState() override;
  QCoro::Task<> queryUrl();

  QString url;  // the picture's address, as the server gave it
};

class WxQrCodePage : public FormHostPage {
  Q_OBJECT
 public:
  explicit WxQrCodePage(QWidget* parent = nullptr);

  // Takes the presenter's address and draws the page again.
  void initView();
  QCoro::Task<> share();

  QString url() const { return url_; }
  // The picture on show; none while there is no usable address.
  LoadImage* picture() const { return picture_; }
  // None on a desktop-size window.
  MyButton* shareButton() const { return share_; }
  // Where a shared copy goes: one file in the user's own folder of this program.
  static QString shareFilePath();

 protected:
  void initState() override;
  void showEvent(QShowEvent* event) override;
  BasePresenter* createPresenter() override;

 private:
  void draw();
  QString url_;
  bool drawnWide_ = false;
  QPointer<QVBoxLayout> column_;
  QPointer<LoadImage> picture_;
  QPointer<MyButton> share_;
};


}  // namespace tallora
