/*
 * Finds visible lines by line index through a map built on first use, and by pixel through a
 * binary search. Both return pointers into the lines list, which hold only until that list
 * changes.
 */
#include "ui/widgets/data_grid/grid_common/visible_line_info.h"

#include <algorithm>

#include "ui/widgets/data_grid/grid_common/utility_helper.h"

namespace tallora {

namespace {

std::string regionName(ScrollAxisRegion r) {
  switch (r) {
    case ScrollAxisRegion::header: return "ScrollAxisRegion.header";
    case ScrollAxisRegion::body: return "ScrollAxisRegion.body";
    case ScrollAxisRegion::footer: return "ScrollAxisRegion.footer";
  }
  return {};
}

}  // namespace

// Size 50 with offset 20 and overhang 10 shows 20; a line cut off by more than its size gives 0.
double VisibleLineInfo::clippedSize() const { return std::max(0.0, size - scrollOffset - cornerOverhang); }

std::string VisibleLineInfo::toString() const {
  const std::string pad(12, ' ');
  return pad + "VisibleLineInfo {\n" + pad + "visibleIndex = " + std::to_string(visibleIndex) + "\n" + pad +
         "lineIndex =  " + std::to_string(lineIndex) + "\n" + pad + "size =  " + std::to_string(size) + "\n" +
         pad + "origin = " + std::to_string(origin()) + "\n" + pad + "clippedOrigin = " +
         std::to_string(clippedOrigin) + "\n" + pad + "scrollOffset =  " + std::to_string(scrollOffset) + "\n" +
         pad + "region = " + regionName(region()) + "\n" + pad + "}";
}

void VisibleLinesCollection::clear() {
  lines.clear();
  // Must go together with the lines, because the map is rebuilt only when it is empty.
  lineIndexMap = {};
}

VisibleLinesCollection VisibleLinesCollection::reversed() const {
  VisibleLinesCollection r;
  // The copy begins with an empty map, so its lookups follow the reversed order.
  r.lines.assign(lines.rbegin(), lines.rend());
  r.firstBodyIndex = firstBodyIndex;
  r.firstFooterIndex = firstFooterIndex;
  return r;
}

void VisibleLinesCollection::buildLineIndexMap() const {
  // A filled map counts as current, so the list should be complete before the first lookup.
  if (!lineIndexMap.empty()) return;
  lineIndexMap.reserve(lines.size());
  // emplace keeps the first position if a line index occurs twice.
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) lineIndexMap.emplace(lines[i].lineIndex, i);
}

const VisibleLineInfo* VisibleLinesCollection::getVisibleLineAtLineIndex(int lineIndex) const {
  buildLineIndexMap();
  const auto it = lineIndexMap.find(lineIndex);
  return it == lineIndexMap.end() ? nullptr : &lines[it->second];
}

const VisibleLineInfo* VisibleLinesCollection::getVisibleLineAtPoint(double point) const {
  // The lines must be ascending under compareTo. A point before the first line gives null; one
  // beyond the last line's end still gives the last line.
  const int i = binarySearch(lines, VisibleLineInfo::fromClippedOrigin(point),
                             [](const VisibleLineInfo& a, const VisibleLineInfo& b) { return a.compareTo(b); });
  return i < 0 ? nullptr : &lines[i];
}

}  // namespace tallora
