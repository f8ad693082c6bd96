#pragma once

// The page factories of the store-settings hub and its option pages. An option page's
// factory checks the hub's rights for its route itself and takes the search key the route
// read ("searchKey"; none: no key).

namespace tallora {

class PageFactories;

void registerSettingPages(PageFactories& factories);

}  // namespace tallora
