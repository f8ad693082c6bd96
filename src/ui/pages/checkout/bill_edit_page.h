#pragma once

// What the two bill editors share, "/ConsumeEdit" and "/ConsumeOnceCardEdit": the presenter
// of their requests, the bill and its state, the one save at a time, the member a bill names,
// the line pages' data and answers, the time and remark rows, the screen's frame and the
// delete with its reason. Each page keeps its own rows, checks and what follows a save.

#include <QList>
#include <QPointer>
#include <QVariant>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "core/enums/others.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/checkout/consume_edit_state.h"
#include "ui/pages/checkout/consume_once_card_state.h"
#include "ui/pages/checkout/data/add_service_bind_data.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;

class ConsumeEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // The member by id, under the progress dialog; none (nothing shown) when it fails.
  QCoro::Task<std::optional<CustomerEntity>> requestCustomerInfo(qint64 id);
  // The member's bills on the business day of `date`; 0 when the answer has none, none for a
  // page closed meanwhile.
  QCoro::Task<std::optional<qint64>> requestCustomerConsumeCount(qint64 customerId, qint64 date);
  // A save step: the saved record's id (0 when the answer names none), none when it failed.
  QCoro::Task<std::optional<qint64>> requestSave(QString url, Json form);
  // The saved bill read back; none when it failed (the failure is shown).
  QCoro::Task<std::optional<ConsumeEntity>> requestRecord(qint64 id);
  // The reservation the bill settled is finished.
  QCoro::Task<> updateReservationState(qint64 reservationId, qint64 consumeId);
  // Deletes the bill for `reason`; after "账单删除成功" the member hears of it, the page
  // returns OperationType::DELETE and the turn queue reloads. Nothing more when it failed.
  QCoro::Task<> deleteBill(QWidget* page, qint64 id, QString reason, std::optional<CustomerEntity> member);
};

namespace bill_edit {

// A label of plain text (member names and remarks come from outside).
QLabel* label(const QString& text, int px = 14, bool bold = false);
// The column of the page's rows inside `body`.
QVBoxLayout* column(QWidget* body);
// A box for lines at the end of `col`: its layout.
QVBoxLayout* addLinesBox(QVBoxLayout* col);
// Deletes the rows of `lines`.
void clearLines(QVBoxLayout* lines);
// The row of buttons in `bottom`.
QHBoxLayout* buttonBar(QWidget* bottom);
// The announcement runs beside the page; its sentence is the page's to show.
QCoro::Task<> announce(QCoro::Task<std::optional<QString>> speaking);

// A line page's answer for line `index` of `lines`: the line deleted or replaced. False for
// any other answer (the page closed without one), and for a line no longer there.
template <class Line>
bool takeLineAnswer(QList<Line>& lines, int index, const QVariant& answer) {
  if (index < 0 || index >= lines.size()) return false;
  if (answer.metaType() == QMetaType::fromType<OperationType>()) {
    if (answer.value<OperationType>() != OperationType::DELETE) return false;
    lines.removeAt(index);
    return true;
  }
  if (answer.metaType() != QMetaType::fromType<Line>()) return false;
  lines[index] = answer.value<Line>();
  return true;
}

// The lines a service-line page answers with when it adds: one or several; none for no answer.
QList<ConsumeDetailEntity> addedLines(const QVariant& answer);

}  // namespace bill_edit

// `State` is the bill as the page edits it (ConsumeEditState, ConsumeOnceCardState).
template <class State>
class BillEditPage : public BaseUpdateChangeState<ConsumeEntity> {
 public:
  State& state() { return state_; }
  virtual void redraw() = 0;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BillEditPage(ConsumeEntity bill, QWidget* parent);

  BasePresenter* createPresenter() override { return new ConsumeEditPresenter(); }
  ConsumeEditPresenter* billPresenter() { return presenterAs<ConsumeEditPresenter>(); }
  ConsumeEntity getItem() override { return bill_; }
  AuthMap getAllAuth() const override { return {{0, AllAuth::udcr}, {1, AllAuth::udcr}}; }
  QString deleteUrl() const override { return endpoints::kConsumeDelete.url(); }
  bool editable() const { return this->pageMode != PageMode::kViewing; }
  bool fromRecordList() const { return state_.args.opener == BillOpener::RecordList; }

  // True at the first frame only.
  bool firstFrame();
  // The member the opened bill names, read after a short pause; none when it has none, when
  // the request failed or when the page closed meanwhile.
  QCoro::Task<std::optional<CustomerEntity>> presetMember();
  // What the service-line page starts from: the once-card counts left for the line of
  // `serviceId` (its own `ownTenths` given back) and the employees of the bill's lines.
  AddServiceBindData serviceBindData(qint64 serviceId = 0, qint64 ownTenths = 0) const;
  void changeCdate();
  void openRemark();
  // `body` scrolled above the buttons of `bottom`, under the title bar.
  void setScaffold(QWidget* body, QWidget* bottom);

  // What goes before the bill itself is deleted for `reason`; false stops the delete.
  virtual QCoro::Task<bool> deleteFirst(QString reason);

  ConsumeEntity bill_;
  State state_;
  OneSave save_;

 private:
  QCoro::Task<> deleteBill();

  bool firstFrameDone_ = false;
};

extern template class BillEditPage<ConsumeEditState>;
extern template class BillEditPage<ConsumeOnceCardState>;

}  // namespace tallora
