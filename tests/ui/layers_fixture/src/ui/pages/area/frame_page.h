#pragma once

// A page that reaches up into the main frames: the layer check must name it.
#include "ui/pc/main_pc_page.h"
