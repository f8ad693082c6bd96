/*
 * Turns a filter text into a tree of conditions and tests JSON records against it. Criteria::parse
 * cuts the text into tokens, and the parser builds the tree that the criteria then hold as their
 * root; matches walks that tree anew for each record and leaves it unchanged. A malformed text
 * gives no criteria and a message, with the position where one is known. A field the record lacks
 * is no error: it becomes a missing value, and comparisons with it are false. The ordering
 * function at the end uses the same value rules for sorting.
 */
#include "lib/criteria.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace tallora::standin {

namespace criteria_detail {

// A value during evaluation, with SQL's missing value.
struct Value {
  enum class Kind { Null, Bool, Number, Text };
  // Tells which of the members below holds the value; the others keep their defaults.
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  QString text;
  int enumIndex = -1;  // position of a by-name enumeration value, when known

  static Value null() { return {}; }
  static Value ofBool(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
  }
  static Value ofNumber(double n) {
    Value v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  static Value ofText(QString t) {
    Value v;
    v.kind = Kind::Text;
    v.text = std::move(t);
    return v;
  }
  bool isNull() const { return kind == Kind::Null; }
};

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// A node is either a condition, which yields true or false, or a value. The parser refuses one
// where the other is needed, so evaluation can rely on the children's number and order given here.
struct Node {
  enum class Type {
    And, Or,            // children: two or more conditions, one flat list for a whole chain
    Compare,            // children: two values; op
    Like,               // children: value, pattern
    In,                 // children: value, then the list
    IsNull, IsNotNull,  // children: value
    Field, Literal,
    Sum,                // children: the terms, a subtracted one under a Neg
    Neg, Length,
  };
  Type type;
  Op op = Op::Eq;
  QString field;
  Value literal;
  std::vector<std::unique_ptr<Node>> children;
  // A like whose pattern is a literal: its pieces between the "?", split once.
  std::optional<QStringList> likeParts;

