/*
 * Registers the offer pages that can be built without route values, each under its class name. The
 * factories ignore the values passed to them and return a new page on each call. No parent is
 * handed over, so whoever calls a factory has to place the page in a widget tree or delete it.
 */
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/offer/deduct_points_pages.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/pages/offer/offer_activity_main_page.h"
#include "ui/pages/offer/offer_activity_rules_pages.h"

namespace tallora {

// The time-slot offers and their rules, the deduction mode and the points settings.
void registerOfferPages(PageFactories& f) {
  f.add(QStringLiteral("OfferActivityMainPage"), [](const RouteValues&) -> QWidget* { return new OfferActivityMainPage(); });
  f.add(QStringLiteral("OfferActivityEnableMainPage"),
        [](const RouteValues&) -> QWidget* { return new OfferActivityEnableMainPage(); });
  f.add(QStringLiteral("OfferActivityRulesMultipleEditPage"),
        [](const RouteValues&) -> QWidget* { return new OfferActivityRulesMultipleEditPage(); });
  f.add(QStringLiteral("DeductModeSettingPage"), [](const RouteValues&) -> QWidget* { return new DeductModeSettingPage(); });
  f.add(QStringLiteral("PointsManagePage"), [](const RouteValues&) -> QWidget* { return new PointsManagePage(); });
}

}  // namespace tallora
