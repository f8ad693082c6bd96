/*
 * Composes receipts as printer bytes and sends them to the printer chosen on this computer.
 * printReceive reads the options, passes two gates, writes the lines for the receipt's kind
 * (getBytes adds staff, items and payments for the consumption kinds) and hands the bytes to
 * PosUtils::printData; printNormalReceive does the same for ready-made lines, without gates. Both
 * start _scan when no printer is chosen yet. _scan fills chosen_ and release clears it; the two
 * meet through generation_, which keeps a scan begun before a release from putting a printer back.
 */
#include "core/utils/printer/ble_printer.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/global/ui_hooks.h"
#include "core/utils/number_ex.h"
#include "core/utils/pos/pos_utils.h"
#include "core/utils/when_called.h"

// Receipt data keys, by kind:
// - all: "date";
// - customerConsume, points, recharge: "name", "cardNumber", "cardType";
//   customerConsume and recharge also "validate" (its line is left out when missing or null);
// - consume, customerConsume, points: "consumeDetail" (ConsumeDetailEntity records) and
//   "supplyDetail" (SupplyDetailEntity records), missing means none; "points" (missing 0);
// - consume, customerConsume: "shouldPay", "realPay", "majorPayment", "majorPaymentName",
//   "secondaryPaymentValue", "secondaryPaymentName"; customerConsume also "debt" (missing 0),
//   "preConsumeRemainSum", "remainSum";
// - recharge: "money", "majorPaymentId", "majorPaymentValue", "secondarypaymentid" (missing 0),
//   "secondarymoney", "bonus", "owCharge" (missing 0), "left".
// A value prints in its plain text form: a text unchanged, an integer in decimal, a real
// number in its shortest form with ".0" behind a whole one; a missing or null value prints as
// an empty text.

