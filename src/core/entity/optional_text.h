#pragma once

// A text field that may be absent, in the size of a QString: absence is the null QString,
// so that a record's many optional texts cost no flag and padding each (a long list holds
// tens of thousands of records). It reads and writes as std::optional<QString> does, and
// absent stays apart from "": a present text is never null (an empty one is the empty, not
// the null, QString), and texts compare as optionals do.

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

namespace tallora {

class OptionalText {
 public:
  using value_type = QString;

  OptionalText() noexcept = default;
  OptionalText(std::nullopt_t) noexcept {}  // NOLINT: as std::optional
  OptionalText(const QString& s) : s_(present(s)) {}  // NOLINT
  OptionalText(QString&& s) : s_(present(std::move(s))) {}  // NOLINT
  OptionalText(const std::optional<QString>& o) : s_(o ? present(*o) : QString()) {}  // NOLINT
  OptionalText(std::optional<QString>&& o) : s_(o ? present(std::move(*o)) : QString()) {}  // NOLINT
  // Anything a QString is made from (a literal, a Latin-1 view): present, as for optional.
  template <class U>
    requires(std::is_constructible_v<QString, U &&> && !std::is_same_v<std::remove_cvref_t<U>, QString> &&
             !std::is_same_v<std::remove_cvref_t<U>, OptionalText> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::optional<QString>> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t>)
  OptionalText(U&& u) : s_(present(QString(std::forward<U>(u)))) {}  // NOLINT

  OptionalText& operator=(std::nullopt_t) noexcept {
    s_ = QString();
    return *this;
  }

  operator std::optional<QString>() const {  // NOLINT: read where an optional is asked for
    if (!has_value()) return std::nullopt;
    return s_;
  }

  bool has_value() const noexcept { return !s_.isNull(); }
  explicit operator bool() const noexcept { return has_value(); }

  // The text; as for optional, only when there is one. Written through, it stays present
  // unless made null.
  const QString& operator*() const& noexcept { return s_; }
  QString& operator*() & noexcept { return s_; }
  QString operator*() && noexcept { return std::move(s_); }
  const QString* operator->() const noexcept { return &s_; }
  QString* operator->() noexcept { return &s_; }
  const QString& value() const& {
    if (!has_value()) throw std::bad_optional_access();
    return s_;
  }
  QString& value() & {
    if (!has_value()) throw std::bad_optional_access();
    return s_;
  }

  template <class U>
  QString value_or(U&& fallback) const& {
    return has_value() ? s_ : QString(std::forward<U>(fallback));
  }

  void reset() noexcept { s_ = QString(); }
  template <class... A>
  QString& emplace(A&&... a) {
    s_ = present(QString(std::forward<A>(a)...));
    return s_;
  }

  friend bool operator==(const OptionalText& a, const OptionalText& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || a.s_ == b.s_);
  }
  friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.has_value(); }
  friend bool operator==(const OptionalText& a, const QString& b) { return a.has_value() && a.s_ == b; }
  friend bool operator==(const OptionalText& a, const std::optional<QString>& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || a.s_ == *b);
  }
  // Against whatever a QString compares with (a literal, a Latin-1 view).
  template <class U>
    requires(!std::is_same_v<U, OptionalText> && !std::is_same_v<U, QString> &&
             !std::is_same_v<U, std::optional<QString>> && !std::is_same_v<U, std::nullopt_t> &&
             requires(const QString& s, const U& u) { s == u; })
  friend bool operator==(const OptionalText& a, const U& b) {
    return a.has_value() && a.s_ == b;
  }
  // Absent before any text, as for optional.
  friend bool operator<(const OptionalText& a, const OptionalText& b) {
    if (!b.has_value()) return false;
    return !a.has_value() || a.s_ < b.s_;
  }

 private:
  // A text given as present stays present: the null QString becomes the empty one.
  static QString present(QString s) {
    if (s.isNull()) return QStringLiteral("");
    return s;
  }

  QString s_;
};

static_assert(sizeof(OptionalText) == sizeof(QString));

}  // namespace tallora
