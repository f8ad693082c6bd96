#include "core/global/client_cache_helper.h"
#include "core/global/reservation_page_key.h"

namespace tallora {

QCoro::Task<> ClientCacheHelper::reservationNotify() { co_return; }
QCoro::Task<> ClientCacheHelper::reservationNotifyWithEmployee() { co_return; }
QCoro::Task<> ClientCacheHelper::checkNeedTips(bool) { co_return; }
void ClientCacheHelper::pushReservationTipDialog(const QList<ReservationEntity>&) {}
void ClientCacheHelper::pushReservationWxDialog(const QList<ReservationEntity>&) {}
void ClientCacheHelper::updateReservationData(const QList<ReservationEntity>&) {}
void ClientCacheHelper::updateReservationById(qint64, ReservState, bool) {}
QCoro::Task<> ClientCacheHelper::weChatMessageNotify() { co_return; }
QCoro::Task<> ClientCacheHelper::workFinishTips() { co_return; }
void ClientCacheHelper::pushReminderDialog(const QList<ReservationEntity>&, bool) {}
void ClientCacheHelper::clearReminderDialog(bool) {}
QCoro::Task<> ClientCacheHelper::takeReservations(QList<ReservationEntity>) { co_return; }

}  // namespace tallora
