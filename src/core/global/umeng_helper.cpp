#include "core/global/umeng_helper.h"

#include "core/utils/sp_util.h"

namespace tallora {

std::optional<bool> UmengHelper::isAgreed() { return SpUtil::find(Prefs::umengAgree); }

void UmengHelper::agree() { SpUtil::set(Prefs::umengAgree, true); }

}  // namespace tallora
