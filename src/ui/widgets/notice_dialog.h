#pragma once

// "您有一条新的系统消息，请查收~": the pending system notice of the maker's service.
// "我知道了" acknowledges it, so that it is not shown again ("last_notice_sys_id");
// "关闭" only closes it, so that it comes back at the next login. Either way the session's
// pending notice is dropped.

#include <QWidget>
#include <functional>

#include "core/entity/zelra/sys_notice_entity.h"

namespace tallora {

class ElasticDialogRoute;
class FocusText;
class MyButton;

class NoticeDialog : public QWidget {
  Q_OBJECT
 public:
  NoticeDialog(SysNoticeEntity notice, std::function<void(bool)> onPress, QWidget* parent = nullptr);

  // Opens the dialog, which a click outside does not close.
  static ElasticDialogRoute* open(QWidget* context, SysNoticeEntity notice, std::function<void(bool)> onPress);

  FocusText* heading() const { return heading_; }
  FocusText* titleText() const { return title_; }
  FocusText* contentText() const { return content_; }
  MyButton* knownButton() const { return known_; }
  MyButton* closeButton() const { return close_; }

 private:
  void finish(bool acknowledge);

  SysNoticeEntity notice_;
  std::function<void(bool)> onPress_;
  FocusText* heading_ = nullptr;
  FocusText* title_ = nullptr;
  FocusText* content_ = nullptr;
  MyButton* known_ = nullptr;
  MyButton* close_ = nullptr;
};

}  // namespace tallora
