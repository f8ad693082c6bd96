// The developer builds' switch of the template pages.

#include "ui/pages/default/developer_pages.h"

namespace tallora {

bool developerPagesBuilt() {
#ifdef TALLORA_DEVELOPER_PAGES
  return true;
#else
  return false;
#endif
}

}  // namespace tallora
