#pragma once

// The view interfaces that presenters call.

#include <QList>
#include <optional>

namespace tallora {

template <class T>
class ListRows;

class IMvpView {
 public:
  virtual ~IMvpView() = default;
  virtual void showProgress() = 0;
  virtual void closeProgress() = 0;
};

// The view of a list presenter. The rows themselves reach the views through the change
// notification of the presenter's list (ui/widgets/list_rows.h); this call only says that
// an answer has been applied to it.
template <class T>
class ListIMvpView : public IMvpView {
 public:
  using Row = T;
  // `rows` (the presenter's own list, not a copy) holds an answer; `isTop`: a first page.
  virtual void setItems(const ListRows<T>& rows, bool isTop = false) = 0;
};

// A search found nothing.
template <class T>
class WithEmptyListIMvpView : public ListIMvpView<T> {
 public:
  virtual void isEmptyData() = 0;
};

// The menu rows the page supplies itself.
template <class T>
class MainManagerIMvpView : public ListIMvpView<T> {
 public:
  virtual QList<T> getItems() = 0;
};

}  // namespace tallora
