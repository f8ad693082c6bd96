#pragma once

// The `criteria` and `order` texts of list requests. The store server evaluates the criteria
// text, so it is built only here: text values are always quoted with their quotes escaped,
// numbers are written bare from typed values, id lists take integers only. A page never
// pastes outside text into a criteria text; fixed conditions are literals of the program.
//
// Grammar of the criteria texts the client sends (the stand-in server parses exactly this):
//
//   criteria  := ""                       -- no condition: the request carries no field
//              | expr
//   expr      := andExpr { "or" andExpr }
//   andExpr   := cmp { "and" cmp }
//   cmp       := sum [ cmpOp sum
//                    | "like" string
//                    | "in" "(" integer { "," integer } ")"
//                    | "is" "NULL" | "is" "NOT" "NULL" ]
//   sum       := term { "+" term }
//   term      := "(" expr ")" | field | string | number | "true" | "false" | "NULL"
//              | "length" "(" expr ")"
//   field     := "{alias}." ident            -- the server puts its table alias in place
//   cmpOp     := "=" | "<>" | "!=" | "<" | "<=" | ">" | ">="
//   ident     := [A-Za-z_][A-Za-z0-9_]*
//   string    := "'" { any character but "'" | "''" } "'"
//   number    := ["-"] digits [ "." digits ] [ ("e"|"E") ["+"|"-"] digits ]
//   integer   := ["-"] digits
//
// - Tokens are separated by any number of blanks; keywords (and, or, like, in, is, NOT,
//   NULL, true, false, length) are matched case-insensitively. "and"/"or" bind as in SQL
//   ("and" first), though the client always brackets every mixed compound.
// - Inside a string "''" is one quote character; nothing else is an escape (a backslash is
//   an ordinary character). A string can therefore never end early on its content.
// - A string compared with a numeric field is read as a number ("({alias}.day > '101' …)");
//   compared with a time field (epoch milliseconds) it is a local time "yyyy-MM-dd HH:mm:ss".
// - In a "like" string "?" stands for any run of characters (also none); every other
//   character, "%" and "_" included, matches itself. The whole field must match the pattern.
// - A comparison with NULL is never true (a non-finite real number is written as NULL).
//
// Order text: {"direction":0|1,"field":"<ident>"}, 0 ascending, 1 descending.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>

namespace tallora {

// A comparison value with its kind fixed by its C++ type: texts are quoted, numbers and
// truth values written bare. Build one implicitly from the value.
class CriterionValue {
 public:
  CriterionValue(const QString& text);  // NOLINT: implicit by design
  CriterionValue(const char* utf8Text);  // NOLINT
  CriterionValue(bool b);                // NOLINT
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  CriterionValue(I v) : literal_(QString::number(v)) {}  // NOLINT
  template <std::floating_point F>
  CriterionValue(F v) : literal_(realLiteral(static_cast<double>(v))) {}  // NOLINT

  // The value as written in a criteria text.
  const QString& literal() const { return literal_; }

 private:
  static QString realLiteral(double v);
  QString literal_;
};

class CriterionUtils {
 public:
  CriterionUtils() = delete;

  // "'" + text + "'" with every "'" of the text doubled.
  static QString quote(const QString& text);

  static QString eq(const QString& field, const CriterionValue& v);
  static QString ne(const QString& field, const CriterionValue& v);
  static QString lt(const QString& field, const CriterionValue& v);
  static QString le(const QString& field, const CriterionValue& v);
  static QString gt(const QString& field, const CriterionValue& v);
  static QString ge(const QString& field, const CriterionValue& v);
  // "?" around the text where asked; both off is a whole-field match of the pattern. An exact
  // search mode uses eq(), built as an equality from the start.
  static QString like(const QString& field, const QString& v, bool isStart = true,
                      bool isEnd = true);
  // "({alias}.id in (1,2,3))"; an empty list gives no criteria ("").
  static QString inIds(const QList<qint64>& ids);
  // `cdate` strictly between the two times.
  static QString between(const QDateTime& start, const QDateTime& end);
  // Start excluded, end included.
  static QString betweenEq(const QString& field, const QDateTime& start, const QDateTime& end);
  // `day` from a (excluded) to b (included).
  static QString betweenIntEq(qint64 a, qint64 b);
  // money + bonus below x.
  static QString sumlt(double x);
  // "(" + a + " or " + b + ")" whatever a and b hold.
  static QString or_(const QString& a, const QString& b);
  // Non-empty items joined by " and ", bracketed when more than one is left.
  static QString and_(const QStringList& list);
  // Items joined by " or ", bracketed when more than one.
  static QString ors(const QStringList& list);
  // The record belongs to one of the stores.
  static QString eqOrs(const QList<CriterionValue>& storeIds);
  static QString eqOrs(const QList<qint64>& storeIds);
  // {"direction":0,"field":F} when ascending, else direction 1.
  static QString order(const QString& field, bool ascending);

  // The time form inside criteria texts, local "yyyy-MM-dd HH:mm:ss".
  static QString timeText(const QDateTime& t);
};

}  // namespace tallora
