// Which group of card operations a route's action opens, and how its `type` ends the page.

#include <gtest/gtest.h>

#include "ui/pages/customer/card_ops/card_ops.h"
#include "ui/pages/customer/customer_info_rules.h"

using namespace tallora;
using namespace tallora::customer_info;

// An action outside the table's named ones has no group: -1 and 15 give nullopt rather than
// falling into some default group.
TEST(CardOps, EachActionBelongsToTheGroupThatDoesItsWork) {
  const struct {
    int action;
    std::optional<CardGroup> group;
  } cases[] = {
      {kFinance, CardGroup::info},       {kQrCode, CardGroup::info},       {kSms, CardGroup::info},
      {kPassword, CardGroup::access},    {kWxPassword, CardGroup::access}, {kLoss, CardGroup::access},
      {kUnloss, CardGroup::access},      {kChangeCard, CardGroup::card},   {kGrade, CardGroup::card},
      {kVdate, CardGroup::card},         {kTransfer, CardGroup::money},    {kRepay, CardGroup::money},
      {kDelete, CardGroup::money},       {kGivePoints, CardGroup::points}, {kClearPoints, CardGroup::points},
      {-1, std::nullopt},                {15, std::nullopt},
  };
  // The rows carry no name, so the action number is added to the message; EXPECT lets the
  // remaining rows run after a failure.
  for (const auto& c : cases) EXPECT_EQ(groupOf(c.action), c.group) << "action " << c.action;
}

// Types 1 and 2 have endings of their own. Type 3 ends like type 0, which shows closeBoth also
// taking a value beyond those two.
TEST(CardOps, TheRouteTypeSaysHowTheChangeEnds) {
  const struct {
    int type;
    CardEnd end;
  } cases[] = {{0, CardEnd::closeBoth}, {1, CardEnd::handBack}, {2, CardEnd::closePage}, {3, CardEnd::closeBoth}};
  for (const auto& c : cases) EXPECT_EQ(endOf(c.type), c.end) << "type " << c.type;
}