  explicit Node(Type t) : type(t) {}
  // A literal true or false is a value, not a condition, so a filter that is just "true" is
  // refused.
  bool isCondition() const {
    switch (type) {
      case Type::And: case Type::Or: case Type::Compare: case Type::Like: case Type::In:
      case Type::IsNull: case Type::IsNotNull:
        return true;
      default:
        return false;
    }
  }
};

namespace {

constexpr int kMaxTextLength = 64 * 1024;
// Bounds the recursion of parser and evaluation: brackets, in lists, length and signs each add a
// level, and level 65 is refused.
constexpr int kMaxDepth = 64;

struct Token {
  enum class Kind { End, LParen, RParen, Comma, Plus, Minus, Op, Word, Field, String, Number };
  Kind kind = Kind::End;
  QString text;  // the word, field name or string contents
  Op op = Op::Eq;
  double number = 0;
  // Index in the whole filter text, counted from 0, for error messages.
  int pos = 0;
};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Cuts the text into tokens in one pass: each branch sets the kind and moves i past what it read.
// On failure it returns false with the reason in *error, and the tokens gathered so far are of no
// use.
bool tokenize(const QString& s, std::vector<Token>* out, QString* error) {
  static const QString alias = QStringLiteral("{alias}.");
  int i = 0;
  const int n = static_cast<int>(s.size());
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    Token t;
    t.pos = i;
    if (c == u'(') {
      t.kind = Token::Kind::LParen;
      ++i;
    } else if (c == u')') {
      t.kind = Token::Kind::RParen;
      ++i;
    } else if (c == u',') {
      t.kind = Token::Kind::Comma;
      ++i;
    } else if (c == u'+') {
      t.kind = Token::Kind::Plus;
      ++i;
    } else if (c == u'-') {
      t.kind = Token::Kind::Minus;
      ++i;
    } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
      t.kind = Token::Kind::Op;
      // A null character at the end of the text, which matches none of the second signs below. The
      // two-character operators are tested before "<" and ">" alone, or "<=" would be read as "<"
      // and a stray "=". A "!" without "=" falls through to the error.
      const QChar d = i + 1 < n ? s[i + 1] : QChar();
      if (c == u'=') {
        t.op = Op::Eq;
        i += 1;
      } else if (c == u'!' && d == u'=') {
        t.op = Op::Ne;
        i += 2;
      } else if (c == u'<' && d == u'>') {
        t.op = Op::Ne;
        i += 2;
      } else if (c == u'<' && d == u'=') {
        t.op = Op::Le;
        i += 2;
      } else if (c == u'>' && d == u'=') {
        t.op = Op::Ge;
        i += 2;
      } else if (c == u'<') {
        t.op = Op::Lt;
        i += 1;
      } else if (c == u'>') {
        t.op = Op::Gt;
        i += 1;
      } else {
        *error = QStringLiteral("无法识别的符号“%1”（位置 %2）").arg(c).arg(i);
        return false;
      }
    } else if (c == u'\'') {
      t.kind = Token::Kind::String;
      ++i;
      bool closed = false;
      while (i < n) {
        if (s[i] == u'\'') {
          // A doubled quote stands for one quote inside the text: 'it''s' gives it's. A single one
          // ends it.
          if (i + 1 < n && s[i + 1] == u'\'') {
            t.text.append(u'\'');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        t.text.append(s[i++]);
      }
      if (!closed) {
        *error = QStringLiteral("文本缺少结束引号（位置 %1）").arg(t.pos);
        return false;
      }
    } else if (c.isDigit()) {
      t.kind = Token::Kind::Number;
      // Digits and points are taken loosely, and the conversion below refuses a run such as
      // "1.2.3". A sign is not part of the number; the parser makes a negative one with a Neg
      // node.
      int j = i + 1;
      while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
      if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        int k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        // The exponent counts only when a digit follows: "2e3" is 2000, while "2e" is the number 2
        // and then the word "e".
        if (k < n && s[k].isDigit()) {
          while (k < n && s[k].isDigit()) ++k;
          j = k;
        }
      }
      bool ok = false;
      t.number = s.mid(i, j - i).toDouble(&ok);
      if (!ok || !std::isfinite(t.number)) {
        *error = QStringLiteral("数字格式错误（位置 %1）").arg(i);
        return false;
      }
      i = j;
    } else if (c == u'{') {
      if (s.mid(i, alias.size()) != alias) {
        *error = QStringLiteral("字段须写作 {alias}.字段名（位置 %1）").arg(i);
        return false;
      }
      i += static_cast<int>(alias.size());
      if (i >= n || !isIdentStart(s[i])) {
        *error = QStringLiteral("缺少字段名（位置 %1）").arg(i);
        return false;
      }
      int j = i;
      while (j < n && isIdentChar(s[j])) ++j;
      t.kind = Token::Kind::Field;
      // Field names keep their case, because they are looked up as JSON keys; the words further
      // down are put in lower case, so "AND" equals "and".
      t.text = s.mid(i, j - i);
      i = j;
    } else if (isIdentStart(c)) {
      int j = i;
      while (j < n && isIdentChar(s[j])) ++j;
      t.kind = Token::Kind::Word;
      t.text = s.mid(i, j - i).toLower();
      i = j;
    } else {
      *error = QStringLiteral("无法识别的符号“%1”（位置 %2）").arg(c).arg(i);
      return false;
    }
    out->push_back(std::move(t));
  }
  // The closing token lets the parser look at the current token without a bounds check, and places
  // the error of a text that breaks off just behind its last character.
  Token end;
  end.pos = n;
  out->push_back(end);
  return true;
}

QString asText(const Value& v);
QStringList likeParts(const QString& pattern);

// Recursive descent, one method per level of binding: or, and, comparison, sum, sign, single
// value. Each method reads from the current token on and leaves the index behind what it used. A
// null result means that an error is already set, and callers just pass it up.
class Parser {
 public:
  Parser(std::vector<Token> tokens, QString* error) : _t(std::move(tokens)), _error(error) {}

  std::unique_ptr<Node> parseAll() {
    auto node = parseOr(0);
    if (!node) return nullptr;
    // One condition must use up the whole text: in "{alias}.a = 1 2" the 2 is left over and
    // refused.
    if (peek().kind != Token::Kind::End) return fail(QStringLiteral("多余的内容"));
    if (!node->isCondition()) return fail(QStringLiteral("条件须是比较"));
    return node;
  }

