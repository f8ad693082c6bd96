#pragma once

// Small helpers of the line engine. Plain C++: no Qt.

#include <cstdint>
#include <vector>

namespace tallora {

// Identity of two objects (nodes compare by identity).
template <class T>
bool referenceEquals(const T* a, const T* b) {
  return a == b;
}

// Binary search over an ascending list. `compareTo(element, value)` answers -1, 0 or 1.
// Returns the index of an element comparing equal, else the index of the last element that
// compares below the value (-1 when none does).
template <class List, class Value, class Compare>
int binarySearch(const List& list, const Value& value, Compare compareTo) {
  int lo = 0;
  int hi = static_cast<int>(list.size());
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = compareTo(list[mid], value);
    if (c == 0) return mid;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo - 1;
}

// The same with the elements' natural order.
template <class List, class Value>
int binarySearch(const List& list, const Value& value) {
  return binarySearch(list, value, [](const auto& a, const Value& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
  });
}

}  // namespace tallora
