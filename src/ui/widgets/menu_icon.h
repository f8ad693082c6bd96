#pragma once

// The pictures of the main frames' titles, tiles and tabs: the image asset of the item,
// or, for an asset the client does not carry, the first character of the caption drawn in
// a ring, so that every entry stays recognisable.

#include <QColor>
#include <QPixmap>
#include <QString>

namespace tallora {

// `tint` invalid keeps the asset's own colours (a drawn character takes the text colour).
QPixmap menuIcon(const QString& assetName, const QString& caption, int size, const QColor& tint = QColor());

}  // namespace tallora
