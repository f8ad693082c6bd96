#pragma once

// The columns of the setting area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/announcement_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::setting_cells {

// 店内公告: an announcement, its creation after "创建于".
QList<ListColumn<AnnouncementEntity>> announcements();

}  // namespace tallora::setting_cells