 private:
  const Token& peek() const { return _t[_i]; }
  bool isWord(const char* w) const { return peek().kind == Token::Kind::Word && peek().text == QLatin1String(w); }
  std::unique_ptr<Node> fail(const QString& why) {
    // The first message stays. The position is that of the current token, which can lie behind the
    // part that is wrong, since some checks run only after their operands are read.
    if (_error->isEmpty()) *_error = QStringLiteral("%1（位置 %2）").arg(why).arg(peek().pos);
    return nullptr;
  }

  // "or" joins "and" groups, which join comparisons: "and" binds first, as in SQL.
  std::unique_ptr<Node> parseOr(int depth) { return parseLogical(depth, true); }

  // A chain "a and b and c" is one node with all its terms: long chains neither nest nor
  // make evaluation recurse.
  std::unique_ptr<Node> parseLogical(int depth, bool orLevel) {
    // The operands of "or" are whole "and" chains, those of "and" are comparisons. So "a = 1 or b
    // = 2 and c = 3" becomes an Or of a = 1 and an And of the other two.
    const auto operand = [&] { return orLevel ? parseLogical(depth, false) : parseComparison(depth); };
    auto left = operand();
    // A single operand is handed up without a node around it. It may still be a plain value,
    // because a bracket such as "(1 + 2)" passes through here too.
    if (!left || !isWord(orLevel ? "or" : "and")) return left;
    auto node = std::make_unique<Node>(orLevel ? Node::Type::Or : Node::Type::And);
    node->children.push_back(std::move(left));
    while (isWord(orLevel ? "or" : "and")) {
      ++_i;
      auto right = operand();
      if (!right) return nullptr;
      node->children.push_back(std::move(right));
    }
    for (const auto& child : node->children)
      if (!child->isCondition()) return fail(QStringLiteral("and / or 两边须是条件"));
    return node;
  }

  std::unique_ptr<Node> parseComparison(int depth) {
    auto left = parseSum(depth);
    if (!left) return nullptr;
    // Nothing may be compared with it: an operator that follows is left for the callers, which
    // refuse it.
    if (left->isCondition()) return left;  // a bracketed condition
    const auto operandCheck = [&](const Node& n) { return !n.isCondition(); };

    if (peek().kind == Token::Kind::Op) {
      const Op op = peek().op;
      ++_i;
      auto right = parseSum(depth);
      if (!right) return nullptr;
      if (!operandCheck(*right)) return fail(QStringLiteral("比较的右边须是值"));
      auto node = std::make_unique<Node>(Node::Type::Compare);
      node->op = op;
      node->children.push_back(std::move(left));
      node->children.push_back(std::move(right));
      return node;
    }
    if (isWord("like")) {
      ++_i;
      auto right = parseSum(depth);
      if (!right) return nullptr;
      if (!operandCheck(*right)) return fail(QStringLiteral("like 的右边须是值"));
      auto node = std::make_unique<Node>(Node::Type::Like);
      // A literal pattern is the same for each record, so it is split here once; numbers and
      // booleans are split as their text. A null pattern needs no pieces, as evaluation answers
      // false before it would use them.
      if (right->type == Node::Type::Literal && !right->literal.isNull())
        node->likeParts = likeParts(asText(right->literal));
      node->children.push_back(std::move(left));
      node->children.push_back(std::move(right));
      return node;
    }
    if (isWord("in")) {
      ++_i;
      if (peek().kind != Token::Kind::LParen) return fail(QStringLiteral("in 后须是括号"));
      ++_i;
      auto node = std::make_unique<Node>(Node::Type::In);
      // The tested value is child 0 and the list starts at child 1; evaluation counts on this
      // order.
      node->children.push_back(std::move(left));
      for (;;) {
        // At least one item is needed: with "in ()" the right bracket stands where a value must
        // be, which is an error. Items may be fields or sums as well as literals.
        auto item = parseSum(depth + 1);
        if (!item) return nullptr;
        if (!operandCheck(*item)) return fail(QStringLiteral("in 的列表须是值"));
        node->children.push_back(std::move(item));
        if (peek().kind == Token::Kind::Comma) {
          ++_i;
          continue;
        }
        if (peek().kind != Token::Kind::RParen) return fail(QStringLiteral("in 的列表缺少右括号"));
        ++_i;
        return node;
      }
    }
    if (isWord("is")) {
      ++_i;
      bool negated = false;
      // The word "not" is understood only here, after "is"; forms such as "not in" or "not like"
      // are refused.
      if (isWord("not")) {
        negated = true;
        ++_i;
      }
      if (!isWord("null")) return fail(QStringLiteral("is 后须是 NULL 或 NOT NULL"));
      ++_i;
      auto node = std::make_unique<Node>(negated ? Node::Type::IsNotNull : Node::Type::IsNull);
      node->children.push_back(std::move(left));
      return node;
    }
    return left;  // a bare value; the caller decides whether that is allowed
  }

