#pragma once

// The view interfaces that presenters call.

#include <QList>
#include <optional>

namespace tallora {

class IMvpView {
 public:
  virtual ~IMvpView() = default;
  virtual void showProgress() = 0;
  virtual void closeProgress() = 0;
};

template <class T>
class ListIMvpView : public IMvpView {
 public:
  virtual void setItems(const std::optional<QList<T>>& list, bool isTop = false) = 0;
  virtual void addItems(const std::optional<QList<T>>& list, bool requestFocus = true) = 0;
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
