#pragma once

// The attendance hub (AttendanceManageRoute, "考勤管理"): the entries of the attendance pages
// the user's rights allow, tested once when it opens.

#include <QList>

#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class Attendance : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit Attendance(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("考勤管理"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override { return rows_; }

  // The entries the signed-in user's rights allow, in the hub's order.
  static QList<ObjectItemEntity> rows();

 protected:
  void initState() override;

 private:
  QList<ObjectItemEntity> rows_;
};

}  // namespace tallora
