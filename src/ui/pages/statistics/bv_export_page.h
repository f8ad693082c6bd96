#pragma once

// The chain edition's report exports, "Brevik数据导出" ("bvExportData"): a period (a month,
// or a range of days), "重新统计", and five reports the server builds over the chain's stores.
// A tile asks, downloads the workbook under the progress dialog, saves it in the Downloads
// folder as "Brevik" + the period + the report's name + ".xls" (a repeat replaces the earlier
// file) and offers to open it. The page keeps nothing between visits.

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/object_item.h"
#include "ui/pages/base/form_host_page.h"

class QLabel;

namespace tallora {

class CheckBoxButton;
class ClickItem;

class BvExportDataPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit BvExportDataPage(QWidget* parent = nullptr);

  // The five reports in display order: `id` the kind, `item` its name.
  static QList<ObjectItemEntity> reportKinds();
  // The kind's endpoint; empty for an unknown kind.
  static QString endpointOf(qint64 kind);

  int timeType() const { return timeType_; }
  qint64 month() const { return month_; }
  qint64 start() const { return start_; }
  qint64 end() const { return end_; }
  bool again() const { return again_; }

  // What the dialogs set: 0 by month, 1 by a range of days; local midnights in epoch ms.
  void setTimeType(int type);
  void setMonth(qint64 ms);
  void setStart(qint64 ms);
  void setEnd(qint64 ms);

  // "2024年05月", or "2024年05月01日-2024年05月31日" by range.
  QString periodText() const;
  // The form the kind sends: `month` (six digits) with `start` and `end`, or with `again`.
  Json formOf(qint64 kind) const;

  // One export of `kind` (its `id` and `item`), one at a time.
  QCoro::Task<> onTapEdit(ObjectItemEntity kind);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void selectTimeType();
  void selectMonth();
  void selectStartTime();
  void selectEndTime();
  void showValues();
  // The workbook's bytes; none when the request failed (its message shown) or the page closed.
  QCoro::Task<std::optional<QByteArray>> download(QString endpoint, Json fields);

  int timeType_ = 0;
  qint64 month_ = 0;
  qint64 start_ = 0;
  qint64 end_ = 0;
  bool again_ = false;
  bool busy_ = false;
  ClickItem* typeRow_ = nullptr;
  ClickItem* monthRow_ = nullptr;
  ClickItem* startRow_ = nullptr;
  ClickItem* endRow_ = nullptr;
};

}  // namespace tallora
