#pragma once

// A declared query list whose one condition beside the period is the remark: the strip's
// sub-title shows the choice and opens the remark menu ("按备注查询菜单"), whose choice searches
// at once; a failed search keeps the list's last remark, the menu keeps the new choice.

#include <QPointer>

#include "core/utils/criteria_utils.h"

#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora {

// The criterion of a "remark" filter value: -1 any remark (`anyRemark`: the pages word it
// differently), a text a remark that contains it, else none.
inline QString remarkCriterion(const Json& filters, const QString& anyRemark) {
  const Json v = filters.value("remark", Json(0));
  if (v.is_number_integer() && v.get<qint64>() == -1) return anyRemark;
  if (v.is_string() && !v.get<std::string>().empty())
    return CriterionUtils::like(QStringLiteral("remark"), QString::fromStdString(v.get<std::string>()));
  return QString();
}

template <class T>
class RemarkSearchPage : public QueryListPage<T> {
 public:
  explicit RemarkSearchPage(QueryList<T> list, QWidget* parent = nullptr) : QueryListPage<T>(std::move(list), parent) {
    ObjectItemEntity remark(1, QStringLiteral("按备注查"), QStringLiteral("不关心是否有备注"));
    remark.entity = qint64(0);
    searchMap.insert(QStringLiteral("remark"), std::move(remark));
  }

  SearchMap searchMap;  // "remark": 0 any, -1 with a remark, or a text it contains

  QString getSubTitle() override { return searchMap.find(QStringLiteral("remark"))->description.value_or(QString()); }
  void onTapAdd() override {
    DateSearchDialog::showRemarkDialog(this, [this](const QString& text, const DateSearchDialog::RemarkValue& v) {
      Json value = 0;
      if (const auto* code = std::get_if<qint64>(&v)) {
        searchMap.set(QStringLiteral("remark"), text, *code);
        value = *code;
      } else {
        searchMap.set(QStringLiteral("remark"), text, std::get<QString>(v));
        value = std::get<QString>(v).toStdString();
      }
      this->searchFilters(Json{{"remark", value}}, [this] { this->updateMyBar(); });
    });
  }
};

}  // namespace tallora
