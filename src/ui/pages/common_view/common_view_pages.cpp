// The factory of the web pages, whose rows the shell's table defines.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/common_view/web_view_windows_page.h"

namespace tallora {

void registerCommonViewPages(PageFactories& f) {
  // Every web route shows the one web page, with its title and address.
  for (const char* page : {"WebViewPage", "WebViewWindowsPage", "WebViewWindowsPage2", "WebViewWindowsPage3"})
    f.add(QString::fromLatin1(page), [](const RouteValues& v) -> QWidget* {
      return new WebViewWindowsPage(v.text(QStringLiteral("title")), v.text(QStringLiteral("url")));
    });
}

}  // namespace tallora
