#pragma once

// "评论管理" (WechatCommentMainRoute): the customers' comments in the WeChat shop by day and by
// stars, each made public or hidden ("api/store/changereplystate.do").

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/wxh_shop_records.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class WechatCommentPage : public QueryListPage<WxhStoreCommentEntity> {
  Q_OBJECT
 public:
  explicit WechatCommentPage(QWidget* parent = nullptr);
  // The period and the stars searched, in the app bar.
  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override { return std::nullopt; }
  bool isHeaderInBarBottom() override { return false; }
  QString getMenuTitle() override { return QStringLiteral("更多条件"); }
  // The record's own cells.
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override { return row.getTableColumns(); }
  QWidget* buildHeader() override;
  // The period of "查询菜单", "全部" offered.
  void onSearch() override;
  // "星级选择".
  void onTapAdd() override;

  // A new date criterion, or star count; the old one comes back when the reload fails.
  void searchDate(const QString& label, const QString& criteria);
  void searchStars(int stars);
  // Public becomes hidden and hidden public, after a question.
  QCoro::Task<> toggle(WxhStoreCommentEntity item);

  int stars = 5;
};

}  // namespace tallora
