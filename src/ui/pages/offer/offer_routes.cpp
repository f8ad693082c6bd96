// Time-slot offers, points management and the deduction mode: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/offer/deduct_points_pages.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/pages/offer/offer_activity_main_page.h"
#include "ui/pages/offer/offer_activity_rules_pages.h"
#include "ui/pages/offer/offer_routes.h"

namespace tallora {

// Each route struct carries its own path, page type and, where needed, its keys, so a further page
// takes one struct and one line here. The points and deduction routes fix "action" at 2 in their
// keys.
void registerOfferRoutes(RouteTable& t) {
  addRoute<OfferActivityMainRoute>(t);
  addRoute<OfferActivityEditRoute>(t);
  addRoute<OfferActivityRulesMainRoute>(t);
  addRoute<OfferActivityRulesEditRoute>(t);
  addRoute<OfferActivityRulesMultipleEditRoute>(t);
  addRoute<OfferActivityEnableMainRoute>(t);
  addRoute<PointsManageRoute>(t);
  addRoute<DeductModeRoute>(t);
}

}  // namespace tallora
