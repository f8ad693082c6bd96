#pragma once

// The export of a report or data-search page: the store server builds the workbook, the
// client saves its bytes unchanged in the Downloads folder, named after the export time and
// the report's title, and offers to open it.

#include <QString>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/utils/output_utils.h"

namespace tallora {

class BasePagePresenter;

class Export {
 public:
  Export() = delete;

  // Posts `fields` (with `page` set to -1, in place) to `endpoint` under the presenter's
  // progress, saves the answer's workbook as "yyyy年MM月dd日 HH时mm分ss秒" + title + ".xls"
  // and asks whether to open it. A refusal was shown by the request; a save that fails is
  // shown as a toast. Returns at once.
  static void dateExport(const QString& endpoint, const QString& title, Json& fields, BasePagePresenter* presenter);

  // The request and the save under `stem` + ".xls", without the question: the saved file,
  // or why there is none; none at all when the request failed (its message already shown)
  // or the page closed.
  static QCoro::Task<std::optional<SavedFile>> exportToFile(QString endpoint, QString stem, Json fields,
                                                            BasePagePresenter* presenter);
  // The file name's stem at `ms` (epoch milliseconds, local time).
  static QString fileStem(qint64 ms, const QString& title);
};

}  // namespace tallora
