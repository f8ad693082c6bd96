#include "lib/api/account/wx_kf_api.h"

#include <algorithm>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/enums/functions.h"
#include "lib/api/account/attachment_api.h"
#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

constexpr int kKfMaxText = 600;
constexpr int kKfMaxOpenId = 128;
constexpr qint64 kKfMaxPictureBytes = 5 * 1024 * 1024;

// The chain whose customer service the caller may read and answer: a member of the store the
// request names (`storeid`) whose role and rights open the follower list. 4003 otherwise.
std::optional<qint64> kfChain(AccountCall& c, Json& refusal) {
  const auto storeId = c.form().integer(QStringLiteral("storeid"));
  const auto m = storeId && c.session ? c.ctx.accounts.membership(c.session->accountId, *storeId) : std::nullopt;
  const auto store = m ? c.ctx.records.get(QStringLiteral("store"), m->storeId) : std::nullopt;
  if (!m || !store || store->cloudId <= 0) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权访问该店铺的客服消息"));
    return std::nullopt;
  }
  if (!pageAllowed(c.ctx, *m, Functions::WxKfUserMain)) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权进行“微信客服”"));
    return std::nullopt;
  }
  return store->cloudId;
}

RecordScope kfScope(qint64 chain) { return {RecordScope::Kind::Chain, 0, chain}; }

std::optional<StoredRecord> kfFollower(AccountCall& c, qint64 chain, const QString& openId) {
  for (const StoredRecord& r : c.ctx.records.list(wx_kf::kUsers, kfScope(chain)))
    if (jsonText(r.json, "openId") == openId) return r;
  return std::nullopt;
}

QList<StoredRecord> kfMessagesOf(AccountCall& c, qint64 chain, const QString& openId) {
  QList<StoredRecord> out;
  for (const StoredRecord& r : c.ctx.records.list(wx_kf::kMessages, kfScope(chain)))
    if (jsonText(r.json, "openId") == openId) out.append(r);
  return out;
}

// The `openid` of the form, of a follower of the caller's chain; 4001, 4000 or 9004 otherwise.
Result<StoredRecord> kfNamedFollower(AccountCall& c, qint64 chain) {
  const auto openId = needText(c.form(), QStringLiteral("openid"), QStringLiteral("用户标识"));
  if (!openId) return Failure{openId.failure()};
  if (openId->size() > kKfMaxOpenId) return badRequest(QStringLiteral("用户标识无效"));
  const auto follower = kfFollower(c, chain, *openId);
  if (!follower) return failure(code::kEmpty, QStringLiteral("该用户没有客服消息"));
  return *follower;
}

// The followers, unread first, then the latest first; pages of 20 ("page", from 1).
Json listFollowers(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto page = intOr(c.form(), QStringLiteral("page"), 1, QStringLiteral("页码"), 1, 100000);
  if (!page) return page.failure();
  QList<StoredRecord> rows = c.ctx.records.list(wx_kf::kUsers, kfScope(*chain));
  std::stable_sort(rows.begin(), rows.end(), [](const StoredRecord& a, const StoredRecord& b) {
    const bool ar = jsonFlag(a.json, "read"), br = jsonFlag(b.json, "read");
    if (ar != br) return !ar;
    return jsonInt(a.json, "cdate") > jsonInt(b.json, "cdate");
  });
  return pageOfTwenty(rows, *page);
}

// Every message of one follower, as stored; reading them marks the follower and its messages
// read.
Json listMessages(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto follower = kfNamedFollower(c, *chain);
  if (!follower) return follower.failure();
  const QList<StoredRecord> rows = kfMessagesOf(c, *chain, jsonText(follower->json, "openId"));
  c.ctx.db.transaction([&] {
    if (!jsonFlag(follower->json, "read")) {
      Json f = follower->json;
      f["read"] = true;
      c.ctx.records.replace(wx_kf::kUsers, follower->id, f);
    }
    for (const StoredRecord& r : rows)
      if (!jsonFlag(r.json, "read")) {
        Json m = r.json;
        m["read"] = true;
        c.ctx.records.replace(wx_kf::kMessages, r.id, m);
      }
  });
  Json items = Json::array();
  for (const StoredRecord& r : rows) {
    Json m = r.json;
    m["read"] = true;
    items.push_back(std::move(m));
  }
  return itemsAnswer(std::move(items));
}

// The store's answer: `content` kept as sent, and/or `file`, a picture (kept as a media file
// of the chain and sent as an image message).
Json sendMessage(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto follower = kfNamedFollower(c, *chain);
  if (!follower) return follower.failure();
  const QString content = c.form().text(QStringLiteral("content")).value_or(QString());
  if (content.size() > kKfMaxText) return badRequest(QStringLiteral("消息内容不能超过%1个字").arg(kKfMaxText));
  const FormField* file = nullptr;
  for (const FormField& f : c.form().fields())
    if (f.name == QLatin1String("file") && f.isFile) file = &f;
  QString format;
  if (file) {
    if (file->value.size() > kKfMaxPictureBytes) return badRequest(QStringLiteral("图片大小不能超过5兆"));
    format = pictureFormatOf(file->value);
    if (format.isEmpty()) return badRequest(QStringLiteral("请发送图片文件"));
  }
  if (content.trimmed().isEmpty() && !file) return missingField(QStringLiteral("缺少消息内容"));
  const QString openId = jsonText(follower->json, "openId");
  qint64 at = c.ctx.nowMs();
  c.ctx.db.transaction([&] {
    if (!content.trimmed().isEmpty())
      c.ctx.records.create(wx_kf::kMessages, 0, *chain,
                           Json{{"openId", toStd(openId)}, {"content", toStd(content)}, {"type", "text"},
                                {"sent", true}, {"read", true}, {"cdate", at++}});
    if (file) {
      const Json media = c.ctx.records.create(
          wx_kf::kMedia, 0, *chain, Json{{"kind", "image"}, {"format", toStd(format)}, {"bytes", file->value.toBase64().toStdString()}});
      const QString mediaId = QStringLiteral("kf_media_%1").arg(jsonInt(media, "id"));
      Json stored = media;
      stored["mediaId"] = toStd(mediaId);
      c.ctx.records.replace(wx_kf::kMedia, jsonInt(media, "id"), stored);
      c.ctx.records.create(wx_kf::kMessages, 0, *chain,
                           Json{{"openId", toStd(openId)}, {"mediaId", toStd(mediaId)}, {"type", "image"},
                                {"sent", true}, {"read", true}, {"cdate", at}});
    }
  });
  return okEnvelope(QStringLiteral("发送成功"));
}

