#pragma once

// The employees' overtime (AddWorkTimeRoute, "员工加班管理"): the list by start date, today's
// at first, without the rows of former employees; and the overtime editor
// (AddWorkTimeEditRoute): employee, start, end and remark.

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/work_entity.h"
#include "core/utils/when_called.h"
#include "ui/pages/base/record_edit_page.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/reloading_list.h"

namespace tallora {


class AddWorkPage : public ReloadingList<WorkAddtimeEntity> {
  Q_OBJECT
 public:
  explicit AddWorkPage(QWidget* parent = nullptr);
  QString dateText = QStringLiteral("今天");

  QString getSubTitle() override { return dateText; }
  bool isShowSearch() override { return true; }
  void onSearch() override;
  // A date choice: searched, then its text on success or the old criteria back.
  void applyDate(const QString& label, const QString& criteria);
};

class AddworkEditPage : public RecordEditPage<WorkAddtimeEntity> {
  Q_OBJECT
 public:
  explicit AddworkEditPage(AddWorkTimeEditRoute route, QWidget* parent = nullptr);

  qint64 employeeId = 0;
  QString employeeName;
  std::optional<QDateTime> start;
  std::optional<QDateTime> end;
  QString remark;

  QString pageTitle() const override;
  QString timeText(const std::optional<QDateTime>& t) const;
  void chooseEmployee();
  void chooseStart();
  void chooseEnd();
  void setTimes(std::optional<QDateTime> from, std::optional<QDateTime> to);
  void editRemark();
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kAddWorkDelete.url(); }
  QString recordKind() const override { return QStringLiteral("加班记录"); }

 private:
  void redraw() override;
  void chooseTime(bool isStart);

};

}  // namespace tallora
