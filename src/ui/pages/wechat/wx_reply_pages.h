/*
 * Declares the list page of automatic replies, its presenter and the page for one reply. The list
 * page creates the presenter, which names the server and query and also carries the quick entry's
 * save. The edit page takes its record and mode from the route and passes them to its base through
 * getItem and getPageMode. It sends its own save and delete requests, using a plain
 * BasePagePresenter.
 */
#pragma once

// The official account's automatic replies, kept on the account server: the list "微信自动回复设置"
// ("SettingWxAutoReply", every reply in one answer) with the quick entry of the universal reply
// (the one without a keyword), and one reply ("SettingWxAutoReplyEdit", `action` 0 add, 1 edit,
// 2 view).

#include <qcoro/qcorotask.h>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/wechat/wechat_cells.h"
#include "ui/pages/wechat/wechat_routes.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;
class MyAppBar;

class WxAutoReplyPresenter : public BaseListPagePresenter<ListIMvpView<WxReplyEntity>, WxReplyEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  QString getBaseRequestUrl() override { return endpoints::account::kWxQueryreplylist.url(); }
  // The same fixed parameters go with each list request; no page number or filter is added here.
  std::optional<Json> getBaseRequestParams() override { return Json{{"page", -1}}; }
  DioUtils* listServer() override { return &DioUtils::zelraDio(); }
  // Creates the reply, or updates it when `isUpdate`; the answer's record, none on failure.
  QCoro::Task<std::optional<WxReplyEntity>> addOrUpdateWxReply(bool isUpdate, Json fields);
};

class WxAutoReplyMainPage : public BaseMainPageState<WxReplyEntity> {
  Q_OBJECT
 public:
  explicit WxAutoReplyMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("微信自动回复设置"); }
  EditRoute getEditRoute() override { return SettingWxAutoReplyEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  // Built once with the page and constant afterwards, so the cells of different rows follow one
  // and the same column set.
  const QList<ListColumn<WxReplyEntity>> cells_ = list_columns::shown(wechat_cells::autoReplies());
  QWidget* createBuildItem(int index) override;
  // "菜单": "添加自动回复", "添加万能回复".
  void onTapAdd() override;
  void addUniversalReply();

 protected:
  BasePresenter* createPresenter() override { return new WxAutoReplyPresenter(); }

 private:
  // The id decides between update and create. It and the text are passed by value because the
  // coroutine goes on after the callback that started it has returned.
  QCoro::Task<> saveUniversal(int index, std::optional<qint64> id, QString text);
};

class WxAutoReplyEditPage : public BaseUpdateChangeState<WxReplyEntity> {
  Q_OBJECT
 public:
  explicit WxAutoReplyEditPage(SettingWxAutoReplyEditRoute route, QWidget* parent = nullptr);

  // The texts being edited. They part from item as soon as the user types, and item takes them
  // over when a save succeeds.
  QString keyword;
  QString content;
  // Set in initState from the stored record; it locks the keyword row and lifts the keyword check
  // on saving.
  bool universal = false;
  // Null before initState, and replaced by each redraw, so fetch the row anew instead of keeping
  // the pointer.
  ClickItem* keywordRow() const { return keywordRow_; }
  ClickItem* contentRow() const { return contentRow_; }
  QString title() const;
  QCoro::Task<> saveOrUpdate();
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  WxReplyEntity getItem() override { return reply_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override { whileOpen(this, saveOrUpdate()); }
  QString deleteUrl() const override { return endpoints::account::kWxDeletereply.url(); }
  QString recordKind() const override { return QStringLiteral("自动回复"); }
  // Empty for the universal reply, as that has no keyword.
  QString recordName() const override { return item.keyWord.value_or(QString()); }
  // Which rows can be tapped and what the bar says both depend on the mode, so the rows are built
  // again.
  void onPageModeChanged() override { redraw(); }
  void initState() override;

 private:
  void redraw();
  QCoro::Task<> remove(qint64 id);

  PageMode action_;
  // The record as the route brought it; edits go to keyword, content and item, not here.
  WxReplyEntity reply_;
  // Null until initState; redraw uses this as the sign that the page is built.
  QVBoxLayout* rows_ = nullptr;
  MyAppBar* bar_ = nullptr;
  ClickItem* keywordRow_ = nullptr;
  ClickItem* contentRow_ = nullptr;
};

}  // namespace tallora
