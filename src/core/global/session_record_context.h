#pragma once

// What the records read of the signed-in session, answered from GlobalInfo. Installed once
// when the session code is linked in; records then see the live caches, rights and options.

namespace tallora {

// Installs the session's record context (again); idempotent.
void installSessionRecordContext();

}  // namespace tallora
