#pragma once

// What a route name that matches nothing opens: "页面不存在".

#include <QWidget>

namespace tallora {

class NotFoundPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotFoundPage(QWidget* parent = nullptr);
};

// The shared page of a route whose page is not built yet: it names the function by its
// Chinese title (never the route or class name), so that every menu item and tile opens
// something from the start.
class PendingRoutePage : public QWidget {
  Q_OBJECT
 public:
  // `showBack` false: the page is a root page that nothing closes.
  explicit PendingRoutePage(const QString& routeName, bool showBack = true, QWidget* parent = nullptr);
  QString routeName() const { return route_; }
  QString title() const { return title_; }

 private:
  QString route_;
  QString title_;
};

// Shown in place of a page whose factory failed; the user leaves it with Escape or back.
class RouteErrorPage : public QWidget {
  Q_OBJECT
 public:
  explicit RouteErrorPage(const QString& routeName, QWidget* parent = nullptr);
};

}  // namespace tallora
