#pragma once

// The payment types a card type may not use when its members recharge, as the store
// option "account_service_payment_unavailable" lists them per grade.

#include <QList>

#include "core/entity/object_item.h"

namespace tallora {

class CustomerGradePayTypePresenter {
 public:
  CustomerGradePayTypePresenter() = delete;

  // The cached store payment types listed for the grade (`id` the payment id, `item` its
  // name), in cache order. Cash and the built-in pseudo payments are never returned. Empty
  // when the option is empty, not a JSON object, or does not name the grade.
  static QList<ObjectItemEntity> findUnSupportPayTypes(qint64 gradeId);
};

}  // namespace tallora