  // "a + b - c" is one Sum of a, b and -c: long sums neither nest nor recurse.
  std::unique_ptr<Node> parseSum(int depth) {
    auto left = parseUnary(depth);
    // Without a plus or minus the operand goes up unchanged, be it a value or a bracketed
    // condition.
    if (!left || (peek().kind != Token::Kind::Plus && peek().kind != Token::Kind::Minus)) return left;
    auto sum = std::make_unique<Node>(Node::Type::Sum);
    sum->children.push_back(std::move(left));
    while (peek().kind == Token::Kind::Plus || peek().kind == Token::Kind::Minus) {
      const bool plus = peek().kind == Token::Kind::Plus;
      ++_i;
      auto right = parseUnary(depth);
      if (!right) return nullptr;
      if (plus) {
        sum->children.push_back(std::move(right));
      } else {
        // With the sign moved into the term, evaluation only has to add: "10 - 3 - 2" becomes the
        // sum of 10, -3 and -2, which is 5.
        auto neg = std::make_unique<Node>(Node::Type::Neg);
        neg->children.push_back(std::move(right));
        sum->children.push_back(std::move(neg));
      }
    }
    // A Neg counts as a value whatever it holds, so the term under it is looked at too; otherwise
    // a subtracted condition would slip through.
    for (const auto& term : sum->children)
      if (term->isCondition() || (term->type == Node::Type::Neg && term->children[0]->isCondition()))
        return fail(QStringLiteral("加减的两边须是值"));
    return sum;
  }

  std::unique_ptr<Node> parseUnary(int depth) {
    // Every sign counts as a level: a run of signs must not recurse without bound.
    if (depth > kMaxDepth) return fail(QStringLiteral("嵌套过深"));
    if (peek().kind == Token::Kind::Minus) {
      ++_i;
      auto inner = parseUnary(depth + 1);
      if (!inner) return nullptr;
      if (inner->isCondition()) return fail(QStringLiteral("负号后须是值"));
      auto node = std::make_unique<Node>(Node::Type::Neg);
      node->children.push_back(std::move(inner));
      return node;
    }
    return parsePrimary(depth);
  }

