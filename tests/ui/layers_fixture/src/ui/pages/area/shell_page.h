#pragma once

// A page that reaches up into the shell: the layer check must name it.
#include "ui/shell/key_options.h"
