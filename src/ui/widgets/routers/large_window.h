#pragma once

// Whether a page sits in a desktop-size window (at least 420 × 420 logical pixels), the
// window of the navigator holding it (the root navigator's for a page not yet pushed). Pages
// that say things in a dialog there and in a toast on a phone-size window ask this.

class QWidget;

namespace tallora {

bool onLargeWindow(QWidget* context);

}  // namespace tallora
