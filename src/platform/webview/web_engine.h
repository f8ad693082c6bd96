#pragma once

// The program's web view over its web engine module, a library beside the executable that
// is loaded when the first web page opens: the program starts without QtWebEngine's
// libraries. Tests other than the one that starts the engine install a fake.

#include <memory>

#include "platform/webview/web_view.h"

class QString;

namespace tallora {

// What the engine needs before the application object exists: the attribute, and its shared
// GL context installed, made only when the first web page opens.
void prepareWebEngine();
// A view over the module beside the program. Without a loadable module the view fails with
// a message saying so.
std::unique_ptr<WebView> makeWebEngineView();
// The same over the module in `dir`.
std::unique_ptr<WebView> makeWebEngineViewFrom(const QString& dir);

}  // namespace tallora
