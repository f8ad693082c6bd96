#include "ui/pages/setting/setting_print_edit_page.h"

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"

namespace tallora {

namespace {

using O = ZELKIOption;

const QStringList kMethods = {"直接打印", "询问", "不打印"};
const QStringList kConsumeMethods = {"直接打印", "询问", "不打印", "只打印会员消费数据"};
const QStringList kSpacings = {"小间距", "大间距"};
const QStringList kSizes = {"标准", "大字体"};
constexpr qint64 kNoPrint = 2;

StoreOption entry(O option, const QString& value) {
  StoreOption o;
  o.key = zelkiOptionKey(option);
  o.value = value;
  return o;
}

}  // namespace

SettingPrintEditPage::SettingPrintEditPage(const SettingPrinterRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

void SettingPrintEditPage::initValues() {
  auto intOf = [](O o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); };
  auto textOf = [](O o) { return StoreOptionUtils::getOptionByKey(o).toString(); };
  recharge_ = intOf(O::PRINT_METHOD_RECHARGE);
  consume_ = intOf(O::PRINT_METHOD_CONSUME);
  sheet_ = intOf(O::PRINT_METHOD_SHEET);
  spacing_ = intOf(O::PRINT_LINE_SPACING_MODEL);
  size_ = intOf(O::PRINT_LINE_SIZE_MODEL);
  employeeNumber_ = intOf(O::PRINT_EMPLOYEE_NUMBER) == 1;
  employeeName_ = intOf(O::PRINT_EMPLOYEE_NAME) == 1;
  address_ = textOf(O::PRINT_EXTRA_ADDRESS);
  contact_ = textOf(O::PRINT_EXTRA_CONTACT);
  phone_ = textOf(O::PRINT_EXTRA_PHONE);
  instruction_ = textOf(O::PRINT_EXTRA_INSTRUCTION);
}

void SettingPrintEditPage::initRows() {
  auto choice = [this](const QString& title, const QStringList& choices, qint64* value) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    s.dialogTitle = title.chopped(1);  // the title without its ":"
    s.value = value;
    return addChoiceRow(std::move(s));
  };
  choiceGroup_ = addGroupRow(QStringLiteral("打印选择设置"), &choiceOpen_);
  rechargeRow_ = choice(QStringLiteral("充值票据打印方式:"), kMethods, &recharge_);
  consumeRow_ = choice(QStringLiteral("消费票据打印方式:"), kConsumeMethods, &consume_);
  numberRow_ = addCheckRow(QStringLiteral("打印服务人员工号:"), &employeeNumber_);
  nameRow_ = addCheckRow(QStringLiteral("打印服务人员姓名:"), &employeeName_);
  choiceRows_ = {choice(QStringLiteral("打印底单:"), kMethods, &sheet_),
                 choice(QStringLiteral("打印行间距:"), kSpacings, &spacing_),
                 choice(QStringLiteral("打印字体大小:"), kSizes, &size_)};
  infoGroup_ = addGroupRow(QStringLiteral("打印信息设置"), &infoOpen_);
  infoRows_ = {addTextRow(QStringLiteral("打印地址:"), QStringLiteral("地址"), &address_, 30),
               addTextRow(QStringLiteral("打印联系人:"), QStringLiteral("联系人"), &contact_, 10),
               addTextRow(QStringLiteral("打印联系电话:"), QStringLiteral("联系电话"), &phone_, 20),
               addTextRow(QStringLiteral("打印小票说明:"), QStringLiteral("小票说明"), &instruction_, 100)};
  testButton_ = new MyButton(QStringLiteral("打印测试"), rowsHost());
  testButton_->setMinWidth(MyButton::kFullWidth);
  testButton_->setOnPressed([this] { test(); });
}

