#include "lib/api/routes.h"

#include <QRegularExpression>

namespace tallora::standin {

std::optional<EndpointKey> splitEndpoint(const QString& endpoint) {
  // Module names may be camel case ("employeePayRoll"); both parts are matched exactly.
  static const QRegularExpression re(QStringLiteral("^api/([a-z][A-Za-z0-9]{0,31})/([A-Za-z0-9]{1,64})\\.do$"));
  const auto m = re.match(endpoint);
  if (!m.hasMatch()) return std::nullopt;
  return EndpointKey{m.captured(1), m.captured(2)};
}

void StoreRoutes::describe(const QString& module, ModuleInfo info) {
  if (_modules.contains(module))
    throw std::logic_error("record module described twice: " + module.toStdString());
  _modules.insert(module, info);
}

}  // namespace tallora::standin
