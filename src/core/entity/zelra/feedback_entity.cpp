#include "core/entity/zelra/feedback_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

FeedbackEntity::FeedbackEntity() { id = 0; }

TALLORA_RECORD_CODEC_OWN_CONSTRUCTOR(FeedbackEntity,
  c.field("id", &FeedbackEntity::id)
   .field("vs", &FeedbackEntity::vs)
   .field("name", &FeedbackEntity::name)
   .field("reply", &FeedbackEntity::reply)
   .field("content", &FeedbackEntity::content)
   .field("cdate", &FeedbackEntity::cdate)
   .field("rdate", &FeedbackEntity::rdate)
   .field("unread", &FeedbackEntity::unread)
   .field("type", &FeedbackEntity::type);
)

QString FeedbackEntity::getItem() const {
  const QString text = QStringLiteral("内容：") + content;
  return isSummary() ? text : text + QStringLiteral("，人员：") + name;
}

QString FeedbackEntity::getDescription() const { return intEx::toTime(cdate); }

}  // namespace tallora
