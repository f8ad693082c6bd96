#pragma once

// A web view that records what the page asked of it and lets the test play the document
// (title, loading, full screen, permission requests). Installed as the factory for a scope;
// no web engine is started.

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include "platform/webview/web_view.h"

namespace tallora::test {

class FakeWebView : public WebView {
 public:
  ~FakeWebView() override {
    if (widget_) delete widget_.data();
  }
  QWidget* widget() override {
    if (!widget_) widget_ = new QLabel(QStringLiteral("网页"));
    return widget_;
  }
  void initialize() override {
    calls << QStringLiteral("initialize");
    if (!failure.isEmpty()) {
      Q_EMIT failed(failure);
    } else if (initializes) {
      initialized_ = true;
      Q_EMIT initialized();
    }
  }
  bool isInitialized() const override { return initialized_; }
  void setBackgroundColor(const QColor& c) override {
    background = c;
    calls << QStringLiteral("background");
  }
  void setPopupsAllowed(bool allowed) override {
    popupsAllowed = allowed;
    calls << QStringLiteral("popups");
  }
  void loadUrl(const QString& url) override { calls << QStringLiteral("load ") + url; }
  void executeScript(const QString& script) override { calls << QStringLiteral("script ") + script; }

  // The document asks for a permission; the page's answer lands in `answers`.
  void requestPermission(const QString& kind) {
    askPermission(kind, [this](Permission p) { answers << p; });
  }

  bool initializes = true;
  // Non-empty: initialize() fails with this reason.
  QString failure;
  bool initialized_ = false;
  QColor background;
  std::optional<bool> popupsAllowed;
  QStringList calls;
  QList<Permission> answers;

 private:
  QPointer<QWidget> widget_;
};

// Every web view made in the scope is a FakeWebView; `last` is the latest one.
class ScopedFakeWebViews {
 public:
  ScopedFakeWebViews() {
    WebView::setFactory([this]() -> std::unique_ptr<WebView> {
      auto v = std::make_unique<FakeWebView>();
      v->initializes = initializes;
      v->failure = failure;
      last = v.get();
      return v;
    });
  }
  ~ScopedFakeWebViews() { WebView::setFactory({}); }
  ScopedFakeWebViews(const ScopedFakeWebViews&) = delete;
  ScopedFakeWebViews& operator=(const ScopedFakeWebViews&) = delete;

  bool initializes = true;
  QString failure;
  QPointer<FakeWebView> last;
};

}  // namespace tallora::test
