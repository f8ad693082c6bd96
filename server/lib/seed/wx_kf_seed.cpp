/*
 * Fills one chain's customer service inbox with two conversations, so that there is both an unread
 * and a read one. Media rows are created first, then the messages, then one summary row per
 * follower. Nothing here derives one kind of row from another: messages point to media by mediaId
 * and to followers by openId, and each summary repeats its follower's newest message by hand. A
 * change to a message therefore has to be carried over to its summary. Every row is created with
 * store 0 and the chain's id.
 */
#include "lib/api/account/wx_kf_api.h"
#include "lib/context.h"
#include "lib/seed.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {
#include "lib/seed/wx_kf_media.inc"
}  // namespace

// Customer service of the official account: 张女士 wrote today and is unread (a text, a
// voice message and a picture, after the store's answer to her first question), and a
// follower without a name asked once yesterday, read. Ids 9300 to 9349.
void seedWxKf(DemoSeed& seed) {
  using namespace wx_kf;
  StandinContext& ctx = seed.ctx;
  const qint64 chain = demo::kCloudId;
  const auto ms = [&seed](int days, QTime t) { return DemoSeed::ms(seed.onDay(days, t)); };
  const QString zhang = QStringLiteral("oTalloraDemoZhang01");
  const QString guest = QStringLiteral("oTalloraDemoGuest02");
  // The mediaId must stay equal to the one in message 9313, as the picture's must in 9314.
  ctx.records.create(kMedia, 0, chain,
                     Json{{"id", 9340}, {"mediaId", "seed_voice_9340"}, {"kind", "voice"}, {"bytes", kWxKfSeedVoice}});
  ctx.records.create(kMedia, 0, chain,
                     Json{{"id", 9341}, {"mediaId", "seed_image_9341"}, {"kind", "image"}, {"format", "png"},
                          {"bytes", kWxKfSeedPicture}});
  // Adds the shared keys to the type-specific ones in fields; sent is true for the store's answer
  // and false for what a follower wrote.
  const auto message = [&](qint64 id, const QString& openId, Json fields, bool sent, bool read, qint64 at) {
    fields["id"] = id;
    fields["openId"] = toStd(openId);
    fields["sent"] = sent;
    fields["read"] = read;
    fields["cdate"] = at;
    ctx.records.create(kMessages, 0, chain, std::move(fields));
  };
  message(9310, zhang, Json{{"type", "text"}, {"content", "你好，明天下午还能预约足疗吗？"}}, false, true, ms(0, QTime(9, 50)));
  message(9311, zhang, Json{{"type", "text"}, {"content", "您好，明天下午两点有空位，给您留着。"}}, true, true,
          ms(0, QTime(10, 5)));
  message(9312, zhang, Json{{"type", "text"}, {"content", "好的，我想约刘芳技师"}}, false, false, ms(0, QTime(10, 20)));
  message(9313, zhang, Json{{"type", "voice"}, {"mediaId", "seed_voice_9340"}}, false, false, ms(0, QTime(10, 21)));
  message(9314, zhang, Json{{"type", "image"}, {"mediaId", "seed_image_9341"}}, false, false, ms(0, QTime(10, 22)));
  message(9315, guest, Json{{"type", "text"}, {"content", "请问周末营业吗？"}}, false, true, ms(-1, QTime(18, 40)));
  // Mirrors message 9314: the same 10:22 time, a text placeholder for the picture, and unread
  // because 9312 to 9314 are.
  ctx.records.create(kUsers, 0, chain,
                     Json{{"id", 9300}, {"bossId", chain}, {"openId", toStd(zhang)}, {"name", "张女士"},
                          {"content", "[图片]"}, {"cdate", ms(0, QTime(10, 22))}, {"read", false}});
  ctx.records.create(kUsers, 0, chain,
                     Json{{"id", 9301}, {"bossId", chain}, {"openId", toStd(guest)}, {"content", "请问周末营业吗？"},
                          {"cdate", ms(-1, QTime(18, 40))}, {"read", true}});
}

}  // namespace tallora::standin
