// The factories of the shared input, content, picture, address and web pages.

#include "core/entity/page_arguments.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/common_view/address_select_page.h"
#include "ui/pages/common_view/image_page.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/common_view/multiple_select_page.h"
#include "ui/pages/common_view/web_view_windows_page.h"

namespace tallora {

void registerCommonViewPages(PageFactories& f) {
  f.add(QStringLiteral("AddressSelectPage"), [](const RouteValues&) -> QWidget* { return new AddressSelectPage(); });
  f.add(QStringLiteral("ImagePage"), [](const RouteValues& v) -> QWidget* {
    return new ImagePage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<ObjectItemEntity>());
  });
  f.add(QStringLiteral("InputTextActionPage"), [](const RouteValues& v) -> QWidget* {
    return new InputTextActionPage(v.args<InputTextPageArgumentsData>());
  });
  // Every web route shows the one web page, with its title and address.
  for (const char* page : {"WebViewPage", "WebViewWindowsPage", "WebViewWindowsPage2", "WebViewWindowsPage3"})
    f.add(QString::fromLatin1(page), [](const RouteValues& v) -> QWidget* {
      return new WebViewWindowsPage(v.text(QStringLiteral("title")), v.text(QStringLiteral("url")));
    });
  f.add(QStringLiteral("MultipleSelectPage"), [](const RouteValues& v) -> QWidget* {
    return new MultipleSelectPage(v.args<MultipleSelectPageArgumentsData>());
  });
}

}  // namespace tallora
