#pragma once

// The employees' overtime (AddWorkTimeRoute, "员工加班管理"): the list by start date, today's
// at first, without the rows of former employees; and the overtime editor
// (AddWorkTimeEditRoute): employee, start, end and remark.

#include <QDateTime>
#include <QPointer>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/work_entity.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/attendance_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;

class AddworkPresenter : public BaseListPagePresenter<ListIMvpView<WorkAddtimeEntity>, WorkAddtimeEntity> {
  Q_OBJECT
 public:
  AddworkPresenter();
  // Rows of employees the session no longer lists are left out.
  void loadData(const std::optional<BaseEntity<WorkAddtimeEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kAddWorkQuerylist.url(); }
};

class AddWorkPage : public BaseMainPageState<WorkAddtimeEntity> {
  Q_OBJECT
 public:
  explicit AddWorkPage(QWidget* parent = nullptr);
  QString dateText = QStringLiteral("今天");

  QString getTitle() override { return QStringLiteral("员工加班管理"); }
  QString getSubTitle() override { return dateText; }
  QString getEditRoutePage() override { return QString::fromUtf8(AddWorkTimeEditRoute::path); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<WorkAddtimeEntity>> cells_ = list_columns::shown(attendance_cells::overtimes());
  QWidget* createBuildItem(int index) override;
  bool isShowSearch() override { return true; }
  void onSearch() override;
  // A date choice: searched, then its text on success or the old criteria back.
  void applyDate(const QString& label, const QString& criteria);
  // Whatever the editor gives back, the list is read again.
  void onTapAdd() override;
  void onTapEdit(const WorkAddtimeEntity& item, int index) override;

 protected:
  BasePresenter* createPresenter() override { return new AddworkPresenter(); }
};

class AddworkEditPage : public BaseUpdateChangeState<WorkAddtimeEntity> {
  Q_OBJECT
 public:
  explicit AddworkEditPage(AddWorkTimeEditRoute route, QWidget* parent = nullptr);
  ~AddworkEditPage() override;

  qint64 employeeId = 0;
  QString employeeName;
  std::optional<QDateTime> start;
  std::optional<QDateTime> end;
  QString remark;

  QString pageTitle() const;
  QString timeText(const std::optional<QDateTime>& t) const;
  void chooseEmployee();
  void chooseStart();
  void chooseEnd();
  void setTimes(std::optional<QDateTime> from, std::optional<QDateTime> to);
  void editRemark();
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  WorkAddtimeEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kAddWorkDelete.url(); }
  QString recordKind() const override { return QStringLiteral("加班记录"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  void chooseTime(bool isStart);

  PageMode action_;
  WorkAddtimeEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
