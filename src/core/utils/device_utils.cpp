#include "core/utils/device_utils.h"

#include <QRegularExpression>
#include <QSysInfo>
#include "core/enums/zelra.h"

namespace tallora {
namespace {

std::optional<QString> systemMachineId() {
  const QByteArray id = QSysInfo::machineUniqueId();
  if (id.isEmpty()) return std::nullopt;
  return QString::fromLatin1(id);
}

Device::MachineIdSource& machineIdSource() {
  static Device::MachineIdSource source = systemMachineId;
  return source;
}

}  // namespace

bool Device::isTablet(const QSize& logicalSize) {
  return logicalSize.width() >= 420 && logicalSize.height() >= 420;
}

Json Device::getAccountDeviceInfo() {
  Json info = Json::object();
  info["vc"] = static_cast<qint64>(TALLORA_BUILD_NUMBER) + 10000;
  info["sn"] = "sn0001";
  info["model"] = "Windows";
  info["general"] = 2;
  const auto& source = machineIdSource();
  if (source) {
    if (const auto id = source(); id && !id->isEmpty())
      info["sn"] = snFromMachineId(*id).toStdString();
  }
  return info;
}

QString Device::getUpdateType() { return enumNameQ(kOwnUpdateType); }

QString Device::snFromMachineId(const QString& machineId) {
  QString sn = machineId;
  sn.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
  return sn;
}

void Device::setMachineIdSource(MachineIdSource source) {
  machineIdSource() = source ? std::move(source) : MachineIdSource(systemMachineId);
}

bool RegExpUtils::isPhoneNumber(const QString& text) {
  if (text.size() < 9 || text.size() > 16) return false;
  return hasMatch(text);
}

bool RegExpUtils::hasMatch(const QString& text) {
  static const QRegularExpression re(QStringLiteral(
      "^((13[0-9])|(14[0-9])|(15[0-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))[0-9]{8}$"));
  return re.match(text).hasMatch();
}

}  // namespace tallora
