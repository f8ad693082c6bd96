#pragma once

// "评论管理" ("WechatCommentMain"): the customers' comments in the WeChat shop by day and by
// stars, each made public or hidden ("api/store/changereplystate.do").

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/wechat/wechat_cells.h"

namespace tallora {

class WechatCommentPagePresenter
    : public BaseListPagePresenter<ListIMvpView<WxhStoreCommentEntity>, WxhStoreCommentEntity> {
  Q_OBJECT
 public:
  WechatCommentPagePresenter();
  QString getBaseRequestUrl() override { return endpoints::kStoreQuerywxhreplylist.url(); }
  std::optional<QString> getExtraCriteria() override;

  qint64 scoreBound = 100;
  // Posts the new state of one comment; true once the server took it.
  QCoro::Task<bool> showOrHide(bool hide, qint64 id);
};

class WechatCommentPage : public BaseMainPageState<WxhStoreCommentEntity> {
  Q_OBJECT
 public:
  explicit WechatCommentPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("评论管理"); }
  QString getSubTitle() override;
  QString getMenuTitle() override { return QStringLiteral("更多条件"); }
  bool isShowSearch() override { return true; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<WxhStoreCommentEntity>> cells_ = list_columns::shown(wechat_cells::comments());
  QWidget* buildHeader() override;
  QWidget* createBuildItem(int index) override;
  // The period of "查询菜单", "全部" offered.
  void onSearch() override;
  // "星级选择".
  void onTapAdd() override;
  // Public becomes hidden and hidden public, after a question.
  void onTapEdit(const WxhStoreCommentEntity& item, int index) override;

  // A new date criterion, or star count; the old one comes back when the reload fails.
  void searchDate(const QString& label, const QString& criteria);
  void searchStars(int stars);
  QCoro::Task<> toggle(WxhStoreCommentEntity item, int index);

  QString dateLabel = QStringLiteral("今天");
  int stars = 5;

 protected:
  BasePresenter* createPresenter() override { return new WechatCommentPagePresenter(); }
};

}  // namespace tallora
