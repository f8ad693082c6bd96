#pragma once

// The web view over QtWebEngine. Linked into the program and into the one test that starts the
// engine's processes (tests/webengine/); the other tests install a fake.

#include <memory>

#include "platform/webview/web_view.h"

namespace tallora {

// What the engine needs before the application object exists: its shared GL context is
// installed, and made only when the first web page opens.
void prepareWebEngine();
std::unique_ptr<WebView> makeWebEngineView();

}  // namespace tallora