SettingItems SettingPrintEditPage::buildItems() {
  SettingItems out;
  out.append(SettingItem(choiceGroup_));
  auto shownIf = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  out.append(shownIf(choiceOpen_, rechargeRow_));
  if (choiceOpen_) {
    std::vector<std::optional<SettingItem>> boxes;
    boxes.push_back(shownIf(consume_ != kNoPrint, numberRow_));
    boxes.push_back(shownIf(consume_ != kNoPrint, nameRow_));
    out.append(SettingItem(consumeRow_, std::move(boxes)));
  } else {
    out.append(std::nullopt);
  }
  for (QWidget* r : choiceRows_) out.append(shownIf(choiceOpen_, r));
  out.append(SettingItem(infoGroup_));
  for (QWidget* r : infoRows_) out.append(shownIf(infoOpen_, r));
  out.append(SettingItem(testButton_));
  return out;
}

QList<StoreOption> SettingPrintEditPage::testOptions() const {
  return {entry(O::PRINT_METHOD_RECHARGE, QString::number(recharge_)),
          entry(O::PRINT_METHOD_CONSUME, QString::number(consume_)),
          entry(O::PRINT_METHOD_SHEET, QString::number(sheet_)),
          entry(O::PRINT_LINE_SIZE_MODEL, QString::number(size_)),
          entry(O::PRINT_LINE_SPACING_MODEL, QString::number(spacing_)),
          entry(O::PRINT_EMPLOYEE_NUMBER, employeeNumber_ ? QStringLiteral("1") : QStringLiteral("0")),
          entry(O::PRINT_EMPLOYEE_NAME, employeeName_ ? QStringLiteral("1") : QStringLiteral("0")),
          entry(O::PRINT_EXTRA_ADDRESS, address_),
          entry(O::PRINT_EXTRA_CONTACT, contact_),
          entry(O::PRINT_EXTRA_PHONE, phone_),
          entry(O::PRINT_EXTRA_INSTRUCTION, instruction_)};
}

Json SettingPrintEditPage::testData() {
  ConsumeDetailEntity line;
  line.sname = QStringLiteral("足疗");
  line.serviceCount = 1;
  line.shouldPay = Money::fromYuan(180.0);
  line.points = 180;
  line.employeeId = GlobalInfo::employees.isEmpty() ? 0 : GlobalInfo::employees.first().id.value_or(0);
  Json data = Json::object();
  data["date"] = toStd(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  data["name"] = "会员1";
  data["consumeDetail"] = Json::array({line.toJson()});
  data["cardType"] = "优惠卡";
  data["cardNumber"] = 12345;
  data["validate"] = "2030-05-18";
  data["shouldPay"] = 180;
  data["realPay"] = 180;
  data["preConsumeRemainSum"] = 500;
  data["remainSum"] = 320;
  return data;
}

void SettingPrintEditPage::test() {
  PrintReceiveOptions o;
  o.direct = true;
  o.printTest = true;
  o.options = testOptions();
  auto printing = [](Json data, PrintReceiveOptions options) -> QCoro::Task<> {
    auto p = BlePrinter::instance().printReceive(QStringLiteral("customerConsume"), std::move(data), std::move(options));
    co_await p;
  };
  runDetached(printing(testData(), std::move(o)), "test receipt");
}

QCoro::Task<bool> SettingPrintEditPage::saveOrUpdate(bool check) {
  OptionChanges c;
  c.storeInt(O::PRINT_METHOD_RECHARGE, recharge_);
  c.storeInt(O::PRINT_METHOD_CONSUME, consume_);
  c.storeInt(O::PRINT_METHOD_SHEET, sheet_);
  c.storeInt(O::PRINT_LINE_SPACING_MODEL, spacing_);
  c.storeInt(O::PRINT_LINE_SIZE_MODEL, size_);
  c.storeInt(O::PRINT_EMPLOYEE_NUMBER, employeeNumber_ ? 1 : 0);
  c.storeInt(O::PRINT_EMPLOYEE_NAME, employeeName_ ? 1 : 0);
  c.storeText(O::PRINT_EXTRA_ADDRESS, address_);
  c.storeText(O::PRINT_EXTRA_CONTACT, contact_);
  c.storeText(O::PRINT_EXTRA_PHONE, phone_);
  c.storeText(O::PRINT_EXTRA_INSTRUCTION, instruction_);
  auto saving = saveChanges(std::move(c), check);
  const bool changed = co_await saving;
  co_return changed;
}

}  // namespace tallora
