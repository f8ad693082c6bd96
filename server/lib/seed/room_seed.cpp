/*
 * Stores each room as one record with its beds embedded in `bedList`, and the hand tokens as
 * records of their own; the order seed later looks them up by the ids fixed here.
 */
#include "lib/api/room_api.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void room(DemoSeed& seed, qint64 id, const char* name, const Json& beds) {
  seed.add(QStringLiteral("room"),
           Json{{"name", name}, {"remark", ""}, {"id", id}, {"storeId", demo::kStoreId},
                {"item", roomShownAs(name)}, {"description", name}, {"bedList", beds}});
}

Json bed(qint64 id, const char* name) {
  return Json{{"name", name}, {"remark", ""}, {"busy", false}, {"id", id}, {"storeId", demo::kStoreId},
              {"item", bedShownAs(name)}, {"description", name}};
}

}  // namespace

// Four rooms with eight beds (101 and 102 with two each, VIP with one, 103 with three; beds
// 1–8), and five free hand tokens 001 to 005.
void seedRooms(DemoSeed& seed) {
  room(seed, 1, "101", Json::array({bed(1, "1号床"), bed(2, "2号床")}));
  // Work order 2 searches this room's list for bed 3; without it there, its bed would stay null.
  room(seed, 2, "102", Json::array({bed(3, "3号床"), bed(4, "4号床")}));
  room(seed, 3, "VIP", Json::array({bed(5, "贵宾床")}));
  // The VIP bed used id 5 but no number, so labels now trail ids: bed 6 is "5号床".
  room(seed, 4, "103", Json::array({bed(6, "5号床"), bed(7, "6号床"), bed(8, "7号床")}));
  const char* tokens[] = {"001", "002", "003", "004", "005"};
  // Ids are index plus one: t = 2 gives token "003" id 3, which pre-assignment 9800 names.
  for (int t = 0; t < 5; ++t)
    seed.add(QStringLiteral("token"), Json{{"id", t + 1}, {"storeId", demo::kStoreId}, {"name", tokens[t]},
                                           {"item", tokens[t]}, {"remark", ""}, {"busy", false}});
}

}  // namespace tallora::standin
