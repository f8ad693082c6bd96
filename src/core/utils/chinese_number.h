#pragma once

#include <QString>

namespace tallora {

// An amount in yuan as it is read out: Arabic digits with the units 十, 百, 千 and 万 after the
// digits they scale, then 点 and the cents when there are any, then 元
// (105 → "1百05元", 12.5 → "1十2点5元", 0 → "0元"). 100,000,000 and more read as
// "9千9百9十9万9千9百9十9点99元"; a negative amount reads its whole part as 0.
QString convertToChineseNumber(double amount);

}  // namespace tallora
