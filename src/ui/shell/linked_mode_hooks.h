#pragma once

namespace tallora {

// What linked mode needs of the screens: the input dialog over any page and the data-search
// reprints.
void installLinkedModeHooks();

}  // namespace tallora
