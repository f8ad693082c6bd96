#pragma once

// The period of a list or a report: how "查询菜单" offers it, how its choice reaches the
// request, and the choice in force. A declared list (query_list_page.h; the reports are
// declared lists too) holds one; a search copies it to put it back on failure.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/date_entity.h"
#include "core/entity/json.h"
#include "ui/framework/date_search_dialog.h"

namespace tallora {

struct QueryPeriod {
  // How a choice reaches the request (the dialog's kind of value, date_search_dialog.h).
  enum class Form {
    criteria,  // the criteria on `field` ("全部": none)
    bounds,    // every choice as "start" and "end", epoch milliseconds
    months,    // a settlement month as "month" (its yyyyMM text), any other choice as bounds
  };
  QString field = QStringLiteral("cdate");
  Form form = Form::criteria;
  bool showAll = false;   // the menu offers "全部" (not with bounds: it has no two bounds)
  bool fromToday = true;  // today's business day at start ("今天"); else none ("全部")
  QString startLabel{};   // the label of a choice at start that is neither ("上月")

  // The choice in force: the criteria, or the bounds and the month. A month taken keeps the
  // bounds before it, unsent.
  std::optional<QString> criteria{};
  DateEntity chosen{};

  // The dialog's kind of value: 0, 1 or 2.
  int callbackType() const { return static_cast<int>(form); }
  // Takes a chosen value; false, changing nothing, for one this form cannot take.
  bool take(const DateSearchDialog::DateValue& value);
  // Takes today's business day.
  void takeToday();
  // The request's fields: "month", or "start" and "end" when set; none in the criteria form.
  Json fields() const;
  // [start, end] when both are set.
  std::optional<QList<qint64>> bounds() const;

  // A report's period: bounds or months, today's business day taken.
  static QueryPeriod today(Form form);
};

}  // namespace tallora
