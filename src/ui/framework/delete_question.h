#pragma once

// The delete question names what goes, so a user who opened the wrong row sees it before
// saying yes.

#include <QString>

namespace tallora {

// "确定要删除服务项目“足疗”吗？"; "确定要删除此预约吗？" for a record without a name; the plain
// "确定要删除吗？" when nothing is named.
inline QString deleteQuestion(const QString& kind, const QString& name = {}) {
  const QString n = name.trimmed();
  if (kind.isEmpty() && n.isEmpty()) return QStringLiteral("确定要删除吗？");
  if (n.isEmpty()) return QStringLiteral("确定要删除此%1吗？").arg(kind);
  return QStringLiteral("确定要删除%1“%2”吗？").arg(kind, n);
}

}  // namespace tallora