// A media file of the chain: `data` as the file's byte values; an unknown id 9004.
Json mediaFile(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto mediaId = needText(c.form(), QStringLiteral("mediaid"), QStringLiteral("媒体编号"));
  if (!mediaId) return mediaId.failure();
  for (const StoredRecord& r : c.ctx.records.list(wx_kf::kMedia, kfScope(*chain))) {
    if (jsonText(r.json, "mediaId") != *mediaId) continue;
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(jsonText(r.json, "bytes").toStdString()));
    Json data = Json::array();
    for (const char b : bytes) data.push_back(static_cast<int>(static_cast<unsigned char>(b)));
    Json answer = okEnvelope();
    answer["data"] = std::move(data);
    return answer;
  }
  return envelope(code::kEmpty, QStringLiteral("该多媒体文件不存在"));
}

// Clears one follower's conversation: its messages and the follower leave the list.
Json clearConversation(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto follower = kfNamedFollower(c, *chain);
  if (!follower) return follower.failure();
  const QList<StoredRecord> rows = kfMessagesOf(c, *chain, jsonText(follower->json, "openId"));
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : rows) c.ctx.records.markDeleted(wx_kf::kMessages, r.id, r.json);
    c.ctx.records.markDeleted(wx_kf::kUsers, follower->id, follower->json);
  });
  return okEnvelope(QStringLiteral("清空成功"));
}

// The followers' messages the store has not read yet.
Json unreadCount(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return objectAnswer(Json{{"unreadCount", 0}});
  qint64 count = 0;
  for (const StoredRecord& r : c.ctx.records.list(wx_kf::kMessages, kfScope(*chain)))
    if (!jsonFlag(r.json, "sent") && !jsonFlag(r.json, "read")) ++count;
  return objectAnswer(Json{{"unreadCount", count}});
}

// A follower writes (the stand-in's own operation, for trying the client by hand): `content`
// from `openid` (a new follower when unknown, named `name` if given), unread; every other
// session of the chain hears of it by its next heartbeat.
Json followerWrites(AccountCall& c) {
  Json refusal;
  const auto chain = kfChain(c, refusal);
  if (!chain) return refusal;
  const auto openId = needText(c.form(), QStringLiteral("openid"), QStringLiteral("用户标识"));
  if (!openId) return openId.failure();
  if (openId->size() > kKfMaxOpenId) return badRequest(QStringLiteral("用户标识无效"));
  const auto content = needText(c.form(), QStringLiteral("content"), QStringLiteral("消息内容"));
  if (!content) return content.failure();
  if (content->size() > kKfMaxText) return badRequest(QStringLiteral("消息内容不能超过%1个字").arg(kKfMaxText));
  const QString name = c.form().text(QStringLiteral("name")).value_or(QString()).trimmed().left(30);
  const qint64 now = c.ctx.nowMs();
  c.ctx.db.transaction([&] {
    c.ctx.records.create(wx_kf::kMessages, 0, *chain,
                         Json{{"openId", toStd(*openId)}, {"content", toStd(*content)}, {"type", "text"},
                              {"sent", false}, {"read", false}, {"cdate", now}});
    auto follower = kfFollower(c, *chain, *openId);
    Json f = follower ? follower->json : Json{{"openId", toStd(*openId)}, {"bossId", *chain}};
    if (!name.isEmpty()) f["name"] = toStd(name);
    f["content"] = toStd(*content);
    f["cdate"] = now;
    f["read"] = false;
    if (follower)
      c.ctx.records.replace(wx_kf::kUsers, follower->id, f);
    else
      c.ctx.records.create(wx_kf::kUsers, 0, *chain, f);
  });
  c.ctx.sessions.changed(0, *chain, true, wx_kf::kMessageBit, c.session->token);
  return okEnvelope(QStringLiteral("发送成功"));
}

}  // namespace

void registerWxKfApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kWxQueryusermessagelist, listFollowers);
  routes.add(endpoints::account::kWxQuerykflist, listMessages);
  routes.add(endpoints::account::kWxKf, sendMessage);
  routes.add(endpoints::account::kWxMedia, mediaFile);
  routes.add(endpoints::account::kWxKfdelete, clearConversation);
  routes.add(endpoints::account::kWxKfcountv2, unreadCount);
  routes.add(endpoints::account::kWxStandinfollowermessage, followerWrites);
}

}  // namespace tallora::standin