  std::unique_ptr<Node> parsePrimary(int depth) {
    if (depth > kMaxDepth) return fail(QStringLiteral("嵌套过深"));
    // The reference stays valid while the index moves on, because the token list does not change
    // during parsing.
    const Token& t = peek();
    switch (t.kind) {
      case Token::Kind::LParen: {
        ++_i;
        auto inner = parseOr(depth + 1);
        // A bracket starts again at the lowest level, so it can hold a condition or a value;
        // whoever asked for the operand checks which one it got.
        if (!inner) return nullptr;
        if (peek().kind != Token::Kind::RParen) return fail(QStringLiteral("缺少右括号"));
        ++_i;
        return inner;
      }
      case Token::Kind::Field: {
        auto node = std::make_unique<Node>(Node::Type::Field);
        node->field = t.text;
        ++_i;
        return node;
      }
      case Token::Kind::String: {
        auto node = std::make_unique<Node>(Node::Type::Literal);
        node->literal = Value::ofText(t.text);
        ++_i;
        return node;
      }
      case Token::Kind::Number: {
        auto node = std::make_unique<Node>(Node::Type::Literal);
        node->literal = Value::ofNumber(t.number);
        ++_i;
        return node;
      }
      case Token::Kind::Word: {
        if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
          auto node = std::make_unique<Node>(Node::Type::Literal);
          node->literal = Value::ofBool(t.text == QLatin1String("true"));
          ++_i;
          return node;
        }
        if (t.text == QLatin1String("null")) {
          ++_i;
          // A fresh literal node already holds the missing value. Comparing with it by "=" or "!="
          // is false for each record; "is null" is the test that works.
          return std::make_unique<Node>(Node::Type::Literal);
        }
        if (t.text == QLatin1String("length")) {
          ++_i;
          if (peek().kind != Token::Kind::LParen) return fail(QStringLiteral("length 后须是括号"));
          ++_i;
          auto inner = parseSum(depth + 1);
          if (!inner) return nullptr;
          if (inner->isCondition()) return fail(QStringLiteral("length 的参数须是值"));
          if (peek().kind != Token::Kind::RParen) return fail(QStringLiteral("缺少右括号"));
          ++_i;
          auto node = std::make_unique<Node>(Node::Type::Length);
          node->children.push_back(std::move(inner));
          return node;
        }
        return fail(QStringLiteral("不支持的词“%1”").arg(t.text));
      }
      case Token::Kind::End:
        return fail(QStringLiteral("条件不完整"));
      default:
        return fail(QStringLiteral("此处须是值"));
    }
  }

  std::vector<Token> _t;
  // Moved on only after the current token was seen to be another than the closing one, so it stays
  // within the list.
  size_t _i = 0;
  QString* _error;
};

// ---- evaluation ------------------------------------------------------------------------

Value fromJson(const Json& j) {
  if (j.is_null()) return Value::null();
  if (j.is_boolean()) return Value::ofBool(j.get<bool>());
  // Integers become doubles too, which hold whole numbers exactly up to 2^53.
  if (j.is_number()) return Value::ofNumber(j.get<double>());
  if (j.is_string()) return Value::ofText(toQString(j.get<std::string>()));
  // Arrays and objects are taken as their JSON text, so like can search inside them.
  return Value::ofText(toQString(dumpJson(j)));
}

QString numberText(double n) {
  // Whole numbers are written without point or exponent, so 3.0 reads "3" in like, length and text
  // comparisons. The bound keeps the cast within qint64; larger or broken numbers get up to 17
  // significant digits.
  if (std::floor(n) == n && std::fabs(n) < 9.0e15) return QString::number(static_cast<qint64>(n));
  return QString::number(n, 'g', 17);
}

QString asText(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Text: return v.text;
    case Value::Kind::Number: return numberText(v.number);
    case Value::Kind::Bool: return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Null: return {};
  }
  return {};
}

// A text read as a number: a decimal, or a local time "yyyy-MM-dd HH:mm:ss" / "yyyy-MM-dd"
// (records keep times as epoch milliseconds, filters write them as text).
std::optional<double> textAsNumber(const QString& t) {
  static const QRegularExpression decimal(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
  // Spaces around the number are allowed, an exponent is not: " 12.50 " is 12.5, but "1e5" is not
  // a number here.
  if (decimal.match(t).hasMatch()) return t.trimmed().toDouble();
  QDateTime dt = QDateTime::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // A bare date stands for the first moment of its day in the server's time zone, so "<=" with a
    // bare date leaves out the rest of that day.
    if (d.isValid()) dt = d.startOfDay();
  }
  if (dt.isValid()) return static_cast<double>(dt.toMSecsSinceEpoch());
  return std::nullopt;
}

std::optional<double> asNumber(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number: return v.number;
    case Value::Kind::Bool: return v.boolean ? 1.0 : 0.0;
    case Value::Kind::Text: return textAsNumber(v.text);
    case Value::Kind::Null: return std::nullopt;
  }
  return std::nullopt;
}

