#pragma once

// The store's announcements: "/AnnouncementList" ("店内公告") lists them for every role;
// "/AnnouncementEdit" (`action` 0 add, 1 edit, 2 view) publishes, shows, edits and deletes
// one. Publishing, editing and deleting (one or all) are a manager's or the boss's, with the
// announcement right; every other role only reads. The texts are shown as plain text.

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/announcement_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class ClickMultipleItem;

// Whether the session may publish, edit and delete announcements.
bool mayManageAnnouncements();

class AnnouncementMainPage : public QueryListPage<AnnouncementEntity> {
  Q_OBJECT
 public:
  explicit AnnouncementMainPage(QWidget* parent = nullptr);
  QString getMenuTitle() override;
  // "菜单": "发布公告" and "删除所有公告".
  void onTapAdd() override;
  // Asks, deletes every announcement of the store, then empties the list once the tip closes.
  QCoro::Task<> deleteAll();
};

class AnnouncementEditPage : public BaseUpdateChangeState<AnnouncementEntity> {
  Q_OBJECT
 public:
  explicit AnnouncementEditPage(AnnouncementEditRoute route, QWidget* parent = nullptr);

  QString title() const;
  QString titleText() const { return title_; }
  QString contentText() const { return content_; }
  void setTexts(const QString& title, const QString& content);
  ClickMultipleItem* titleRow() const { return titleRow_; }
  ClickMultipleItem* contentRow() const { return contentRow_; }

  QString getActionName() const override;
  QString showSaveBtn() const override { return QStringLiteral("发布"); }
  bool menuHasUpdateAuth() const override { return mayManageAnnouncements(); }
  bool menuHasDeleteAuth() const override { return mayManageAnnouncements(); }
  QCoro::Task<> saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override;
  AnnouncementEntity getItem() override { return announcement_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kAnnouncementDelete.url(); }
  QString recordKind() const override { return QStringLiteral("公告"); }
  QString recordName() const override { return item.title.value_or(QString()); }
  void onPageModeChanged() override { refresh(); }
  void initState() override;

 private:
  void refresh();
  void inputTitle();
  void inputContent();

  PageMode action_;
  AnnouncementEntity announcement_;
  QString title_;
  QString content_;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  ClickMultipleItem* titleRow_ = nullptr;
  ClickMultipleItem* contentRow_ = nullptr;
};


}  // namespace tallora
