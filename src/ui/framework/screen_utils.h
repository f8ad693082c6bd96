#pragma once

// The window's logical size as pages read it.

#include <QSize>

class QWidget;

namespace tallora {

struct Screen {
  // The size of the window that holds `context` (the root window without one).
  static QSize size(const QWidget* context);
};

struct MediaQueryExtension {
  static int width(const QWidget* context) { return Screen::size(context).width(); }
  static int height(const QWidget* context) { return Screen::size(context).height(); }
};

}  // namespace tallora
