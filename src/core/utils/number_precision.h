#pragma once

// The text of a number with six significant digits, trailing zeros kept ("25.0000",
// "0.00000", "1.23457e+6"): the commission rate of the income report. Defined in
// number_ex.cpp with the other number texts.

#include <QString>

namespace tallora::doubleEx {

QString toPrecision6(double v);

}  // namespace tallora::doubleEx
