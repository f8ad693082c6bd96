#pragma once

// Names of the files the client writes from texts users typed (a room's name, say).

#include <QString>

namespace tallora {

// One folder or file name that stays inside its folder: separators and the characters
// Windows refuses in names become "_", trailing dots and blanks go, "." and ".." (and an
// empty name) become "_". Utils::saveCapturePng2File applies it to every part of its path.
QString safeFileName(const QString& name);

}  // namespace tallora
