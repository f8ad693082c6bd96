#pragma once

// The lines of one axis that are on screen, where each starts and how much of it is cut off.
// Plain C++: no Qt.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tallora {

enum class ScrollAxisRegion { header, body, footer };

struct VisibleLineInfo {
  double clippedOrigin = 0;
  bool isHeader = false;
  bool isFooter = false;
  int visibleIndex = 0;
  double size = 0;
  double scrollOffset = 0;
  double cornerOverhang = 0;
  int lineIndex = 0;
  bool isLastVisible = false;

  VisibleLineInfo() = default;
  VisibleLineInfo(int visibleIndex, int lineIndex, double size, double clippedOrigin, double scrollOffset,
                  bool isHeader, bool isFooter)
      : clippedOrigin(clippedOrigin),
        isHeader(isHeader),
        isFooter(isFooter),
        visibleIndex(visibleIndex),
        size(size),
        scrollOffset(scrollOffset),
        lineIndex(lineIndex) {}
  static VisibleLineInfo fromClippedOrigin(double x) {
    VisibleLineInfo v;
    v.clippedOrigin = x;
    return v;
  }

  double origin() const { return clippedOrigin - scrollOffset; }
  double corner() const { return origin() + size; }
  double clippedCorner() const { return corner() - cornerOverhang; }
  // The visible part of the line, never negative.
  double clippedSize() const;
  ScrollAxisRegion region() const {
    return isHeader ? ScrollAxisRegion::header : isFooter ? ScrollAxisRegion::footer : ScrollAxisRegion::body;
  }
  bool isClippedBody() const {
    return (visibleIndex > 0 && scrollOffset > 0) || (!isLastVisible && cornerOverhang > 0);
  }
  int compareTo(const VisibleLineInfo& o) const {
    return clippedOrigin > o.clippedOrigin ? 1 : (clippedOrigin < o.clippedOrigin ? -1 : 0);
  }
  std::string toString() const;
};

class VisibleLinesCollection {
 public:
  std::vector<VisibleLineInfo> lines;
  int firstBodyIndex = 0;
  int firstFooterIndex = 0;

  int length() const { return static_cast<int>(lines.size()); }
  void setLength(int n) { lines.resize(n); }
  bool empty() const { return lines.empty(); }
  VisibleLineInfo& operator[](int i) { return lines[i]; }
  const VisibleLineInfo& operator[](int i) const { return lines[i]; }
  void clear();
  VisibleLinesCollection reversed() const;
  const VisibleLineInfo* getVisibleLineAtLineIndex(int lineIndex) const;
  const VisibleLineInfo* getVisibleLineAtPoint(double point) const;
  // Fills the line-index map now (it is otherwise filled on the first lookup).
  void buildLineIndexMap() const;

 private:
  mutable std::unordered_map<int, int> lineIndexMap;  // line index -> position in lines
};

}  // namespace tallora
