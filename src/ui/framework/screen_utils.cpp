#include "ui/framework/screen_utils.h"

#include <QWidget>

#include "ui/widgets/navigator.h"

namespace tallora {

QSize Screen::size(const QWidget* context) {
  // A dialog covers its window exactly; the navigator's window is the one measured.
  if (Navigator* nav = Navigator::of(context); nav && nav->window()) return nav->window()->window()->size();
  return context ? context->window()->size() : QSize();
}

}  // namespace tallora
