#pragma once

// The three entries of the chain exports ("Brevik数据导出": the PC menu, the statistics hub's
// "其他统计", the accountant's home) show where the page opens: in the chain edition, for a
// user holding the statistics right its route asks for.

#include "core/enums/auth.h"
#include "core/global/global_info.h"

namespace tallora {

inline bool bvExportOffered() { return GlobalInfo::isBv() && GlobalInfo::hasAuth(AllAuth::vstat); }

}  // namespace tallora
