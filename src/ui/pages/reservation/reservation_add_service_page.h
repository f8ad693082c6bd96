#pragma once

// One reserved service of a reservation ("/ReservationAddService"): which service, how many
// times, for which of the guests and by which employee (narrowed by gender). Adding may take
// several services at once when the preference asks for it. The page sends nothing: it
// closes with the entry, the list of new entries or OperationType::DELETE. The passed entry
// is never changed.

#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/enums/gender.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/reservation/reservation_routes.h"

namespace tallora {

class TextFieldItem;

class ReservationAddServicePage : public LinePage {
  Q_OBJECT
 public:
  explicit ReservationAddServicePage(ReservationAddServiceRoute route, QWidget* parent = nullptr);
  ~ReservationAddServicePage() override;

  const ReservationDataEntity& entry() const { return item_; }
  bool multiSelect() const { return multi_; }
  TextEditController* count() const { return count_; }

  void onTapCustomer();
  void onTapService();
  void onTapCount();
  void onTapGender();
  void onTapEmployee();
  void save() override;

 protected:
  void initState() override;

 private:
  void refresh();
  QList<qint64> chosenServiceIds() const;

  PageMode action_;
  qint64 guests_;
  ReservationDataEntity item_;
  std::optional<Gender> gender_;
  bool multi_ = false;
  QList<ObjectItemEntity> ticked_;  // the multi-select list: `entity` the tick
  TextEditController* count_ = nullptr;
  TextFieldItem* countField_ = nullptr;
};

}  // namespace tallora
