/*
 * Decides which addresses count as web pages and makes views through one replaceable, process-wide
 * factory.
 */
#include "platform/webview/web_view.h"

#include <QUrl>

namespace tallora {
namespace {

WebView::Factory& factory() {
  static WebView::Factory f;
  return f;
}

}  // namespace

bool WebView::isWebAddress(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  // The host test refuses "http:/page", which parses but names no server.
  return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::unique_ptr<WebView> WebView::create() { return factory() ? factory()() : nullptr; }

void WebView::setFactory(Factory f) { factory() = std::move(f); }

}  // namespace tallora
