#include "lib/seed.h"

#include "lib/context.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

void seedDemoChain(StandinContext& ctx) {
  ctx.db.transaction([&] {
    DemoSeed seed(ctx);
    for (const SeedFunction run : kDemoSeeds) run(seed);
    ctx.db.run(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', ?)"),
               {seed.made.toString(Qt::ISODate)});
  });
}

}  // namespace tallora::standin
