#pragma once

// The columns of the setting area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/update_info.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::setting_cells {

// 店内公告: an announcement, its creation after "创建于".
QList<ListColumn<AnnouncementEntity>> announcements();
// 分店管理 and 店铺选择: an account's store, its settlement day and booking hours.
QList<ListColumn<StoreEntity>> branchStores();
// 店铺列表: one of the session's stores.
QList<ListColumn<Store>> sessionStores();
// 合作店面管理: a partner store.
QList<ListColumn<Store>> partnerStores();
// 问题反馈: a topic, or with `messages` one message of a topic and who wrote it.
QList<ListColumn<FeedbackEntity>> feedback(bool messages);

// 账户日志: a sign-in of the account, as its phone row reads.
QList<ListColumn<AccountEntity>> accountLog();
// 店铺财务记录: what an operator booked on the store's account, its content without the
// closing comma.
QList<ListColumn<OperationLog>> storeFinance();
// 软件更新日志: a version and what it changed.
QList<ListColumn<UpdateInfo>> updateLog();

// 数据恢复: a deleted record of one kind, its deletion time and who deleted it last.
template <class T>
QList<ListColumn<T>> recovered();
template <>
QList<ListColumn<EmployeeItemEntity>> recovered();
template <>
QList<ListColumn<ServiceItemEntity>> recovered();
template <>
QList<ListColumn<CustomerGradeEntity>> recovered();
template <>
QList<ListColumn<CustomerEntity>> recovered();
template <>
QList<ListColumn<PaymentEntity>> recovered();
template <>
QList<ListColumn<TitleEntity>> recovered();

}  // namespace tallora::setting_cells
