#pragma once

// The client's text face. Every text of the client is Chinese: in a face that has both
// Chinese and Latin letters, each text size is one font engine; in a Latin default face with
// a Chinese fallback it is two, each with its own face opened and matched, which a page
// with several text sizes pays for at its first paint.

#include <QFont>
#include <QStringList>

namespace tallora {

// The Chinese interface faces, in the order they are preferred (the systems' own first).
const QStringList& chineseUiFaces();

// `base` in the first face of chineseUiFaces() among the `installed` families (what the face
// lacks comes from the system's fallbacks, as for any face); `base` itself when none is.
QFont inChineseUiFace(QFont base, const QStringList& installed);

// The application font in the Chinese interface face the system has; with none, it stays.
void applyChineseUiFace();

}  // namespace tallora
