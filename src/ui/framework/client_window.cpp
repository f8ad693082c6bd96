#include "ui/framework/client_window.h"

namespace tallora {
namespace {
ClientWindow* g_currentWindow = nullptr;
}  // namespace

ClientWindow::ClientWindow() { g_currentWindow = this; }

ClientWindow::~ClientWindow() {
  if (g_currentWindow == this) g_currentWindow = nullptr;
}

ClientWindow* ClientWindow::current() { return g_currentWindow; }

}  // namespace tallora
