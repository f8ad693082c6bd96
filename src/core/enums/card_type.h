/*
 * Names the six kinds of member card and pairs each with a number and two Chinese texts, all
 * looked up by the value's position.
 */
#pragma once

// The kinds of member card.

#include "core/enums/enum_traits.h"

namespace tallora {

// A value's position picks its row both in entries and in kCardTypeInfo, so a new kind goes at the
// same place in all three lists.
enum class CardType { NORMAL, POINTS, ONCE_CARD, TIME_CARD, DISCOUNT_CARD, EQUITY_CARD };

template <>
struct EnumTraits<CardType> {
  static constexpr const char* typeName = "CardType";
  static constexpr EnumEntry entries[] = {
      {"NORMAL", "储值卡"},     {"POINTS", "积分卡"},        {"ONCE_CARD", "计次卡"},
      {"TIME_CARD", "时效卡"},  {"DISCOUNT_CARD", "折扣卡"}, {"EQUITY_CARD", "权益卡"},
  };
};

struct CardTypeInfo {
  qint64 id;                // the card kind's number
  const char* description;  // what the kind is for
  const char* tips;         // the hint shown with it
};

inline constexpr CardTypeInfo kCardTypeInfo[] = {
    {1, "基本卡类型，可设置不同服务对应此卡类型的价格，可赠送服务。",
     "提示：如果要设置半次服务的价格，请到服务项目管理中设置。"},
    {2, "该卡不储值，可设置不同服务对应此卡类型的价格。",
     "提示：如果要设置半次服务的价格，请到服务项目管理中设置。"},
    {3, "可设置卡内不同服务的次数，结账时使用次数抵扣。",
     "提示：服务项目的价格仅在必要时计算技师提成。"},
    {4, "可设置卡的有效期，有效期内指定服务可无限次消费。",
     "提示：需要设置有效期内哪些服务可无限次消费。"},
    {5, "可设置所有服务对应此卡类型的折扣，结账时享受按非会员的折扣金额。",
     "提示：折扣卡需要一个折扣率，结账时按非会员乘以折扣计算应收金额。"},
    {6, "该卡不储值，只能使用现金消费，但可享受特定服务的优惠价格。",
     "提示：权益卡需要设置特定服务的优惠价格。结账时只可使用其他支付方式。"},
};
// Compares the counts alone; the order of the rows must be kept by hand.
static_assert(std::size(kCardTypeInfo) == enumCount<CardType>());

// The id is the position plus one: TIME_CARD has index 3 and gives 4.
constexpr qint64 cardTypeId(CardType t) { return kCardTypeInfo[enumIndex(t)].id; }
inline QString cardTypeDescription(CardType t) {
  return QString::fromUtf8(kCardTypeInfo[enumIndex(t)].description);
}
inline QString cardTypeTips(CardType t) { return QString::fromUtf8(kCardTypeInfo[enumIndex(t)].tips); }

}  // namespace tallora
