#pragma once

// The presenter side of a page: it holds its view (the page) and is told when the page
// starts and closes.

#include <QObject>

namespace tallora {

class IMvpView;

class ILifecycle {
 public:
  virtual ~ILifecycle() = default;
  virtual void initState() {}
  virtual void dispose() {}
};

class IPresenter : public ILifecycle {};

class BasePresenter : public QObject, public IPresenter {
  Q_OBJECT
 public:
  explicit BasePresenter(QObject* parent = nullptr) : QObject(parent) {}

  // Set by the page before initState; not to be read earlier.
  IMvpView* view() const { return view_; }
  void setView(IMvpView* v) { view_ = v; }
  // The view as the page's own interface.
  template <class V>
  V* viewAs() const {
    return dynamic_cast<V*>(view_);
  }

 private:
  IMvpView* view_ = nullptr;
};

}  // namespace tallora
