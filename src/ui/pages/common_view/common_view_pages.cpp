// The factories of the shared input pages.

#include "core/entity/page_arguments.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/common_view/multiple_select_page.h"
#include "ui/shell/routers/page_factories.h"

namespace tallora {

void registerCommonViewPages(PageFactories& f) {
  f.add(QStringLiteral("InputTextPage"), [](const RouteValues& v) -> QWidget* {
    return new InputTextPage(v.args<InputTextPageArgumentsData>());
  });
  f.add(QStringLiteral("InputTextActionPage"), [](const RouteValues& v) -> QWidget* {
    return new InputTextActionPage(v.args<InputTextPageArgumentsData>());
  });
  f.add(QStringLiteral("MultipleSelectPage"), [](const RouteValues& v) -> QWidget* {
    return new MultipleSelectPage(v.args<MultipleSelectPageArgumentsData>());
  });
}

}  // namespace tallora
