/*
 * Keeps two states side by side: the record as opened and the corrections to it, which only save()
 * joins. Viewing and editing share one set of widgets, and the mode decides what is enabled.
 * Loading the member, saving and deleting run as coroutines.
 */
#pragma once

// The quick-checkout record "/TempConsumeEdit": viewed, its payments, amounts, time and
// remark corrected, or deleted with a reason.

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/temp_consume_form.h"

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

class TempConsumeEditPage : public BaseUpdateChangeState<ConsumeEntity> {
  Q_OBJECT
 public:
  explicit TempConsumeEditPage(TempConsumeEditRoute route, QWidget* parent = nullptr);

  TempConsumeEdit& edit() { return edit_; }
  using BaseUpdateChangeDateState::setPageMode;
  QCoro::Task<> save();
  void redraw();
  bool menuHasUpdateAuth() const override;
  bool menuHasDeleteAuth() const override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override;
  ConsumeEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kConsumeDelete.url(); }
  // Rows and fields are enabled by mode, so a switch between viewing and editing must redraw.
  void onPageModeChanged() override { redraw(); }
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  QCoro::Task<> loadMember();
  QCoro::Task<> deleteRecord();
  bool editing() const { return pageMode == kEditing; }

  PageMode action_;
  // Must stay declared before edit_: members are initialised in this order, and edit_ is built
  // from record_.
  ConsumeEntity record_;
  TempConsumeEdit edit_;
  std::optional<CustomerEntity> customer_;
  bool saving_ = false;
  bool firstFrameDone_ = false;
  // True while redraw() writes the fields, so that their change callbacks leave edit_ alone.
  bool syncing_ = false;
  TextEditController* majorCtl_ = nullptr;
  TextEditController* secondCtl_ = nullptr;
  QPointer<ClickItem> memberRow_, majorRow_, secondRow_, timeRow_, remarkRow_, operatorRow_, consoleRow_;
  QPointer<MyButton> memberQr_;
};

}  // namespace tallora
