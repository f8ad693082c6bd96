#pragma once

// One employee's schedule of one month (QueueExchangeSettingRoute, "排班调班"): single days
// get other segments, and "保存" sends the changed days, one request per employee.

#include <QList>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/utils/when_called.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/attendance/attendance_cells.h"

namespace tallora {

class QueueExchangePresenter : public BaseListPagePresenter<ListIMvpView<ScheduleEntity>, ScheduleEntity> {
  Q_OBJECT
 public:
  qint64 start = 0;
  qint64 end = 0;
  qint64 employeeId = 0;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kScheduleQuerylist.url(); }
  std::optional<Json> getBaseRequestParams() override {
    return Json{{"start", start}, {"end", end}, {"employeeid", employeeId}};
  }
};

class QueueExchangeSettingPage : public BaseSearchPage<ScheduleEntity> {
  Q_OBJECT
 public:
  explicit QueueExchangeSettingPage(QWidget* parent = nullptr);

  // The days changed and not saved yet, each once, in the order first changed.
  QList<ScheduleEntity> changed;

  QString getTitle() override { return QStringLiteral("排班调班"); }
  QString getSubTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ScheduleEntity>> cells_ = list_columns::shown(attendance_cells::scheduleDays());
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isShowSearch() override { return true; }
  void onSearch() override { onSearchTime(1, 2); }
  // "添加" picks the employee whose days are shown.
  void onTapAdd() override;
  void onConfirmSearch() override;
  // The segments of one day.
  void onTapEdit(const ScheduleEntity& item, int index) override;
  // Takes the day with its new segments (the ticked ones, in the cache's order).
  void changeDay(int index, ScheduleEntity day, const QList<ShiftEntity>& ticked);
  QCoro::Task<> save();
  // One day as the adjustment sends it.
  static Json dayJson(const ScheduleEntity& day);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new QueueExchangePresenter(); }

 private:
  QueueExchangePresenter* presenter() const { return presenterAs<QueueExchangePresenter>(); }
  bool saving_ = false;
};

}  // namespace tallora
