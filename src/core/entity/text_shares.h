#pragma once

// The short texts of one answer's list, each made once: names of stores, staff, grades and
// kinds repeat across the rows, and a QString shares its characters (a change to one copy
// leaves the others alone), so that sharing is never seen. The answer parse installs a
// table on its thread while it hands the list's elements over (json_stream.cpp), and the
// text conversion reads it (json_convert.cpp); nothing else sees it.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tallora {

class TextShares {
 public:
  TextShares() = default;
  TextShares(const TextShares&) = delete;
  TextShares& operator=(const TextShares&) = delete;

  // The table of the current thread's list, or none.
  static TextShares* current();
  class Scope {
   public:
    explicit Scope(TextShares& s);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TextShares* previous_;
  };

  // The text of these UTF-8 bytes as json_detail::utf8Text makes it: for a short one, the
  // text made when the same bytes came before, if its slot still holds it.
  QString text(std::string_view s);

 private:
  // One slot per hash, no chains, a cache line each. A text is made for the table only when
  // its bytes come a second time (those that come once, card numbers and phones, leave just
  // their bytes); a slot's heat counts its hits less the other texts that met it since, so
  // that those leave the ones that repeat where they are.
  static constexpr size_t kShortText = 38;
  struct alignas(64) Slot {
    QString text;           // null until the bytes came twice
    std::uint8_t size = 0;  // no bytes yet: 0 (an empty text is never looked up)
    std::uint8_t heat = 0;
    char bytes[kShortText];
  };
  static constexpr size_t kSlots = 1024;

  std::unique_ptr<Slot[]> slots_;
};

}  // namespace tallora