namespace tallora {

namespace {

using Style = EscPosGenerator::Style;

const QString kTitle = QStringLiteral("Tallora通用版");

// The print options of one receipt.
struct PrintOptions {
  // 0 prints, 1 asks, 2 is off, 3 stops the kind "consume" and prints the other consumption kinds.
  qint64 consume = 0;
  // 0 prints, 1 asks, any other value stops.
  qint64 recharge = 0;
  // Copy option for PosUtils::printData: 2 one copy, 0 two, any other value one and a question.
  qint64 sheet = 0;
  qint64 size = 0;
  // Passed on with the text lines; the value 1 also adds empty lines between the blocks
  // (blankIfOne).
  qint64 spacing = 0;
  // Staff number and staff name are each shown for 1; see getBytes for the combinations.
  qint64 number = 0;
  qint64 name = 0;
  QString address, contact, phone, instruction;
};

// A value that does not convert to a number reads as 0, which for the print methods means printing
// without a question.
qint64 cachedInt(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }
QString cachedText(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toString(); }

// A test print takes its values through r.options, so it can show settings other than the saved
// ones; a normal print reads the saved options.
PrintOptions readOptions(const PrintReceiveOptions& r) {
  PrintOptions o;
  const auto integer = [&](ZELKIOption opt) {
    return r.printTest ? StoreOptionUtils::getPrintestOptionByKey(opt, &r.options).toLongLong() : cachedInt(opt);
  };
  const auto text = [&](ZELKIOption opt) {
    return r.printTest ? StoreOptionUtils::getPrintestOptionByKey(opt, &r.options).toString() : cachedText(opt);
  };
  o.consume = integer(ZELKIOption::PRINT_METHOD_CONSUME);
  o.recharge = integer(ZELKIOption::PRINT_METHOD_RECHARGE);
  o.sheet = integer(ZELKIOption::PRINT_METHOD_SHEET);
  o.size = integer(ZELKIOption::PRINT_LINE_SIZE_MODEL);
  o.spacing = integer(ZELKIOption::PRINT_LINE_SPACING_MODEL);
  o.address = text(ZELKIOption::PRINT_EXTRA_ADDRESS);
  o.contact = text(ZELKIOption::PRINT_EXTRA_CONTACT);
  o.phone = text(ZELKIOption::PRINT_EXTRA_PHONE);
  o.instruction = text(ZELKIOption::PRINT_EXTRA_INSTRUCTION);
  // The staff options always come from the saved options.
  o.number = cachedInt(ZELKIOption::PRINT_EMPLOYEE_NUMBER);
  o.name = cachedInt(ZELKIOption::PRINT_EMPLOYEE_NAME);
  return o;
}

// Treats null like a missing key, so callers test one thing. The pointer leads into `data` and
// holds only as long as that object is alive and unchanged.
const Json* find(const Json& data, const char* key) {
  if (!data.is_object()) return nullptr;
  const auto it = data.find(key);
  return it == data.end() || it->is_null() ? nullptr : &*it;
}

// The plain text form of a value.
QString valueText(const Json& data, const char* key) {
  const Json* v = find(data, key);
  if (!v) return {};
  if (v->is_string()) return toQString(v->get<std::string>());
  if (v->is_number_integer()) return QString::number(v->get<qint64>());
  if (v->is_number_unsigned()) return QString::number(v->get<quint64>());
  if (v->is_number_float()) return doubleEx::toStr(v->get<double>());
  if (v->is_boolean()) return v->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return toQString(dumpJson(*v));
}

// A number or a numeric text; nothing otherwise.
std::optional<double> number(const Json& data, const char* key) {
  const Json* v = find(data, key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    bool ok = false;
    // " 12.5 " reads as 12.5, whereas "12元" fails as a whole and gives nothing, not 12.
    const double d = toQString(v->get<std::string>()).trimmed().toDouble(&ok);
    if (ok) return d;
  }
  return std::nullopt;
}

// Anything but an array gives an empty list, and array items that are not objects are skipped, so
// R::fromJson sees objects only.
template <class R>
QList<R> records(const Json& data, const char* key) {
  QList<R> out;
  const Json* v = find(data, key);
  if (!v || !v->is_array()) return out;
  for (const Json& item : *v) {
    if (item.is_object()) out << R::fromJson(item);
  }
  return out;
}

QString shortForm(std::optional<double> v) { return doubleEx::toStrWithSuffix(v); }

// One item row's unit price and amount, from its points or its amount and its quantity. A
// quantity of 0 gives a unit price of 0.
std::pair<QString, QString> priceAndAmount(bool withPoints, qint64 points, std::optional<Money> amount,
                                           double quantity) {
  if (withPoints) {
    // Cut toward zero: 100 points for 3 give a unit of 33, and for 1.5 a unit of 66, so unit times
    // quantity may fall short of the amount.
    const qint64 unit = quantity == 0 ? 0 : qint64(std::trunc(double(points) / quantity));
    return {QString::number(unit), QString::number(points)};
  }
  // The quantity may be a decimal count (1.5 services): the quotient rounds once to the fen.
  const Money unit = quantity == 0 ? Money() : Money::fromYuan(amount.value_or(Money()).toYuan() / quantity);
  // A missing amount prints as an empty text, although the unit price above counted it as Money().
  return {doubleEx::toStrWithSuffix(unit), doubleEx::toStrWithSuffix(amount)};
}

// The shop name is set in size 2 whatever the store's size option says. Without a store or a name
// the line still prints, empty.
void head(EscPosGenerator& g) {
  g.codeTable();
  const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  g.text(shop, BlePrinter::_getTextStyles(2), 1);
}

// Spacing 1 is the one value that adds an empty line; 0, 2 and others add none.
void blankIfOne(EscPosGenerator& g, qint64 n, Style style) {
  if (n == 1) g.text(QString(), style);
}

void footer(EscPosGenerator& g, const PrintOptions& o) {
  const Style style = BlePrinter::_getTextStyles(o.size);
  const int n = int(o.spacing);
  g.text(QStringLiteral("地址：") + o.address, style, n);
  g.text(QStringLiteral("联系人：") + o.contact, style, n);
  g.text(QStringLiteral("联系电话：") + o.phone, style, n);
  // The last line passes 3 in place of the spacing option, so the end of the receipt does not
  // depend on it.
  g.text(QStringLiteral("小票说明：") + o.instruction, style, 3);
}

// Fills just the fields that footer reads. The print methods stay 0, so the result must not be
// used for the gates.
PrintOptions cachedFooterOptions(qint64 spacing, qint64 size) {
  PrintOptions o;
  o.spacing = spacing;
  o.size = size;
  o.address = cachedText(ZELKIOption::PRINT_EXTRA_ADDRESS);
  o.contact = cachedText(ZELKIOption::PRINT_EXTRA_CONTACT);
  o.phone = cachedText(ZELKIOption::PRINT_EXTRA_PHONE);
  o.instruction = cachedText(ZELKIOption::PRINT_EXTRA_INSTRUCTION);
  return o;
}

// Name, card number and date: the head rows of the member receipts.
void memberRows(EscPosGenerator& g, const Json& data, Style style) {
  // The widths in a row add up to 12 here (6 + 6) as in the other rows below; an added column has
  // to take its width from the others.
  g.row({{QStringLiteral("姓名：") + valueText(data, "name"), 6},
         {QStringLiteral("卡号：") + valueText(data, "cardNumber"), 6}},
        style);
  g.row({{QStringLiteral("日期：") + valueText(data, "date"), 12}}, style);
}

void validity(EscPosGenerator& g, const Json& data, Style style, int n) {
  if (find(data, "validate")) g.text(QStringLiteral("有效期：") + valueText(data, "validate"), style, n);
}

// The consumption gate's answer for a kind: 0 go on, 1 ask, anything else stop.
enum class Gate { print, ask, stop };

Gate consumeGate(const QString& kind, qint64 option) {
  switch (option) {
    case 0: return Gate::print;
    case 1: return Gate::ask;
    // The one value that tells the kinds apart: "consume" stops, while "customerConsume" and
    // "points" print.
    case 3: return kind == QLatin1String("consume") ? Gate::stop : Gate::print;
    default: return Gate::stop;
  }
}

// These kinds obey the consumption option and are the ones whose body comes from getBytes.
bool isConsumeKind(const QString& kind) {
  return kind == QLatin1String("consume") || kind == QLatin1String("customerConsume") ||
         kind == QLatin1String("points");
}

}  // namespace

BlePrinter& BlePrinter::instance() {
  static BlePrinter printer;
  return printer;
}

// The flag makes repeated calls harmless until release clears it. The scan runs detached, and a
// print that starts meanwhile joins it through _scan.
void BlePrinter::init() {
  if (initialised_) return;
  initialised_ = true;
  runDetached(_scan(), "printer choice");
}

// Runs one printer query at a time; a caller arriving during it waits in scanWaiters_. Example: a
// scan starts at generation 0 and release raises the generation to 1. The scan drops its result,
// and a waiter that noted 0 sees 1 and scans again.
QCoro::Task<> BlePrinter::_scan() {
  if (scanning_) {
    // Noted before waiting, because a newer scan may have overwritten scanGeneration_ by the time
    // this caller resumes.
    const quint64 joinedGeneration = scanGeneration_;
    auto joined = whenCalled([this](std::function<void()> done) { scanWaiters_ << std::move(done); });
    co_await joined;
    // The scan joined began before a release: it chose nothing, so look again.
    if (joinedGeneration != generation_) {
      // With several waiters the first starts the new scan and the others join it by the same
      // path.
      auto again = _scan();
      co_await again;
    }
    co_return;
  }
  scanning_ = true;
  // Kept locally so that a release during the query below can be noticed.
  const quint64 generation = generation_;
  scanGeneration_ = generation;
  auto query = queryLocalUSBPrinter();
  QList<PrinterInfo> printers = co_await query;
  // Printers with "pdf" in their name are dropped first; otherwise one could become the fallback
  // and swallow receipts.
  printers.removeIf([](const PrinterInfo& p) { return p.name().toLower().contains(QLatin1String("pdf")); });
  if (generation == generation_) {
    // Cleared before the choice, so an empty list ends with no printer and not with the former
    // one.
    chosen_.reset();
    for (const PrinterInfo& p : printers) {
      // The first name containing "xp" in any case wins: of "Office" and "XP-80" the second is
      // taken. With no such name the first of the list is used.
      if (p.name().contains(QLatin1String("xp"), Qt::CaseInsensitive)) {
        chosen_ = p;
        break;
      }
    }
    if (!chosen_ && !printers.isEmpty()) chosen_ = printers.first();
  }
  scanning_ = false;
  // scanning_ is cleared and the list taken over before any waiter is called: a waiter may start a
  // scan at once, which would otherwise find scanning_ still set, or change the list during the
  // loop.
  const QList<std::function<void()>> waiters = std::exchange(scanWaiters_, {});
  for (const auto& done : waiters) done();
}

// Keeps the finder's order, on which the fallback to the first printer in _scan depends.
QCoro::Task<QList<PrinterInfo>> BlePrinter::queryLocalUSBPrinter() {
  auto query = LocalPrinterFinder::queryUsbPrinter();
  const QList<UsbDevice> devices = co_await query;
  QList<PrinterInfo> printers;
  for (const UsbDevice& d : devices) printers << PrinterInfo::fromUsbDevice(d);
  co_return printers;
}

// Gives false when a gate stops the receipt or the user answers No. True does not prove that paper
// came out: it is also the answer when no printer is found or a copy fails.
QCoro::Task<bool> BlePrinter::printReceive(QString kind, Json data, PrintReceiveOptions options) {
  PrintOptions o = readOptions(options);
  if (options.printAll) {
    // These values open both gates without a question and ask for exactly one copy, whatever the
    // options say.
    o.consume = 0;
    o.recharge = 0;
    o.sheet = 2;
  }
  const bool recharge = kind == QLatin1String("recharge");
  // The off gate.
  if (!options.printTest && !options.direct) {
    // "points" is not listed here; for it the value 2 is caught by consumeGate below.
    if ((kind == QLatin1String("consume") || kind == QLatin1String("customerConsume")) && o.consume == 2) {
      co_return false;
    }
    if (recharge && o.recharge == 2) co_return false;
  }
  EscPosGenerator g;
  head(g);
  // The ask gate.
  if (!options.direct) {
    // A kind that is neither consumption nor recharge keeps this value and prints only head and
    // footer.
    Gate gate = Gate::print;
    if (isConsumeKind(kind)) gate = consumeGate(kind, o.consume);
    if (recharge) gate = o.recharge == 0 ? Gate::print : o.recharge == 1 ? Gate::ask : Gate::stop;
    if (gate == Gate::stop) co_return false;
    if (gate == Gate::ask) {
      auto asking = hooks::showConfirmDialog(kTitle, QStringLiteral("是否确认打印？"));
      if (!co_await asking) co_return false;
    }
  }

  const Style style = _getTextStyles(o.size);
  const int n = int(o.spacing);
  if (kind == QLatin1String("consume")) {
    g.row({{QStringLiteral("日期：") + valueText(data, "date"), 12}}, style);
    blankIfOne(g, n, style);
    // The name option goes before the number option; both are qint64, so the compiler would not
    // notice a swap.
    getBytes(g, data, o.name, o.number, o.size, n);
  } else if (kind == QLatin1String("customerConsume")) {
    memberRows(g, data, style);
    g.text(QStringLiteral("卡类型：") + valueText(data, "cardType"), style, n);
    validity(g, data, style, n);
    getBytes(g, data, o.name, o.number, o.size, n);
    if (number(data, "debt").value_or(0) > 0) g.text(QStringLiteral("欠费金额：") + valueText(data, "debt"), style, n);
    // For a once card the two balance lines give way to the text of the counts deducted.
    if (options.onceCardDesc.isEmpty()) {
      g.text(QStringLiteral("消费前余额：") + valueText(data, "preConsumeRemainSum"), style, n);
      g.text(QStringLiteral("剩余金额：") + valueText(data, "remainSum"), style, n);
    } else {
      g.text(QStringLiteral("次数抵扣：") + options.onceCardDesc, style, n);
    }
  } else if (kind == QLatin1String("points")) {
    memberRows(g, data, style);
    g.text(QStringLiteral("卡类型：") + valueText(data, "cardType"), style, n);
    getBytes(g, data, o.name, o.number, o.size, n);
    // With points above 0 getBytes leaves out the money lines, so this line closes the body.
    g.text(QStringLiteral("消费积分：") + valueText(data, "points"), style, n);
  } else if (recharge) {
    memberRows(g, data, style);
    g.text(QStringLiteral("卡类型：") + valueText(data, "cardType"), style, n);
    validity(g, data, style, n);
    g.text(QStringLiteral("充值金额：") + valueText(data, "money"), style, n);
    if (const Json* id = find(data, "majorPaymentId")) {
      // An id that is not a number still prints its line, labelled by whatever name is found for a
      // missing id, or by none.
      const std::optional<qint64> pid = id->is_number() ? std::optional<qint64>(id->get<qint64>()) : std::nullopt;
      // Each payment line is labelled by its payment, as the bill's are ("现金支付：100.0").
      g.text(GlobalInfo::findPaymentName(pid).value_or(QString()) + QStringLiteral("：") +
                 valueText(data, "majorPaymentValue"),
             style, n);
    }
    // An id of 0, like a missing or unreadable one, means there was no second payment.
    if (const double second = number(data, "secondarypaymentid").value_or(0); second > 0) {
      g.text(GlobalInfo::findPaymentName(qint64(second)).value_or(QString()) + QStringLiteral("：") +
                 valueText(data, "secondarymoney"),
             style, n);
    }
    if (number(data, "bonus").value_or(0) > 0) g.text(QStringLiteral("赠送金额：") + valueText(data, "bonus"), style, n);
    if (number(data, "owCharge").value_or(0) > 0) {
      g.text(QStringLiteral("充值欠款：") + valueText(data, "owCharge"), style, n);
    }
    g.text(QStringLiteral("当前余额：") + valueText(data, "left"), style, n);
    if (!options.onceCardDesc.isEmpty()) g.text(QStringLiteral("获得服务：") + options.onceCardDesc, style, n);
  }
  footer(g, o);

  // The printer is looked for only now, after the gates, so a refused receipt causes no scan. The
  // second test is needed because the scan may find none.
  if (!chosen_) {
    auto scan = _scan();
    co_await scan;
    if (!chosen_) co_return true;
  }
  // printData takes its own copy of the printer, so a release while the copies are written does
  // not pull it away.
  auto printing = PosUtils::printData(*chosen_, g.take(), options.direct, o.sheet, options.printTest);
  co_await printing;
  co_return true;
}

// Writes the part shared by the consumption kinds: staff, item table, then payments. Points above
// 0 turn the amounts into points and end the part before the payments.
void BlePrinter::getBytes(EscPosGenerator& g, const Json& data, qint64 nameOption, qint64 numberOption,
                          qint64 size, qint64 spacing) {
  const Style style = _getTextStyles(size);
  const int n = int(spacing);
  const QList<ConsumeDetailEntity> services = records<ConsumeDetailEntity>(data, "consumeDetail");
  const QList<SupplyDetailEntity> goods = records<SupplyDetailEntity>(data, "supplyDetail");

  // The staff: every employee once, in the order of the lines.
  QString staff;
  // Two sets, because staff in the employee list are told apart by id, and others only by the name
  // on their line.
  QSet<qint64> takenIds;
  QSet<QString> takenNames;
  const auto addEmployee = [&](qint64 id, const std::optional<QString>& lineName) {
    // Id 0 means that nobody was assigned; if this holds for all lines, the text becomes "不指定".
    if (id == 0) return;
    const auto found = std::find_if(GlobalInfo::employees.cbegin(), GlobalInfo::employees.cend(),
                                    [id](const EmployeeItemEntity& e) { return e.id == id; });
    if (found == GlobalInfo::employees.cend()) {
      const QString name = lineName.value_or(QString());
      if (name.isEmpty() || takenNames.contains(name)) return;
      staff += name + u'，';
      takenNames.insert(name);
      return;
    }
    if (takenIds.contains(id)) return;
    const QString sn = found->sn.value_or(QString());
    const QString name = found->name.value_or(QString());
    // For number 08 and name A the text grows by "08号A，" with both options on, by "A，" with the
    // name alone and by "08号，" with the number alone.
    if (numberOption == 1 && nameOption == 1) {
      staff += sn + u'号' + name + u'，';
    } else if (numberOption == 0 && nameOption == 1) {
      staff += name + u'，';
    } else if (numberOption == 1 && nameOption == 0) {
      if (!sn.isEmpty()) staff += sn + u'号';
      staff += u'，';
    }
    takenIds.insert(id);
  };
  // Services go first, so someone who did a service and sold goods stands where the service put
  // them.
  for (const ConsumeDetailEntity& c : services) addEmployee(c.employeeId, c.ename);
  for (const SupplyDetailEntity& s : goods) addEmployee(s.employeeId, s.ename);
  if (staff.isEmpty()) {
    staff = QStringLiteral("不指定");
  } else {
    // Removes the separator behind the last entry: "A，B，" becomes "A，B".
    staff.chop(1);
  }
  if (numberOption == 1 || nameOption == 1) g.text(QStringLiteral("服务人员：") + staff, style);
  blankIfOne(g, n, style);

  // A missing or unreadable value counts as 0 and selects the money form.
  const double points = number(data, "points").value_or(0);
  const bool withPoints = points > 0;
  if (!services.isEmpty() || !goods.isEmpty()) {
    g.row({{QStringLiteral("消费项目"), 4},
           {QStringLiteral("单价"), 3},
           {QStringLiteral("数量"), 3},
           {withPoints ? QStringLiteral("积分") : QStringLiteral("金额"), 2}},
          style);
    blankIfOne(g, n, style);
    for (const ConsumeDetailEntity& c : services) {
      // The count of a service may be a decimal such as 1.5; goods below have whole counts,
      // widened to double just for the division.
      const auto [unit, amount] = priceAndAmount(withPoints, c.points, c.shouldPay, c.serviceCount);
      g.row({{c.sname.value_or(QString()), 4}, {unit, 3}, {shortForm(c.serviceCount), 3}, {amount, 2}}, style);
    }
    if (!services.isEmpty()) blankIfOne(g, n, style);
    for (const SupplyDetailEntity& s : goods) {
      const auto [unit, amount] = priceAndAmount(withPoints, s.points, s.shouldPay, double(s.goodCount));
      g.row({{s.gname.value_or(QString()), 4}, {unit, 3}, {QString::number(s.goodCount), 3}, {amount, 2}}, style);
    }
    if (!goods.isEmpty()) blankIfOne(g, n, style);
  }
  if (withPoints) return;

  g.text(QStringLiteral("应收：") + valueText(data, "shouldPay"), style, n);
  g.text(QStringLiteral("实收：") + valueText(data, "realPay"), style, n);
  // The main payment prints whenever it is present, even as 0; the second one only when it is a
  // number other than 0.
  if (find(data, "majorPayment")) {
    g.text(valueText(data, "majorPaymentName") + u'：' + valueText(data, "majorPayment"), style, n);
  }
  if (number(data, "secondaryPaymentValue").value_or(0) != 0) {
    g.text(valueText(data, "secondaryPaymentName") + u'：' + valueText(data, "secondaryPaymentValue"), style, n);
  }
}

// 0 is normal and 2 double in both directions; 1 and any unknown value give double height.
EscPosGenerator::Style BlePrinter::_getTextStyles(qint64 size) {
  Style s;
  s.fontB = true;
  s.size = size == 0   ? EscPosGenerator::Size::Normal
           : size == 2 ? EscPosGenerator::Size::Double
                       : EscPosGenerator::Size::DoubleHeight;
  return s;
}

// Reads the footer texts from the saved options at each call. Spacing comes before size, both
// qint64, so a swap would compile.
void BlePrinter::printWithEnd(EscPosGenerator& g, qint64 spacing, qint64 size) {
  footer(g, cachedFooterOptions(spacing, size));
}

void BlePrinter::cut(EscPosGenerator& g) { g.cut(); }

// Prints without gates or a question beforehand; `fix` acts as `direct` in printData and
// suppresses the question about a second copy. The size option affects the footer only, as the
// lines use the default style.
QCoro::Task<bool> BlePrinter::printNormalReceive(QList<PrintDataEntity> lines, bool fix) {
  const qint64 spacing = cachedInt(ZELKIOption::PRINT_LINE_SPACING_MODEL);
  const qint64 size = cachedInt(ZELKIOption::PRINT_LINE_SIZE_MODEL);
  const qint64 sheet = cachedInt(ZELKIOption::PRINT_METHOD_SHEET);
  EscPosGenerator g;
  head(g);
  for (const PrintDataEntity& line : lines) {
    // A line marked as both cut and footer only cuts, and the text of a marked line is not
    // printed.
    if (line.cut) {
      cut(g);
    } else if (line.footer) {
      printWithEnd(g, spacing, size);
    } else {
      g.text(line.text, Style{}, int(spacing));
    }
  }
  // Added after the lines in any case, so a footer line at the end of the list gives two footers.
  printWithEnd(g, spacing, size);
  if (!chosen_) {
    auto scan = _scan();
    co_await scan;
    if (!chosen_) co_return true;
  }
  auto printing = PosUtils::printData(*chosen_, g.take(), fix, sheet, false);
  co_await printing;
  co_return true;
}

QCoro::Task<bool> BlePrinter::printCheck() { co_return true; }

// Calls back with true before returning, without looking for a printer.
void BlePrinter::connectPrinter(const std::function<void(bool)>& callback) {
  if (callback) callback(true);
}

void BlePrinter::release() {
  // No Bluetooth connection is ever opened, so there is nothing to disconnect.
  ++generation_;
  // With no choice left, the next print or init scans anew. scanning_ stays untouched: a running
  // scan must still finish and wake its waiters, which then see the new generation.
  chosen_.reset();
  bluetoothDevice_.reset();
  initialised_ = false;
}

}  // namespace tallora
