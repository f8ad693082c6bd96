#pragma once

// An edit page over one record opened in a mode (add, editing, viewing): the page keeps the
// record as the route gave it, shows its rows under an app bar and lays them out again at
// each change of mode or state, the bar's title following the mode.
//
// A host answers `pageTitle` and `redraw` (its rows, then `rows_->place()`); its
// `initState` runs this one's first, fills its state and controllers, then calls
// `buildRows()`. Its save sets `saving_` while it runs.

#include <QPointer>
#include <QString>
#include <memory>
#include <utility>

#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"

namespace tallora {

class BasePresenter;
class MyAppBar;

namespace record_edit {

// The page-level presenter an edit page posts through.
BasePresenter* plainPresenter();
// The app bar with `title` and the page's action, and the scrolling rows under it.
std::unique_ptr<KeyedRows> rowsUnderBar(BaseUpdateChangeDateState* page, QPointer<MyAppBar>& bar,
                                        const QString& title);
// The bar's title (and what a reader hears of it) after a change of mode.
void retitle(MyAppBar* bar, const QString& title);

}  // namespace record_edit

template <class T>
class RecordEditPage : public BaseUpdateChangeState<T> {
 public:
  RecordEditPage(PageMode action, T record, QWidget* parent)
      : BaseUpdateChangeState<T>(parent), action_(action), record_(std::move(record)) {}

  // The title of the mode the page is in.
  virtual QString pageTitle() const = 0;

 protected:
  // Lays the rows out again for the page's state.
  virtual void redraw() = 0;

  T getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override { return record_edit::plainPresenter(); }

  void buildRows() {
    rows_ = record_edit::rowsUnderBar(this, bar_, pageTitle());
    redraw();
  }
  void retitle() { record_edit::retitle(bar_, pageTitle()); }
  // One title per mode: adding, editing, viewing.
  QString modeTitle(const char* adding, const char* editing, const char* viewing) const {
    const PageMode mode = this->pageMode;
    return QString::fromUtf8(mode == PageMode::kAdd       ? adding
                             : mode == PageMode::kEditing ? editing
                                                                           : viewing);
  }

  PageMode action_;  // the mode the route opened the page in
  T record_;     // the record as the route gave it
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;  // a save is under way: another press waits for it
};

}  // namespace tallora
