#pragma once

// The store's refusal reasons for reservations ("/ReservationRefuseMain", "预约拒绝原因"),
// kept as the store option "reservation_refuse_reason" (a JSON array of texts). Mode 0
// manages them (add, edit, delete; each change saves the whole list), mode 1 picks one and
// closes with it. The list is read from the cached option each time it loads.

#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/reservation_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/reservation/reservation_routes.h"

namespace tallora {

class ReservationRefusePresenter
    : public BaseListPagePresenter<ListIMvpView<ReservationRefuse>, ReservationRefuse> {
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // The reasons of the cached option, one page; no request.
  void requestData(int page) override;
  // Posts the texts as the option; on success the cached option takes them. False when the
  // request failed (the cache is left as it was).
  QCoro::Task<bool> saveRefuseReasonOption(QStringList texts);
};

class ReservationRefuseMainPage : public BaseMainPageState<ReservationRefuse> {
  Q_OBJECT
 public:
  explicit ReservationRefuseMainPage(ReservationRefuseMainRoute route, QWidget* parent = nullptr);

  bool picking() const { return mode_ == 1; }
  QString getTitle() override { return QStringLiteral("预约拒绝原因"); }
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const ReservationRefuse& reason, int index) override { onTapMenu(reason, index); }
  void onTapMenu(const ReservationRefuse& reason, int index) override;
  void onTapAdd() override;
  // Saves `reasons` (a changed copy of the list); `onDone` runs after a successful save.
  QCoro::Task<> onSaveRefuseReasonOption(QStringList reasons, std::function<void()> onDone);
  ReservationRefusePresenter* refusePresenter() const { return presenterAs<ReservationRefusePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new ReservationRefusePresenter(); }

 private:
  QStringList texts() const;
  qint64 mode_;
};

}  // namespace tallora
