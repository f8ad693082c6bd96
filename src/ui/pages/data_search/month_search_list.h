#pragma once

// A declared query list searched by month ("时间：本月"): the month menu ("全部", "本月",
// "上月", "前月", "选择月份") puts the chosen month, or 0 for all months, into the list's
// "month" filter; the label follows once the rows came, a failure keeps the last month.

#include <QPointer>
#include <QString>

#include "ui/framework/date_search_dialog.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

template <class T>
class MonthSearchListPage : public QueryListPage<T> {
 public:
  // `withSday`: months counted from the store's settlement day, else calendar months.
  MonthSearchListPage(QueryList<T> list, bool withSday, QWidget* parent = nullptr)
      : QueryListPage<T>(std::move(list), parent), withSday_(withSday) {}

  // The month shown: "本月" at start.
  QString monthLabel() const { return label_; }
  std::optional<QString> getSearchHint() override { return QStringLiteral("时间：") + label_; }
  bool isShowSearch() override { return true; }
  bool isHeaderInBarBottom() override { return true; }
  void onSearch() override {
    DateSearchDialog::showMonthSearchDialog(
        this,
        [this](const QString& label, const DateSearchDialog::DateValue& value) {
          if (const auto* months = std::get_if<QList<qint64>>(&value)) searchMonth(label, *months);
        },
        2, withSday_);
  }
  // One month, or none for all; any other choice changes nothing.
  void searchMonth(const QString& label, const QList<qint64>& months) {
    if (months.size() > 1) return;
    Json filters = Json::object();
    filters["month"] = months.isEmpty() ? qint64(0) : months.first();
    // The list's answer is handed over only while the page is open.
    this->searchFilters(filters, [this, label] {
      label_ = label;
      this->updateSearchHint();
    });
  }

 private:
  bool withSday_;
  QString label_ = QStringLiteral("本月");
};

}  // namespace tallora
