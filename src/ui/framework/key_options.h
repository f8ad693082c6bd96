#pragma once

// The application's hot keys. Here: the ESC chain and its guard, and the one
// application-wide key filter that delivers Escape. Every hot key acts only while the
// client's window has the focus; none is registered with the operating system.

#include <QObject>
#include <functional>

namespace tallora {

class KeyOptions {
 public:
  // Installs the application-wide key filter (once).
  static void installKeyFilter();

  // While set (a confirmation with escape mode 1 is showing) the ESC chain does nothing.
  static bool escGuard();
  static void setEscGuard(bool on);

  // Pages put interceptors in front of the default close; the last registered is asked
  // first, and the first answering true ends the chain. Returns the remover.
  static std::function<void()> registerEscInterceptor(std::function<bool()> interceptor);

  // The ESC chain: guard, interceptors, then the root navigator's top entry (back
  // semantics), or the quit question when nothing can be closed.
  static void dispatchEscKeyDown();

  // What "quit with confirmation" does; the window installs it.
  static void setQuitHandler(std::function<void()> handler);
};

}  // namespace tallora
