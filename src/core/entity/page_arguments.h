#pragma once

// Arguments that pages hand to each other (not JSON).

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/service_price_entity.h"

namespace tallora {

// The argument of the text input ("/inputTextPage"), text action ("/InputTextAction") and
// content ("/contentPage") pages. The content page uses title and content only, the input
// page also the hint and the length limit, the action page all five.
struct InputTextPageArgumentsData {
  qint64 action = 0;     // handed to the text action page; 0 for the others
  QString title;
  qint64 maxLength = 0;  // 0: no limit given
  std::optional<QString> content;
  std::optional<QString> hintText;
};

// The argument of the multiple-select page ("/MultipleSelect").
struct MultipleSelectPageArgumentsData {
  QString title;
  // Each row's `entity` holds its selection state as a bool.
  QList<ObjectItemEntity> items;
};

// The argument of a store option page: the title of the one setting a search asked for
// (none: every setting).
struct SettingSearchData {
  std::optional<QString> searchKey;
};

// The argument of a payment type's fixed-price editor ("PaymentPriceEdit"): every entry of
// the list (so its picker leaves their services out) and the entry edited (none: a new one).
struct PaymentServicePriceArguments {
  QList<ServicePriceEntity> list;
  std::optional<ServicePriceEntity> item;
};

}  // namespace tallora
