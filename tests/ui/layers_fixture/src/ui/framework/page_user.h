#pragma once

// A framework header that includes a page: the layer check must name it.
#include "ui/pages/area/shell_page.h"
