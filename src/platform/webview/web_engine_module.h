#pragma once

// What the program and its web engine module (engine/, a library loaded when the first web
// page opens) say to each other. The module links QtWebEngine and none of the client's own
// code: everything it needs from the program comes through these callbacks, so the program
// starts without the engine's libraries.

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

#include "platform/webview/web_view.h"

class QWidget;

namespace tallora {

// What the engine's view tells the program's web view.
struct WebEngineEvents {
  // Whether the document may go to this address.
  std::function<bool(const QUrl&)> allowsNavigation;
  std::function<void(const QString&)> titleChanged;
  std::function<void(bool loading)> loadingChanged;
  std::function<void(bool fullScreen)> fullScreenChanged;
  // The document asks for a permission by its kind's name; the answer goes back once.
  std::function<void(const QString& kind, std::function<void(WebView::Permission)> answer)> permissionAsked;
};

// One view of the engine.
class WebEngineFrame {
 public:
  virtual ~WebEngineFrame() = default;
  // The view to place in the page; the frame owns it.
  virtual QWidget* widget() = 0;
  virtual void setBackgroundColor(const QColor& color) = 0;
  // Documents may not open windows, and the view makes none.
  virtual void forbidPopups() = 0;
  virtual void load(const QUrl& url) = 0;
  virtual void runScript(const QString& script) = 0;
};

// The module's one object.
class WebEngineModule {
 public:
  virtual ~WebEngineModule() = default;
  virtual std::unique_ptr<WebEngineFrame> makeFrame(WebEngineEvents events) = 0;
};

}  // namespace tallora

#define TALLORA_WEB_ENGINE_MODULE_IID "tallora.WebEngineModule/1"
Q_DECLARE_INTERFACE(tallora::WebEngineModule, TALLORA_WEB_ENGINE_MODULE_IID)
