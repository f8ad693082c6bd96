#include "core/global/umeng_helper.h"

#include "core/utils/prefs/session_prefs.h"

namespace tallora {

std::optional<bool> UmengHelper::isAgreed() { return SpUtil::find(Prefs::umengAgree); }

void UmengHelper::agree() { SpUtil::set(Prefs::umengAgree, true); }

}  // namespace tallora
