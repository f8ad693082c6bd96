#pragma once

// The web view over QtWebEngine. Linked into the program only: tests never start the
// engine's processes.

#include <memory>

#include "platform/webview/web_view.h"

namespace tallora {

// What the engine needs before the application object exists.
void prepareWebEngine();
std::unique_ptr<WebView> makeWebEngineView();

}  // namespace tallora
