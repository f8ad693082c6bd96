#pragma once

// The store's logs: "店内操作日志" ("/StoreAction": the management log, the work-order log or
// the turn-queue log, chosen in "更多条件" with an action type, by period) and "预约变更日志"
// ("/ReservationLog", a declared query list by period). A row opens its full text.

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/reservation_log_entity.h"
#include "core/entity/zelto/store_log_line.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora {

// The rows of one of the three logs. The log type: -1 the management log without work orders
// and queue states, -2 the work-order log, -3 the turn-queue log, 0… one `StoreAction` kind of
// the management log. The rows, the columns and the log type change together, only when a
// search of another log type succeeded.
class StoreActionLogPresenter : public BaseListPagePresenter<ListIMvpView<StoreLogLine>, StoreLogLine> {
 public:
  StoreActionLogPresenter();

  int logType = -1;

  // The criteria of the period `day`, log type `log` and action type `action` (-1: all).
  void beginSearchByValue(const QString& day, int log, int action);
  static StoreLogLine::Kind kindOf(int logType);

  void initState() override;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override;

 private:
  template <class R>
  QCoro::Task<ListLoad> loadLog(QString url, Json form, StoreLogLine::Kind kind, int page, quint64 generation);
};

class StoreActionLogPage : public BaseMainPageState<StoreLogLine> {
  Q_OBJECT
 public:
  explicit StoreActionLogPage(QWidget* parent = nullptr);

  // "logType", "actionType" and "cdate": the user's last choices, also after a failed search.
  SearchMap searchMap;
  StoreActionLogPresenter* logPresenter() const { return presenterAs<StoreActionLogPresenter>(); }

  QString getTitle() override { return QStringLiteral("店内操作日志"); }
  QString getSubTitle() override { return shownSub_; }
  std::optional<QString> getSearchHint() override { return shownHint_; }
  QString getMenuTitle() override { return QString(); }
  bool isShowSearch() override { return true; }
  bool isHeaderInBarBottom() override { return true; }
  // The period menu; a choice searches at once.
  void onSearch() override;
  // "更多条件": the log type and the action type; "确定" searches.
  void onTapAdd() override;
  // Searches with the search map's choices.
  void onRequestDate();
  // Writes a log-type choice (an own log resets the action type to "全部").
  void chooseLogType(const QString& label, qint64 value);
  void chooseActionType(const QString& label, qint64 value);
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const StoreLogLine& row, int index) override;

 protected:
  BasePresenter* createPresenter() override { return new StoreActionLogPresenter(); }

 private:
  void showSearched();

  QString shownSub_;
  QString shownHint_;
  int shownLog_ = -1;  // the log type of the rows and columns shown
};

class ReservationLogPage : public QueryListPage<ReservationLogEntity> {
  Q_OBJECT
 public:
  explicit ReservationLogPage(QWidget* parent = nullptr);
};

}  // namespace tallora
