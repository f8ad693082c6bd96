#include "lib/api/queue_api.h"

#include <algorithm>

#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// The store's technicians in turn order ("lv"), each "空闲" unless it says otherwise.
Json currentQueue(Call& c) {
  QList<Json> queue;
  for (const auto& r : c.ctx.records.list(QStringLiteral("employee"), storeScope(c))) {
    if (jsonText(r.json, "role") != QLatin1String("EMPLOYEE")) continue;
    Json e = r.json;
    if (!e.contains("description") || e["description"].is_null()) e["description"] = "空闲";
    queue.append(std::move(e));
  }
  std::stable_sort(queue.begin(), queue.end(),
                   [](const Json& a, const Json& b) { return jsonInt(a, "lv", 1) < jsonInt(b, "lv", 1); });
  Json items = Json::array();
  for (auto& e : queue) items.push_back(std::move(e));
  return itemsAnswer(std::move(items));
}

}  // namespace

void registerQueueApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("queue2"), {.changeBits = change::kQueue});
  routes.add(QStringLiteral("queue2/getcurrentqueue"), currentQueue);
}

}  // namespace tallora::standin
