#pragma once

// The data searches over bills and their lines, declared query lists: "消费详单" (the
// service lines of a period, "/ConsumeDetail") and "员工消费明细记录" (the bills one
// employee took part in, for the period the work summary hands over, "/EmployeeConsumeRecord").

#include <QString>

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class ConsumeDetailPage : public QueryListPage<ConsumeDetailEntity> {
  Q_OBJECT
 public:
  explicit ConsumeDetailPage(QWidget* parent = nullptr);
};

class EmployeeConsumeRecordPage : public QueryListPage<ConsumeEntity> {
  Q_OBJECT
 public:
  // The route's texts, sent as they came.
  EmployeeConsumeRecordPage(const QString& start, const QString& end, const QString& employeeId,
                            QWidget* parent = nullptr);
};

}  // namespace tallora
