#pragma once

// Arguments that pages hand to each other (not JSON).

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "core/enums/page_mode.h"
#include "core/utils/money.h"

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

// The argument of the card type editor's price and points page ("/CustomerServiceEdit"): its
// title, the kind (1 prices, 2 points; none counts as 1) and one row per service with its
// value (a Money price or a qint64 count of points) in `entity`.
struct PriceEditEntity {
  QString title;
  std::optional<int> type;
  QList<ObjectItemEntity> list;
};

// The argument of a once-card service's editor ("/CustomerAddServiceEdit"): the row (empty
// when adding) and the services the card holds already.
struct GradeOnceCardWithArguments {
  ServiceCountEntity item;
  QList<qint64> ids;
};

// The argument of the goods editor's price pages ("GoodsGradePriceEdit", "GoodsPriceMain"):
// the goods item's price and points per card type id, in the order the editor keeps them
// (none: the editor gave no map), the editor's mode and the goods id (0 for a new item).
struct GoodsPriceArguments {
  std::optional<QList<QPair<qint64, Money>>> prices;
  std::optional<QList<QPair<qint64, qint64>>> points;
  PageMode action = PageMode::kAdd;
  qint64 id = 0;
};

}  // namespace tallora
