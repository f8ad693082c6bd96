#include "lib/api/announcement_api.h"

#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

const QString kAnnouncementModule = QStringLiteral("announcement");
constexpr int kMaxTitle = 300;
constexpr int kMaxContent = 5000;

// The right alone is not enough: only a manager or the boss manages announcements.
bool manages(const Call& c) { return c.member.role == QLatin1String("MANAGER") || c.member.role == QLatin1String("BOSS"); }
Json refused() { return envelope(code::kForbidden, QStringLiteral("无此权限")); }

// The two texts as typed (blanks included); the page refuses empty ones first.
Result<QPair<QString, QString>> texts(const Call& c) {
  const QString title = c.form().text(QStringLiteral("title")).value_or(QString());
  const QString content = c.form().text(QStringLiteral("content")).value_or(QString());
  if (title.isEmpty()) return missingField(QStringLiteral("缺少公告标题"));
  if (content.isEmpty()) return missingField(QStringLiteral("缺少公告内容"));
  if (title.size() > kMaxTitle) return badRequest(QStringLiteral("公告标题过长"));
  if (content.size() > kMaxContent) return badRequest(QStringLiteral("公告内容过长"));
  return QPair<QString, QString>{title, content};
}

Json create(Call& c) {
  if (!manages(c)) return refused();
  const auto t = texts(c);
  if (!t) return t.failure();
  Json record{{"storeId", c.storeId}, {"title", toStd(t->first)}, {"content", toStd(t->second)}, {"cdate", c.ctx.nowMs()}};
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(kAnnouncementModule, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("发布成功")));
}

Json updateAnnouncement(Call& c) {
  if (!manages(c)) return refused();
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("公告"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  const auto t = texts(c);
  if (!t) return t.failure();
  Json record = row->json;
  record["title"] = toStd(t->first);
  record["content"] = toStd(t->second);
  record["mdate"] = toStd(c.ctx.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  c.ctx.db.transaction([&] { c.ctx.records.replace(kAnnouncementModule, row->id, record); });
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

Json remove(Call& c) {
  if (!manages(c)) return refused();
  return deleteRecord(c);
}

// Every announcement of the caller's store, none of another's.
Json removeAll(Call& c) {
  if (!manages(c)) return refused();
  const qint64 now = c.ctx.nowMs();
  const QString by = operatorName(c);
  c.ctx.db.transaction([&] {
    for (StoredRecord& r : c.ctx.records.list(kAnnouncementModule, storeScope(c))) {
      r.json["ddate"] = now;
      r.json["dop"] = toStd(by);
      c.ctx.records.markDeleted(kAnnouncementModule, r.id, r.json);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("删除成功")));
}

}  // namespace

void registerAnnouncementApi(StoreRoutes& routes) {
  routes.describe(kAnnouncementModule, {.writePage = Functions::AnnouncementList});
  const Access manage{.right = AllAuth::an};
  routes.add(endpoints::kAnnouncementQuerylist, [](Call& c) { return queryRecords(c, false); }, kAnyMember);
  routes.add(endpoints::kAnnouncementCreate, create, manage);
  routes.add(endpoints::kAnnouncementUpdate, updateAnnouncement, manage);
  routes.add(endpoints::kAnnouncementDelete, remove, manage);
  routes.add(endpoints::kAnnouncementDeleteall, removeAll, manage);
}

}  // namespace tallora::standin
