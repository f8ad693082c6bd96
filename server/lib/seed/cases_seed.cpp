#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The case records: two of 陈晓梅 (8001), one of 周建国 (8002), ids 9600–9602, each with its
// creation in the change log, today. Needs the members and the employees.
void seedCases(DemoSeed& seed) {
  struct SeedCase {
    qint64 id;
    const char* serial;
    const char* name;
    const char* phone;
    bool male;
    qint64 age;
    int hour;
    const char* complaint;
    const char* plan;
  };
  const SeedCase cases[] = {
      {9600, "8001", "陈晓梅", "13900139001", false, 35, 10, "肩颈酸痛三月余", "肩颈推拿，每周两次"},
      {9601, "8001", "陈晓梅", "13900139001", false, 35, 11, "复诊：肩颈酸痛减轻", "继续推拿，配合热敷"},
      {9602, "8002", "周建国", "13900139002", true, 48, 12, "足底疼痛", "足疗理疗，一周三次"},
  };
  for (const SeedCase& c : cases) {
    const qint64 at = DemoSeed::ms(seed.onDay(0, QTime(c.hour, 0)));
    seed.add(QStringLiteral("cases"), Json{{"id", c.id},
                                           {"serial", c.serial},
                                           {"name", c.name},
                                           {"phone", c.phone},
                                           {"sex", c.male},
                                           {"age", c.age},
                                           {"nation", "汉族"},
                                           {"marriage", false},
                                           {"heredity", false},
                                           {"cdate", at},
                                           {"chiefComplaint", c.complaint},
                                           {"treatmentPlan", c.plan},
                                           {"creator", "王老板"},
                                           {"modifier", "王老板"},
                                           {"mdate", at}});
    seed.add(QStringLiteral("caseslog"), Json{{"id", c.id},
                                              {"caseId", c.id},
                                              {"operator", "王老板"},
                                              {"operatorId", 1},
                                              {"cdate", at},
                                              {"content", std::string("创建病历：") + c.name},
                                              {"type", 0}});
  }
}

}  // namespace tallora::standin
