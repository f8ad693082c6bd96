// The factories of the shared pages whose rows the shell's table defines: the text input, the
// content and the web pages.

#include "core/entity/page_arguments.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/common_view/content_page.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/common_view/web_view_windows_page.h"

namespace tallora {

void registerCommonViewPages(PageFactories& f) {
  f.add(QStringLiteral("ContentPage"), [](const RouteValues& v) -> QWidget* {
    return new ContentPage(v.args<InputTextPageArgumentsData>());
  });
  f.add(QStringLiteral("InputTextPage"), [](const RouteValues& v) -> QWidget* {
    return new InputTextPage(v.args<InputTextPageArgumentsData>());
  });
  // Every web route shows the one web page, with its title and address.
  for (const char* page : {"WebViewPage", "WebViewWindowsPage", "WebViewWindowsPage2", "WebViewWindowsPage3"})
    f.add(QString::fromLatin1(page), [](const RouteValues& v) -> QWidget* {
      return new WebViewWindowsPage(v.text(QStringLiteral("title")), v.text(QStringLiteral("url")));
    });
}

}  // namespace tallora
