#pragma once

// The filter language of list requests: "({alias}.name like '?王?')" and its kin, parsed
// into a tree and evaluated on the record JSON. Nothing of the text ever reaches SQL.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

namespace criteria_detail {
struct Node;
}

// Fields whose records carry an enumeration by name while filters name it by position:
// field name → the value names in declaration order.
using EnumFields = QHash<QString, QStringList>;

class Criteria {
 public:
  Criteria();
  ~Criteria();
  Criteria(Criteria&&) noexcept;
  Criteria& operator=(Criteria&&) noexcept;

  // An empty or blank text is the condition that every record meets. On bad syntax
  // `error` names the problem and nothing is returned.
  static std::optional<Criteria> parse(const QString& text, QString* error);

  bool matches(const Json& record, const EnumFields* enums = nullptr) const;
  bool isEmpty() const { return !_root; }

 private:
  std::unique_ptr<criteria_detail::Node> _root;
};

// Orders two record values the way filters compare them; missing values sort first.
int compareForOrder(const Json& a, const Json& b);

}  // namespace tallora::standin
