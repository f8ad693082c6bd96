#pragma once

// What pages ask of the client's desktop window: its shape while signing in and after it.
// The shell's window manager is the one implementation; the one made last at start-up is
// the current window.

#include <QSize>
#include <QString>

class QWidget;

namespace tallora {

class ClientWindow {
 public:
  ClientWindow();
  virtual ~ClientWindow();
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;

  // The window of the running client; none before start-up.
  static ClientWindow* current();

  // The window itself; none once it is destroyed.
  virtual QWidget* widget() const = 0;
  virtual void setTitle(const QString& title) = 0;
  virtual void setSize(QSize size) = 0;
  virtual void setMinimumSize(QSize size) = 0;
  virtual void setMaximizable(bool on) = 0;
  virtual void setMinimizable(bool on) = 0;
  // Centres the window on its screen.
  virtual void center() = 0;
  // Shows the window, restored first when it is minimised.
  virtual void show() = 0;
  // Close interception: the close button then asks before quitting.
  virtual void setPreventClose(bool on) = 0;
};

}  // namespace tallora
