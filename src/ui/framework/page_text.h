#pragma once

// `s("...")`: a text of the source as a QString. One copy here: the unity build compiles the
// sources of a folder in batches, where a copy of its own in each would collide. A source
// names it in its anonymous namespace (`using pageText::s;`).

#include <QString>

namespace tallora::pageText {

inline QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace tallora::pageText
