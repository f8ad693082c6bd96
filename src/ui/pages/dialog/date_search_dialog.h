#pragma once

// The period and option dialogs live in the framework now (the declared query lists open
// them); this name stays for code written before the move. New code includes the framework's.
#include "ui/framework/date_search_dialog.h"
