#pragma once

// One picture, opened through "ImageShow": in view mode it can be saved to the documents
// folder ("下载图片"); in edit mode ("ImageShow?action=1") the caller gets back the picture
// the user kept ("保存") or OperationType::DELETE ("删除"). Pictures open as the photo
// viewer opens them: web addresses, the client's assets, files this PC's picker gave.

#include "core/entity/object_item.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/common_view/common_view_routes.h"

namespace tallora {

class MyButton;
class PictureBox;

class ImagePage : public BasePage {
  Q_OBJECT
 public:
  explicit ImagePage(ImageShowRoute route, QWidget* parent = nullptr);

  bool editing() const { return action_ != 0; }
  QString title() const { return title_; }
  // The picture's path or address; "empty" for none.
  QString path() const { return path_; }
  PictureBox* picture() const { return picture_; }
  MyButton* button() const { return button_; }

  // "菜单": "修改" picks another picture, "删除" closes the page with DELETE.
  void onTapMenu();
  // "保存" (edit mode): closes the page with the picture's path.
  void save();
  // "下载图片" (view mode): the drawn picture as PNG under the documents folder.
  void download();
  void setPath(const QString& path);

 protected:
  BasePresenter* createPresenter() override;

 private:
  void showPicture();

  int action_;
  QString title_;
  QString folder_;
  QString fileName_;
  QString path_;
  PictureBox* picture_ = nullptr;
  MyButton* button_ = nullptr;
};

}  // namespace tallora
