#include "ui/pages/account/umeng_helper.h"

#include "ui/framework/ui_prefs.h"

namespace tallora {
namespace {
const QString kUmengAgree = QStringLiteral("umeng_agree");
}

std::optional<bool> UmengHelper::isAgreed() {
  if (!ui_prefs::contains(kUmengAgree)) return std::nullopt;
  return ui_prefs::getBool(kUmengAgree, false);
}

void UmengHelper::agree() { ui_prefs::putBool(kUmengAgree, true); }

}  // namespace tallora
