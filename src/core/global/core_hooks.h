#pragma once

// The session pieces of the core, connected to each other. The client's start-up calls it
// once, before the first request; the test programs call it in their main.

namespace tallora {

void installCoreHooks();

}  // namespace tallora