// Three-way comparison; nothing when either side is missing (SQL: unknown, so false).
std::optional<int> compare(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return std::nullopt;
  const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  // An enumeration kept by name is compared with a number by its position: with the names create,
  // update, delete, the text "update" equals 1. A name not in the list has position -1 and goes on
  // to the rules below.
  if (a.enumIndex >= 0 && b.kind == Value::Kind::Number) return cmp(double(a.enumIndex), b.number);
  if (b.enumIndex >= 0 && a.kind == Value::Kind::Number) return cmp(a.number, double(b.enumIndex));
  // Two texts are compared as text even if both look like numbers, with regard to case: '10' comes
  // before '9'.
  if (a.kind == Value::Kind::Text && b.kind == Value::Kind::Text) return cmp(a.text, b.text);
  if (a.kind == Value::Kind::Bool && b.kind == Value::Kind::Bool)
    return cmp(int(a.boolean), int(b.boolean));
  // Different kinds meet as numbers when both can be read so, which is how a stored time in
  // milliseconds compares with a written one. Otherwise both are compared as text: the number 5
  // and 'abc' as "5" and "abc".
  const auto x = asNumber(a);
  const auto y = asNumber(b);
  if (x && y) return cmp(*x, *y);
  return cmp(asText(a), asText(b));
}

// A like pattern in pieces: "?" is any run of characters. Only the first and the last
// piece are anchored; empty pieces between two "?" say nothing and are dropped.
QStringList likeParts(const QString& pattern) {
  // A pattern without "?" gives one piece, '?abc?' gives an empty one, "abc" and an empty one. The
  // outer pieces are kept even when empty, as they are the anchors, and an empty anchor fits any
  // text.
  QStringList parts = pattern.split(u'?');
  if (parts.size() <= 2) return parts;
  QStringList out{parts.first()};
  for (qsizetype i = 1; i + 1 < parts.size(); ++i)
    if (!parts[i].isEmpty()) out.append(parts[i]);
  out.append(parts.last());
  return out;
}

// Everything matches itself ignoring case; the middle pieces are found leftmost first,
// which is enough with a wildcard of any run.
bool likeMatch(const QString& text, const QStringList& parts) {
  // No wildcard: the whole text has to be equal.
  if (parts.size() == 1) return text.compare(parts.first(), Qt::CaseInsensitive) == 0;
  if (!text.startsWith(parts.first(), Qt::CaseInsensitive)) return false;
  qsizetype pos = parts.first().size();
  for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
    // For "Hello World" and 'h?o?d' the search starts at 1 behind "h", finds "o" at 4 and goes on
    // from 5; the last piece "d" then has to end the text.
    const qsizetype at = text.indexOf(parts[i], pos, Qt::CaseInsensitive);
    if (at < 0) return false;
    pos = at + parts[i].size();
  }
  const QString& last = parts.last();
  // The length check keeps the last piece from sharing characters with those before it: 'ab?b'
  // does not match "ab", although that text starts with "ab" and ends with "b".
  return text.size() - pos >= last.size() && text.endsWith(last, Qt::CaseInsensitive);
}

Value evalValue(const Node& n, const Json& record, const EnumFields* enums);

bool evalCondition(const Node& n, const Json& record, const EnumFields* enums) {
  switch (n.type) {
    case Node::Type::And:
      for (const auto& child : n.children)
        if (!evalCondition(*child, record, enums)) return false;
      return true;
    case Node::Type::Or:
      for (const auto& child : n.children)
        if (evalCondition(*child, record, enums)) return true;
      return false;
    case Node::Type::Compare: {
      const auto c = compare(evalValue(*n.children[0], record, enums), evalValue(*n.children[1], record, enums));
      // Unknown counts as false for each operator, "!=" included: a record without the field does
      // not match "{alias}.a != 5".
      if (!c) return false;
      switch (n.op) {
        case Op::Eq: return *c == 0;
        case Op::Ne: return *c != 0;
        case Op::Lt: return *c < 0;
        case Op::Le: return *c <= 0;
        case Op::Gt: return *c > 0;
        case Op::Ge: return *c >= 0;
      }
      return false;
    }
    case Node::Type::Like: {
      const Value v = evalValue(*n.children[0], record, enums);
      const Value p = evalValue(*n.children[1], record, enums);
      if (v.isNull() || p.isNull()) return false;
      return likeMatch(asText(v), n.likeParts ? *n.likeParts : likeParts(asText(p)));
    }
    case Node::Type::In: {
      const Value v = evalValue(*n.children[0], record, enums);
      for (size_t i = 1; i < n.children.size(); ++i) {
        // A missing value equals no item, and a null in the list matches nothing but does not
        // spoil the other items.
        const auto c = compare(v, evalValue(*n.children[i], record, enums));
        if (c && *c == 0) return true;
      }
      return false;
    }
    case Node::Type::IsNull:
      return evalValue(*n.children[0], record, enums).isNull();
    case Node::Type::IsNotNull:
      return !evalValue(*n.children[0], record, enums).isNull();
    default:
      return false;
  }
}

