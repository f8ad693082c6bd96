#include "core/utils/clock.h"

namespace tallora {

namespace {
Clock g_system;
Clock* g_current = &g_system;
}  // namespace

Clock& Clock::instance() { return *g_current; }

void Clock::set(Clock* clock) { g_current = clock ? clock : &g_system; }

}  // namespace tallora
