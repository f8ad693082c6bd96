#include "ui/pages/setting/setting_cells.h"

namespace tallora::setting_cells {

QList<ListColumn<AnnouncementEntity>> announcements() {
  using A = AnnouncementEntity;
  return {
      column<A>("标题", [](const A& a) -> QString { return a.title.value_or(QString()); }),
      column<A>("内容", [](const A& a) -> QString { return a.content.value_or(QString()); }),
      column<A>("时间", [](const A& a) -> QString { return a.getDescription(); }),
  };
}

}  // namespace tallora::setting_cells
