#pragma once

// What the records read of the signed-in session, answered from GlobalInfo. Installed by the
// start-up (installCoreHooks); records then see the live caches, rights and options.

namespace tallora {

// Installs the session's record context (again); idempotent.
void installSessionRecordContext();

}  // namespace tallora
