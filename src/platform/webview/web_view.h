#pragma once

// The embedded web view the web pages show documents in, behind one interface: the program
// installs the real one (web_engine.h, over QtWebEngine in a module of its own); tests
// install a fake; without either no view is made and the pages keep their loading text.

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace tallora {

class WebView : public QObject {
  Q_OBJECT
 public:
  enum class Permission { allow, deny, none };
  // The document asks for a permission (camera, microphone…) by its kind's name; the
  // answer goes back once.
  using PermissionHandler = std::function<void(const QString& kind, std::function<void(Permission)> answer)>;

  using QObject::QObject;
  ~WebView() override = default;

  // The view to place in the page; the web view owns it.
  virtual QWidget* widget() = 0;
  // Starts the view; initialized() follows when it is ready, failed() when the host cannot
  // make it.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual void setBackgroundColor(const QColor& color) = 0;
  // Whether the document may open windows of its own.
  virtual void setPopupsAllowed(bool allowed) = 0;
  // Loads a web address; the view also refuses to navigate to anything but http(s).
  virtual void loadUrl(const QString& url) = 0;
  // Runs a script in the document; its errors stay in the document.
  virtual void executeScript(const QString& script) = 0;
  void setPermissionHandler(PermissionHandler handler) { permissions_ = std::move(handler); }

  // Whether the page may hand `url` to the view: http and https addresses only.
  static bool isWebAddress(const QString& url);

  // Makes a view through the installed factory; none when no factory is installed.
  static std::unique_ptr<WebView> create();
  using Factory = std::function<std::unique_ptr<WebView>()>;
  // Installs the factory (empty: none).
  static void setFactory(Factory factory);

 Q_SIGNALS:
  void initialized();
  void failed(const QString& why);
  void titleChanged(const QString& title);
  void loadingChanged(bool loading);
  // The document entered (true) or left full screen.
  void fullScreenChanged(bool fullScreen);

 protected:
  void askPermission(const QString& kind, std::function<void(Permission)> answer) {
    if (permissions_)
      permissions_(kind, std::move(answer));
    else if (answer)
      answer(Permission::none);
  }

 private:
  PermissionHandler permissions_;
};

}  // namespace tallora
