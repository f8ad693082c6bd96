// Time-slot offers, points management and the deduction mode: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/pages/offer/offer_activity_rules_pages.h"

namespace tallora {

void registerOfferRoutes(RouteTable& t) {
  t.add("/OfferActivityMain", "OfferActivityMainPage");
  addRoute<OfferActivityEditRoute>(t);
  addRoute<OfferActivityRulesMainRoute>(t);
  addRoute<OfferActivityRulesEditRoute>(t);
  t.add("/OfferActivityRulesMultipleEdit", "OfferActivityRulesMultipleEditPage");
  t.add("/OfferActivityEnableMain", "OfferActivityEnableMainPage");
  t.add("/pointsManage", "PointsManagePage", viewModeKeys());
  t.add("/deductMode", "DeductModeSettingPage", viewModeKeys());
}

}  // namespace tallora
