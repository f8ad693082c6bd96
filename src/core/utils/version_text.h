#pragma once

#include <QString>

namespace tallora {

// Whether an offered version is plain numbers ("1.2.10"): it names the package file and the
// folder the package is unpacked into, so nothing else may pass.
bool isSafeVersionText(const QString& version);

}  // namespace tallora
