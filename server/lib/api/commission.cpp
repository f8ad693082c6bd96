#include "lib/api/commission.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/staff_stat_api.h"

namespace tallora::standin {

namespace {

// A rules value: a JSON number or the text of one, as the title editor's decoder takes both.
std::optional<double> ruleNumber(const Json& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  }
  if (!v.is_string()) return std::nullopt;
  bool ok = false;
  const double d = toQString(v.get<std::string>()).trimmed().toDouble(&ok);
  return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

const Json& member(const Json& object, const std::string& key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// The key suffix of an assign type in the rules' families.
std::string suffixOf(const QString& assignType) {
  if (assignType == QLatin1String("APPOINT")) return "Ex";
  if (assignType == QLatin1String("CONDITION")) return "Cond";
  if (assignType == QLatin1String("TEMP")) return "Temp";
  if (assignType == QLatin1String("ADD")) return "Add";
  if (assignType == QLatin1String("ADDWORK")) return "AddWork";
  return "";
}

std::string serviceKey(qint64 serviceId) { return std::to_string(serviceId); }

// The entry of the service in a per-service map of the rules.
const Json& perService(const Json& rules, const std::string& key, qint64 serviceId) {
  return member(member(rules, key), serviceKey(serviceId));
}

double number0(const Json& v) { return ruleNumber(v).value_or(0.0); }

// One ladder: its steps by threshold, each paying from its threshold on (the first from the
// first count on: a single step pays every count). `aggressive` pays every count at the step
// the total reached, otherwise each count at the step it falls in; the editor opens a ladder
// without the flag as the first.
struct Ladder {
  QList<std::pair<double, double>> steps;  // threshold, amount in yuan
  bool aggressive = true;

  explicit Ladder(const Json& ladder) {
    if (const Json& flag = member(ladder, "aggressive"); flag.is_boolean()) aggressive = flag.get<bool>();
    const Json& ladders = member(ladder, "ladders");
    if (!ladders.is_object()) return;
    for (auto it = ladders.begin(); it != ladders.end(); ++it) {
      bool ok = false;
      const qint64 threshold = QString::fromStdString(it.key()).toLongLong(&ok);
      const auto amount = ruleNumber(it.value());
      if (ok && threshold >= 0 && amount) steps.append({double(threshold), *amount});
    }
    std::sort(steps.begin(), steps.end());
  }

  // What `units` counts earn together, in yuan.
  double total(double units) const {
    if (steps.isEmpty() || units <= 0) return 0;
    if (aggressive) {
      qsizetype reached = 0;
      for (qsizetype i = 1; i < steps.size(); ++i)
        if (units > steps[i].first) reached = i;
      return steps[reached].second * units;
    }
    double sum = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
      const double from = i == 0 ? 0.0 : steps[i].first;
      const double to = i + 1 < steps.size() ? steps[i + 1].first : std::numeric_limits<double>::infinity();
      if (units > from) sum += steps[i].second * (std::min(units, to) - from);
    }
    return sum;
  }

  // What `units` more earn after `before`, in fen: the line's share of the ladder, so that
  // the lines of a month add up to what the month's total earns.
  qint64 share(double before, double units) const {
    return std::llround(total(before + units) * 100) - std::llround(total(before) * 100);
  }
};

qint64 fixedFen(double yuan, double times) { return std::llround(yuan * 100 * times); }
qint64 percentFen(qint64 baseFen, double percent) { return std::llround(double(baseFen) * percent / 100); }

// The base of a percentage: the card's principal, else what was received or receivable.
qint64 ratioBase(const Json& rules, const ServiceWork& w) {
  if (number0(member(rules, "ratioOnRealMoney")) == 1) return w.principalFen;
  const Json& onReal = member(rules, "ratioOnRealPay");
  return onReal.is_boolean() && onReal.get<bool>() ? w.realFen : w.shouldFen;
}

// The counts of the service's own ladder before the line, with those its pooled services
// (`perServiceLadderDeductServiceGroup2`, each worth `count` hundredths) add.
double ladderCountBefore(const Json& rules, qint64 serviceId, const EarlierWork& earlier) {
  double before = earlier.countOf.value(serviceId);
  const Json& pooled = perService(rules, "perServiceLadderDeductServiceGroup2", serviceId);
  if (pooled.is_array())
    for (const Json& p : pooled) {
      const qint64 other = jsonInt(p, "serviceId");
      if (other != serviceId) before += earlier.countOf.value(other) * number0(member(p, "count")) / 100;
    }
  return before;
}

}  // namespace

std::optional<Json> readTitleRules(const QString& data) {
  static const QRegularExpression bare(QStringLiteral(R"re(([{,])\s*(\d+)\s*:)re"));
  auto rules = parseJsonText(QString(data).replace(bare, QStringLiteral("\\1 \"\\2\":")));
  if (!rules || !rules->is_object()) return std::nullopt;
  return rules;
}

void EarlierWork::add(const ServiceWork& w) {
  countOf[w.serviceId] += w.count;
  hours += w.hours;
  if (w.assignType == QLatin1String("APPOINT")) appointCount += w.count;
}

qint64 serviceCommissionFen(const Json& rules, const ServiceWork& w, const EarlierWork& earlier) {
  const QString scheme = jsonText(rules, "type");
  const std::string sfx = suffixOf(w.assignType);
  // The appointment ladder over all services, where the editor offers it, pays the
  // appointed services instead of the scheme.
  const bool exLadder = scheme == QLatin1String("FIXED_DEDUCT_PER_SERVICE") ||
                        scheme == QLatin1String("FIXED_DEDUCT_PER_HOUR") ||
                        scheme == QLatin1String("LADDER_DEDUCT_FOR_HOURS");
  if (exLadder && w.assignType == QLatin1String("APPOINT") && jsonFlag(rules, "ladderExEnable")) {
    const Ladder appointed(member(rules, "allServiceLadderDeductEx"));
    if (!appointed.steps.isEmpty()) return appointed.share(earlier.appointCount, w.count);
  }
  if (scheme == QLatin1String("FIXED_DEDUCT_PER_SERVICE"))
    return fixedFen(number0(perService(rules, "perServiceFixedDeduct" + sfx, w.serviceId)), w.count);
  if (scheme == QLatin1String("FIXED_DEDUCT_PER_HOUR"))
    return fixedFen(number0(member(rules, "allHourFixedDeduct" + sfx)), w.hours);
  if (scheme == QLatin1String("LADDER_DEDUCT_PER_SERVICE"))
    return Ladder(perService(rules, "perServiceLadderDeduct", w.serviceId))
        .share(ladderCountBefore(rules, w.serviceId, earlier), w.count);
  if (scheme == QLatin1String("LADDER_DEDUCT_FOR_HOURS"))
    return Ladder(member(rules, "allHourLadderDeduct")).share(earlier.hours, w.hours);
  if (scheme == QLatin1String("RATIO_DEDUCT_PER_SERVICE"))
    return percentFen(ratioBase(rules, w), number0(perService(rules, "perServiceRatioDeduct" + sfx, w.serviceId)));
  if (scheme == QLatin1String("RATIO_DEDUCT_FOR_PRICE"))
    return percentFen(ratioBase(rules, w), number0(member(rules, "allPriceRatioDeduct" + sfx)));
  if (scheme == QLatin1String("RATIO_PAIR_DEDUCT_FOR_PRICE")) {
    const Json& pair = perService(rules, "perServiceRatioPairDeduct" + sfx, w.serviceId);
    const double value = number0(member(pair, "value"));
    return jsonFlag(pair, "ratio") ? percentFen(ratioBase(rules, w), value) : fixedFen(value, w.count);
  }
  return 0;
}

namespace {

qint64 employeeOfLine(const Json& line) {
  const Json& e = member(line, "employee");
  return e.is_object() ? jsonInt(e, "id") : 0;
}

// A work line (the reader's shape) as the schemes see it. A line not settled yet is priced
// at what its order line says one costs.
ServiceWork workOf(const Json& line) {
  ServiceWork w;
  const Json& service = member(line, "service");
  w.serviceId = service.is_object() ? jsonInt(service, "id") : 0;
  w.assignType = jsonText(line, "assignType");
  w.count = jsonReal(line, "serviceCount");
  w.hours = lineHours(line);
  const bool priced = line.contains("shouldPay") || line.contains("realPay");
  const qint64 listed = std::llround(double(storedFen(line, "price")) * w.count);
  w.shouldFen = priced ? storedFen(line, "shouldPay") : listed;
  w.realFen = priced ? storedFen(line, "realPay") : listed;
  w.principalFen = line.contains("realMoney") ? storedFen(line, "realMoney") : w.realFen;
  return w;
}

qint64 monthStart(qint64 ms) {
  const QDate d = QDateTime::fromMSecsSinceEpoch(ms).date();
  return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0)).toMSecsSinceEpoch();
}

