#pragma once

// The client's one desktop window and what the program asks of it: title, icon, size,
// minimum size, the maximise and minimise buttons, centring, showing, minimising and
// restoring, focus, close interception and destruction. The window holds the page host
// and the root navigator.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

#include "ui/framework/client_window.h"

class QStackedWidget;

namespace tallora {

class Navigator;

class AppWindow : public QWidget {
  Q_OBJECT
 public:
  explicit AppWindow(QWidget* parent = nullptr);
  Navigator* navigator() const { return navigator_; }
  QStackedWidget* pageHost() const { return host_; }

  // While set, the close button only reports `closeRequested`.
  bool preventClose = false;
  // Set while the window is taken down for good.
  bool destroying = false;

 Q_SIGNALS:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QStackedWidget* host_;
  Navigator* navigator_;
};

class WindowManager : public QObject, public ClientWindow {
  Q_OBJECT
 public:
  WindowManager();
  ~WindowManager() override;

  // The window manager of the running client (the last one made); none before start-up.
  static WindowManager* current();

  AppWindow* window() const { return window_; }
  QWidget* widget() const override { return window_; }

  void setTitle(const QString& title) override;
  QString title() const;
  void setIcon(const QIcon& icon);
  void setSize(QSize size) override;
  void setMinimumSize(QSize size) override;
  void setMaximizable(bool on) override;
  void setMinimizable(bool on) override;
  bool isMaximizable() const;
  bool isMinimizable() const;
  // Centres the window on its screen.
  void center() override;
  // Shows the window, restored first when it is minimised.
  void show() override;
  void setSkipTaskbar(bool skip);
  void minimize();
  void restore();
  bool isMinimized() const;
  void focus();
  // Close interception: the close button then reaches `closeRequested` instead.
  void setPreventClose(bool on) override;
  bool isPreventClose() const;
  // Takes the window down and ends the client.
  void destroy();
  bool isDestroyed() const { return destroyed_; }

  // Runs `fn` once the window's content is in place (at once when it already is).
  void waitUntilReadyToShow(std::function<void()> fn);
  // The content is in place.
  void setReadyToShow();

  // The client's logo: "assets/images/logo.png" beside the executable, else the built-in one.
  static QIcon appIcon();

  // Ends the client once the window is gone (tests replace it).
  void setExitAction(std::function<void()> action) { exitAction_ = std::move(action); }

 Q_SIGNALS:
  void closeRequested();
  // A later launch handed its arguments over (after the window came to the front).
  void secondLaunch(const QStringList& arguments);

 private:
  void setFlag(Qt::WindowType flag, bool on);

  QPointer<AppWindow> window_;
  bool ready_ = false;
  bool destroyed_ = false;
  QList<std::function<void()>> readyCallbacks_;
  std::function<void()> exitAction_;
};

// The client's window listener: a click on the close button (while interception is on)
// asks before quitting.
class MyWindowListener : public QObject {
  Q_OBJECT
 public:
  explicit MyWindowListener(WindowManager* manager);
  void onWindowClose();
};

}  // namespace tallora