Value evalValue(const Node& n, const Json& record, const EnumFields* enums) {
  switch (n.type) {
    case Node::Type::Literal:
      return n.literal;
    case Node::Type::Field: {
      // In a record that is not an object each field is missing.
      if (!record.is_object()) return Value::null();
      const auto it = record.find(n.field.toStdString());
      if (it == record.end()) return Value::null();
      Value v = fromJson(*it);
      if (enums && v.kind == Value::Kind::Text) {
        const auto names = enums->constFind(n.field);
        // The position is -1 when the list lacks the name, the same as for a value without any
        // list.
        if (names != enums->constEnd()) v.enumIndex = static_cast<int>(names->indexOf(v.text));
      }
      return v;
    }
    case Node::Type::Sum: {
      double total = 0;
      for (const auto& term : n.children) {
        const auto a = asNumber(evalValue(*term, record, enums));
        // One term that is missing or not readable as a number makes the whole sum missing, and so
        // the comparison around it false. It is not counted as 0.
        if (!a) return Value::null();
        total += *a;
      }
      return Value::ofNumber(total);
    }
    case Node::Type::Neg: {
      const auto a = asNumber(evalValue(*n.children[0], record, enums));
      return a ? Value::ofNumber(-*a) : Value::null();
    }
    case Node::Type::Length: {
      const Value v = evalValue(*n.children[0], record, enums);
      if (v.isNull()) return v;
      // Counted in UTF-16 units of the value's text, so the number 120 has length 3; a missing
      // value stays missing instead of getting length 0.
      return Value::ofNumber(static_cast<double>(asText(v).size()));
    }
    default:
      return Value::ofBool(evalCondition(n, record, enums));
  }
}

}  // namespace
}  // namespace criteria_detail

// These are defined here because Node is a complete type only in this file, and deleting the tree
// needs that.
Criteria::Criteria() = default;
Criteria::~Criteria() = default;
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;

std::optional<Criteria> Criteria::parse(const QString& text, QString* error) {
  using namespace criteria_detail;
  QString local;
  QString* err = error ? error : &local;
  // Emptied first, because the parser writes its message only into an empty string; an old text of
  // the caller's would hide the new one.
  err->clear();
  Criteria c;
  // No filter leaves the root null, which matches each record.
  if (text.trimmed().isEmpty()) return c;
  // Both measures count: 30000 Chinese characters are within the limit as characters but take
  // about 90000 bytes in UTF-8 and are refused. The cheap count comes first, so a huge text is not
  // converted.
  if (text.size() > kMaxTextLength || text.toUtf8().size() > kMaxTextLength) {
    *err = QStringLiteral("条件过长（最多 %1 KB）").arg(kMaxTextLength / 1024);
    return std::nullopt;
  }
  std::vector<Token> tokens;
  if (!tokenize(text, &tokens, err)) return std::nullopt;
  Parser parser(std::move(tokens), err);
  c._root = parser.parseAll();
  if (!c._root) {
    if (err->isEmpty()) *err = QStringLiteral("条件格式错误");
    return std::nullopt;
  }
  return c;
}

bool Criteria::matches(const Json& record, const EnumFields* enums) const {
  return !_root || criteria_detail::evalCondition(*_root, record, enums);
}

int compareForOrder(const Json& a, const Json& b) {
  using namespace criteria_detail;
  const Value x = fromJson(a);
  const Value y = fromJson(b);
  // Missing values sort first: a missing against b present gives 0 - 1 = -1, and two missing ones
  // are equal. With both present the comparison always has a result, so it can be dereferenced
  // below.
  if (x.isNull() || y.isNull()) return int(!x.isNull()) - int(!y.isNull());
  return *compare(x, y);
}

}  // namespace tallora::standin