// The lines of one stamp, each with what its employee finished before it in its month: the
// store's other lines finished by then and the lines of the stamp before it. The stored copies
// of the lines being stamped again are left out: their new selves stand for them.
class Stamping {
 public:
  explicit Stamping(const WorkScope& s) : _s(s) {}

  // A line to stamp (the reader's shape, finished at its `fdate`).
  void add(const Json& line) {
    _lines.append({employeeOfLine(line), jsonInt(line, "fdate"), workOf(line)});
    _again.insert(keyOf(line));
  }

  qint64 fen(qsizetype i) {
    const Line& me = _lines[i];
    const auto rules = rulesOf(me.employeeId);
    if (!rules) return 0;
    EarlierWork earlier;
    for (const Json& done : monthOf(me.at)) {
      if (employeeOfLine(done) != me.employeeId || jsonInt(done, "fdate") > me.at) continue;
      if (_again.contains(keyOf(done))) continue;
      earlier.add(workOf(done));
    }
    for (qsizetype j = 0; j < _lines.size(); ++j) {
      const Line& other = _lines[j];
      if (j != i && other.employeeId == me.employeeId && (other.at < me.at || (other.at == me.at && j < i)))
        earlier.add(other.work);
    }
    return serviceCommissionFen(*rules, me.work, earlier);
  }

