#pragma once

// The shared router's definitions left to its first use: `define` runs once, when
// Router::shared() is first called after this, before it answers, so a start that shows no
// page of a route defines none before its first frame.

#include <functional>

namespace tallora {

void defineRoutesOnFirstUse(std::function<void()> define);

}  // namespace tallora
