#include "core/global/umeng_helper.h"

#include "platform/prefs/preference_store.h"

namespace tallora {
namespace {
const QString kUmengAgree = QStringLiteral("umeng_agree");
}

std::optional<bool> UmengHelper::isAgreed() {
  const auto v = PreferenceStore::instance().value(kUmengAgree);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

void UmengHelper::agree() { PreferenceStore::instance().putBool(kUmengAgree, true); }

}  // namespace tallora