 private:
  // Which stored line a line is: an order's line by the order and its id, a bill's by the
  // bill and its place in it (a bill not stored yet has none).
  static std::pair<qint64, qint64> keyOf(const Json& line) {
    if (const qint64 order = jsonInt(line, "orderId"); order > 0) return {order, jsonInt(line, "id")};
    return {-jsonInt(line, "consumeId"), jsonInt(line, "consumeLine")};
  }

  struct Line {
    qint64 employeeId;
    qint64 at;
    ServiceWork work;
  };

  // The rules of the employee's job title as the title record holds them now (the employee
  // keeps a copy from when she got it); nothing for staff without a title.
  std::optional<Json> rulesOf(qint64 employeeId) const {
    if (employeeId <= 0) return std::nullopt;
    const auto e = _s.ctx.records.get(QStringLiteral("employee"), employeeId);
    if (!e || e->cloudId != _s.cloudId) return std::nullopt;
    const Json& kept = member(e->json, "title");
    if (!kept.is_object()) return std::nullopt;
    Json title = kept;
    if (const auto now = _s.ctx.records.get(QStringLiteral("title"), jsonInt(kept, "id")); now && now->cloudId == _s.cloudId)
      title = now->json;
    auto rules = readTitleRules(jsonText(title, "data"));
    if (!rules) return std::nullopt;
    if (jsonText(*rules, "type").isEmpty()) (*rules)["type"] = toStd(jsonText(title, "deduct"));
    return rules;
  }

  // The store's finished lines of the month of `at`, read once per month.
  const QList<Json>& monthOf(qint64 at) {
    const qint64 first = monthStart(at);
    auto it = _months.find(first);
    if (it == _months.end()) it = _months.insert(first, finishedLines(_s, {first, monthStart(first + 32LL * 86'400'000)}));
    return *it;
  }

  const WorkScope& _s;
  QList<Line> _lines;
  QSet<std::pair<qint64, qint64>> _again;
  QHash<qint64, QList<Json>> _months;
};

// A goods line's commission: what the checkout worked out for it (the goods' commission of
// its seller), else the goods' own: a fixed amount per piece (`commType` 0) or a percentage
// of what the line costs. A line without a seller earns none.
qint64 goodsFen(const WorkScope& s, const Json& line) {
  if (jsonInt(line, "employeeId") <= 0) return 0;
  if (const Json& sent = member(line, "commission"); !sent.is_null())
    if (const auto yuan = realIn(sent, double(kMaxAmountFen) / 100)) return std::llround(*yuan * 100);
  const auto good = s.ctx.records.get(QStringLiteral("good"), jsonInt(line, "goodId"));
  if (!good || good->cloudId != s.cloudId) return 0;
  const double commission = number0(member(good->json, "commission"));
  if (jsonInt(good->json, "commType") == 0) return fixedFen(commission, double(jsonInt(line, "goodCount")));
  return percentFen(storedFen(line, "shouldPay"), commission);
}

}  // namespace

void stampCommissions(const WorkScope& s, Json& record, const QSet<qint64>& lineIds) {
  if (!record.is_object()) return;
  const auto lines = [&record](const char* key) -> Json* {
    const auto it = record.find(key);
    return it != record.end() && it->is_array() ? &*it : nullptr;
  };
  if (Json* goods = lines("supplyExpenses"))
    for (Json& line : *goods)
      if (line.is_object()) line["commission"] = yuanOf(goodsFen(s, line));
  // The service lines to stamp, with the key each takes its figure under.
  Stamping stamping(s);
  QList<std::pair<Json*, const char*>> stamped;
  if (Json* bill = lines("consumeDetail")) {
    int index = 0;
    for (Json& line : *bill) {
      if (line.is_object() && jsonInt(line, "serviceId") > 0) {
        Json work = billWorkLine(s, record, line, index);
        if (jsonInt(work, "fdate") <= 0) work["fdate"] = s.ctx.nowMs();
        stamping.add(work);
        stamped.append({&line, "fixDeduct"});
      }
      ++index;
    }
  }
  if (Json* order = lines("orderDetail"))
    for (Json& line : *order)
      if (line.is_object() && lineIds.contains(jsonInt(line, "id")) && jsonInt(line, "goodId") == 0 &&
          jsonInt(line, "fdate") > 0) {
        stamping.add(line);
        stamped.append({&line, "deduct"});
      }
  for (qsizetype i = 0; i < stamped.size(); ++i) (*stamped[i].first)[stamped[i].second] = yuanOf(stamping.fen(i));
}

void stampCommissions(const Call& c, Json& record, const QSet<qint64>& lineIds) {
  stampCommissions(WorkScope{c.ctx, c.storeId, c.cloudId}, record, lineIds);
}

}  // namespace tallora::standin
