#pragma once

// "微信预约配置" ("WechatAppointment"): the hub of the store's WeChat reservation shop. Its
// setting pages as tiles in five groups; three small settings are edited in place (the
// booking span, the comment mode, the early first-consumption coupon). The sub-routes open
// only where the hub would (wechatShopOpens).

#include <QList>
#include <QPair>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

class IconTile;

// Whether the session may open the shop's settings: the hub's role and the chain's
// official account.
bool wechatShopOpens();

class WeChatAppointMainPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // Posts the booking span ("HH:mm"; an end before the start on the next day, "凌晨HH:mm")
  // and, once saved, keeps it on the session's store.
  QCoro::Task<bool> setYuyueTime(QTime start, QTime end);
};

class WechatAppointMainPage : public BasePage {
  Q_OBJECT
 public:
  explicit WechatAppointMainPage(QWidget* parent = nullptr);

  using Group = QPair<QString, QList<ObjectItemEntity>>;
  const QList<Group>& menus() const { return menus_; }
  const QList<IconTile*>& tiles() const { return tiles_; }
  // Runs the tile's action; an unknown id does nothing.
  void onTapEdit(const ObjectItemEntity& tile);

  // The three settings edited in place.
  void editSpan();
  void _onTapCommentManage();
  void _changeCouponSetting();

  // The comment mode's titles by value 0 to 3.
  static QString commentModeTitle(int mode);

 protected:
  BasePresenter* createPresenter() override { return new WeChatAppointMainPresenter(); }
  void initState() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<> saveCommentMode(int mode, QPointer<QWidget> dialog);
  // Arrow keys move between the tiles of the groups' grids.
  bool moveFocus(IconTile* from, int key);

  QList<Group> menus_;
  QList<IconTile*> tiles_;
  QList<QList<IconTile*>> groupTiles_;
};

}  // namespace tallora
