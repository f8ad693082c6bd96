#pragma once

// A declared list of the attendance area over its editor (QueryList<T>::editPage): "添加"
// opens the editor adding, a row opens it in the list's edit mode, and whatever the editor
// gives back, page 1 is read again.

#include <QString>
#include <QVariant>
#include <utility>

#include "ui/framework/query_list_page.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

template <class T>
class ReloadingList : public QueryListPage<T> {
 public:
  struct Opening {
    PageMode editAction = PageMode::kViewing;  // the mode a row opens the editor in
    QString addRoute{};  // the page "添加" opens; empty: the editor
  };

  explicit ReloadingList(QueryList<T> list, QWidget* parent = nullptr, Opening opening = {})
      : QueryListPage<T>(std::move(list), parent), opening_(std::move(opening)) {}

  void onTapAdd() override {
    const QString route = opening_.addRoute.isEmpty() ? this->getEditRoutePage() : opening_.addRoute;
    attendance::openAndReload(this, route, PageMode::kAdd, {});
  }
  void onTapEdit(const T& item, int index) override {
    Q_UNUSED(index);
    attendance::openAndReload(this, this->getEditRoutePage(), opening_.editAction, QVariant::fromValue(item));
  }

 private:
  Opening opening_;
};

}  // namespace tallora
