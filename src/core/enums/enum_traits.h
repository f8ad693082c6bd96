#pragma once

// Every enumeration of the client declares its values once, in order, with their wire names
// and display titles, through a specialisation of EnumTraits:
//
//   enum class AssignType { QUEUE, APPOINT };
//   template <> struct EnumTraits<AssignType> {
//     static constexpr const char* typeName = "AssignType";
//     static constexpr EnumEntry entries[] = {{"QUEUE", "轮钟"}, {"APPOINT", "点钟"}};
//   };
//
// The value's position is its index in `entries` (= the enumerator's underlying value).

#include <QList>
#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tallora {

struct EnumEntry {
  const char* name;   // the wire name, case-sensitive
  const char* title;  // the Chinese display text (UTF-8), or nullptr when it has none
};

template <class E>
struct EnumTraits;

template <class E>
concept IsEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::typeName } -> std::convertible_to<const char*>;
  EnumTraits<E>::entries;
};

template <IsEnum E>
constexpr std::size_t enumCount() {
  return std::size(EnumTraits<E>::entries);
}

template <IsEnum E>
constexpr int enumIndex(E e) {
  return static_cast<int>(e);
}

template <IsEnum E>
constexpr std::optional<E> enumAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= enumCount<E>()) return std::nullopt;
  return static_cast<E>(index);
}

// The value's name, such as "QUEUE".
template <IsEnum E>
constexpr std::string_view enumName(E e) {
  const auto i = static_cast<std::size_t>(e);
  return i < enumCount<E>() ? EnumTraits<E>::entries[i].name : std::string_view{};
}

template <IsEnum E>
QString enumNameQ(E e) {
  const auto n = enumName(e);
  return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// The name text every enumeration gives: "AssignType.QUEUE".
template <IsEnum E>
QString enumText(E e) {
  return QString::fromLatin1(EnumTraits<E>::typeName) + QLatin1Char('.') + enumNameQ(e);
}

template <IsEnum E>
QString enumTitle(E e) {
  const auto i = static_cast<std::size_t>(e);
  if (i >= enumCount<E>() || !EnumTraits<E>::entries[i].title) return {};
  return QString::fromUtf8(EnumTraits<E>::entries[i].title);
}

// The value whose name equals the text exactly.
template <IsEnum E>
std::optional<E> enumByName(std::string_view name) {
  for (std::size_t i = 0; i < enumCount<E>(); ++i)
    if (name == EnumTraits<E>::entries[i].name) return static_cast<E>(i);
  return std::nullopt;
}

template <IsEnum E>
std::optional<E> enumByName(const QString& name) {
  return enumByName<E>(std::string_view(name.toStdString()));
}

// The value whose title equals the text exactly.
template <IsEnum E>
std::optional<E> enumByTitle(const QString& title) {
  const QByteArray utf8 = title.toUtf8();
  for (std::size_t i = 0; i < enumCount<E>(); ++i) {
    const char* t = EnumTraits<E>::entries[i].title;
    if (t && utf8 == t) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <IsEnum E>
QList<E> enumValues() {
  QList<E> out;
  out.reserve(static_cast<qsizetype>(enumCount<E>()));
  for (std::size_t i = 0; i < enumCount<E>(); ++i) out.push_back(static_cast<E>(i));
  return out;
}

}  // namespace tallora
