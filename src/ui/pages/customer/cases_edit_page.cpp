// "/CasesEdit": one case record, added (0), edited (1) or viewed (2), posted whole as JSON.

#include <QPointer>

#include "core/endpoints/customer_endpoints.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/customer/cases_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Both initState and setDate format through this one pattern, so a date reads the same whether it
// was loaded or just picked.
const QString kCasesTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// An absent time gives an empty text, which leaves the row's value blank.
QString casesTimeText(const std::optional<qint64>& ms) { return ms ? intEx::toTime(*ms, kCasesTimeForm) : QString(); }

// The ten sections, key and label, in their order.
const QList<std::pair<QString, QString>>& casesSectionLabels() {
  // Built on the first call and shared afterwards. The order here sets both the order in which
  // initState fills sections_ and the order in which redraw lays out the rows. Each key must also
  // stand in casesSectionField, or that section is neither loaded nor saved.
  static const QList<std::pair<QString, QString>> kSections{
      {QStringLiteral("chiefComplaint"), QStringLiteral("主诉")},
      {QStringLiteral("preliminaryDiagnosis"), QStringLiteral("初步诊断")},
      {QStringLiteral("treatmentPrinciple"), QStringLiteral("治则")},
      {QStringLiteral("presentIllnessHistory"), QStringLiteral("现病史")},
      {QStringLiteral("pastHistory"), QStringLiteral("既往史")},
      {QStringLiteral("treatmentPlan"), QStringLiteral("治疗方案")},
      {QStringLiteral("revisitComment"), QStringLiteral("复诊批注")},
      {QStringLiteral("prescription"), QStringLiteral("处方")},
      {QStringLiteral("detailedCondition"), QStringLiteral("详细病情")},
      {QStringLiteral("doctorComment"), QStringLiteral("医生批注")}};
  return kSections;
}

// Turns a section key into the matching field through a table of member pointers, so that loading
// and saving can loop over the sections instead of naming each field. The result points into r and
// is valid as long as r is: initState passes item, saveOrUpdate its working copy.
OptionalText* casesSectionField(CasesEntity& r, const QString& key) {
  static const QHash<QString, OptionalText CasesEntity::*> kFields{
      {QStringLiteral("chiefComplaint"), &CasesEntity::chiefComplaint},
      {QStringLiteral("preliminaryDiagnosis"), &CasesEntity::preliminaryDiagnosis},
      {QStringLiteral("treatmentPrinciple"), &CasesEntity::treatmentPrinciple},
      {QStringLiteral("presentIllnessHistory"), &CasesEntity::presentIllnessHistory},
      {QStringLiteral("pastHistory"), &CasesEntity::pastHistory},
      {QStringLiteral("treatmentPlan"), &CasesEntity::treatmentPlan},
      {QStringLiteral("revisitComment"), &CasesEntity::revisitComment},
      {QStringLiteral("prescription"), &CasesEntity::prescription},
      {QStringLiteral("detailedCondition"), &CasesEntity::detailedCondition},
      {QStringLiteral("doctorComment"), &CasesEntity::doctorComment}};
  // An unknown key yields null, which both callers test before they use the field.
  OptionalText CasesEntity::*const field = kFields.value(key, nullptr);
  return field ? &(r.*field) : nullptr;
}

}  // namespace

// The record and the member are moved out of the route separately, so the base taking the record
// leaves the member intact for customer_.
CasesEditPage::CasesEditPage(CasesEditRoute route, QWidget* parent)
    : RecordEditPage(route.action, std::move(route.record), parent),
      customer_(std::move(route.member)) {
  setObjectName(QStringLiteral("CasesEditPage"));
}

QString CasesEditPage::pageTitle() const {
  // The texts are given in the order of the modes: add, edit, view.
  return modeTitle("新增病历", "编辑病历", "查看病历");
}

// Fills three stores from item: the controllers for typed fields, choices_ for picked values and
// sections_ for the long texts. From then on the user changes these stores, and item stays as
// loaded until saveOrUpdate merges them into a copy.
void CasesEditPage::initState() {
  BaseUpdateChangeState<CasesEntity>::initState();
  // Edits work on a copy until the server has answered.
  item = CasesEntity::fromJson(record_.toJson());
  // A new record starts with id 0, 男, 未婚, no hereditary history and the current time; a given
  // member then overwrites the sex and supplies card number, phone and name.
  if (pageMode == kAdd) {
    item.id = 0;
    item.sex = true;
    item.marriage = true;
    item.heredity = false;
    // The visit row is hidden while adding, so this moment, when the form opened, is the visit
    // time that gets posted, however long the typing takes.
    item.cdate = Clock::now().toMSecsSinceEpoch();
    if (customer_) {
      item.serial = customer_->serial;
      item.phone = customer_->tel;
      item.name = customer_->name;
      // A gender other than MALE gives false, which the row shows as 女.
      item.sex = customer_->gender == Gender::MALE;
    }
  }
  // Keys are plain ASCII, but the labels are Chinese and must be read as UTF-8; fromLatin1 would
  // garble them.
  const auto field = [this](const char* key, const char* label, int max, KeyboardType keys, const QString& text,
                            bool serial = false) {
    return new TextEditController(QString::fromLatin1(key), QString::fromUtf8(label),
                                  {.keyboardType = keys, .maxLength = max, .serial = serial, .text = text}, this);
  };
  // These keys are the ones redraw and saveOrUpdate look up again, so a renamed key must change in
  // all three places. A missing age becomes an empty field rather than a 0.
  initControllerMap({field("serial", "卡号", 20, KeyboardType::number, item.serial.value_or(QString()), true),
                     field("name", "姓名", 10, KeyboardType::text, item.name.value_or(QString())),
                     field("phone", "手机号", 20, KeyboardType::phone, item.phone.value_or(QString())),
                     field("age", "年龄", 3, KeyboardType::number, item.age ? QString::number(*item.age) : QString()),
                     field("nation", "民族", 10, KeyboardType::text, item.nation.value_or(QString())),
                     field("job", "职业", 10, KeyboardType::text, item.job.value_or(QString()))});
  // Fallbacks for a record that lacks the value: 男, 未婚 and no hereditary history. Note that true
  // in marriage means unmarried.
  const bool male = item.sex.value_or(true);
  const bool unmarried = item.marriage.value_or(true);
  const bool hereditary = item.heredity.value_or(false);
  // The parts are label, text, time and flag. The row shows the text while saving reads the flag,
  // so the two must be set together, here and in the setters.
  choices_.insert(QStringLiteral("sex"), {QStringLiteral("性别"), male ? QStringLiteral("男") : QStringLiteral("女"), {}, male});
  choices_.insert(QStringLiteral("marriage"),
                  {QStringLiteral("婚姻状况"), unmarried ? QStringLiteral("未婚") : QStringLiteral("已婚"), {}, unmarried});
  choices_.insert(QStringLiteral("heredity"),
                  {QStringLiteral("遗传史"), hereditary ? QStringLiteral("有") : QStringLiteral("无"), {}, hereditary});
  choices_.insert(QStringLiteral("diseaseDate"),
                  {QStringLiteral("发病日期"), casesTimeText(item.diseaseDate), item.diseaseDate.value_or(0), false});
  choices_.insert(QStringLiteral("cdate"), {QStringLiteral("就诊日期"), casesTimeText(item.cdate), item.cdate.value_or(0), false});
  // The creator, the last modifier and the time of the last change are for display: saving does
  // not read them back, so the posted record keeps item's own values.
  choices_.insert(QStringLiteral("creator"), {QStringLiteral("创建人"), item.creator.value_or(QString()), {}, false});
  choices_.insert(QStringLiteral("modifier"), {QStringLiteral("最后修改人"), item.modifier.value_or(QString()), {}, false});
  choices_.insert(QStringLiteral("mdate"), {QStringLiteral("最后修改时间"), casesTimeText(item.mdate), item.mdate.value_or(0), false});
  for (const auto& [key, label] : casesSectionLabels()) {
    OptionalText* text = casesSectionField(item, key);
    sections_.append({key, text ? text->value_or(QString()) : QString()});
  }
  // Comes last because the rows are drawn from the controllers, choices_ and sections_ filled
  // above.
  buildRows();
}

QString CasesEditPage::section(const QString& key) const {
  for (const auto& [k, text] : sections_)
    if (k == key) return text;
  // A key that is not among the sections reads as an empty text.
  return {};
}

// Holds what the latest redraw laid out, so it is empty before the first one.
QStringList CasesEditPage::rowKeys() const { return shown_; }

// Lays out the rows again from the current stores and page mode. It runs after a setter changes a
// value and when the mode changes, and it rebuilds shown_ alongside, so each helper below must add
// its key.
void CasesEditPage::redraw() {
  // A mode change or a setter may arrive before the rows exist; there is nothing to draw then.
  if (!rows_) return;
  retitle();
  const bool editable = pageMode != kViewing;
  // Part of the check box's key, see below.
  const QString state = editable ? QStringLiteral("@on") : QStringLiteral("@off");
  KeyedRows& rows = *rows_;
  shown_.clear();
  const auto textRow = [&](const QString& key) {
    TextEditController* c = controller(key);
    if (!c) return;
    // Set on each pass, because the controller outlives a change from viewing to editing.
    c->setEnabled(editable);
    rows.row<TextFieldItem>(key, [c] { return new TextFieldItem(c); });
    shown_ << key;
  };
  const auto tapRow = [&](const QString& key, const QString& label, const QString& value, bool enabled,
                          std::function<void()> open) {
    rows.tapRow(key, label, value, enabled, open);
    shown_ << key;
  };
  // Draws a row from its entry in choices_. The label and text come from there, so a setter has to
  // update the entry before it calls redraw.
  const auto choiceRow = [&](const QString& key, bool enabled, std::function<void()> open) {
    const Choice& c = choices_[key];
    tapRow(key, c.label, c.text, enabled, std::move(open));
  };
  for (const char* key : {"serial", "name", "phone", "age", "nation", "job"}) textRow(QString::fromLatin1(key));
  choiceRow(QStringLiteral("sex"), editable, [this] { selectSex(); });
  choiceRow(QStringLiteral("marriage"), editable, [this] { selectMarriage(); });
  // The check box gets its enabled state when it is built, so the state is part of the key:
  // "heredity@off" while viewing and "heredity@on" while editing are two different rows. The
  // setValue afterwards brings a box that already existed in line with the flag.
  rows.row<CheckBoxButton>(QStringLiteral("heredity") + state, [&] {
        CheckBoxButton::Options o;
        o.enable = editable;
        return new CheckBoxButton(
            QStringLiteral("遗传史"), choices_[QStringLiteral("heredity")].flag, [this](bool on) { setHeredity(on); },
            o);
      })->setValue(choices_[QStringLiteral("heredity")].flag);
  // Recorded without the state suffix, so rowKeys gives the same name in each mode.
  shown_ << QStringLiteral("heredity");
  choiceRow(QStringLiteral("diseaseDate"), editable, [this] { selectDate(QStringLiteral("diseaseDate")); });
  // A new record's visit is now; the row shows once the record exists.
  if (pageMode != kAdd) choiceRow(QStringLiteral("cdate"), editable, [this] { selectDate(QStringLiteral("cdate")); });
  for (const auto& [key, label] : casesSectionLabels()) {
    // The tap comes after this loop has ended, so the lambda takes its own copy of the key.
    const QString k = key;
    tapRow(key, label, section(key), editable, [this, k] { editSection(k); });
  }
  // Shown once the record exists, and disabled with no action even while editing.
  if (pageMode != kAdd)
    for (const char* key : {"creator", "modifier", "mdate"}) choiceRow(QString::fromLatin1(key), false, {});
  rows.place();
}

// Id 1 stands for true and 0 for false, the same meaning as the flag; a row without an id counts
// as 女.
void CasesEditPage::selectSex() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("选择性别"),
      {ObjectItemEntity(1, QStringLiteral("男")), ObjectItemEntity(0, QStringLiteral("女"))},
      [this](const ObjectItemEntity& row) { setSex(row.id.value_or(0) == 1); });
}

// Id 1 is 未婚, because the flag means unmarried.
void CasesEditPage::selectMarriage() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("选择婚姻状况"),
      {ObjectItemEntity(1, QStringLiteral("未婚")), ObjectItemEntity(0, QStringLiteral("已婚"))},
      [this](const ObjectItemEntity& row) { setMarriage(row.id.value_or(0) == 1); });
}

void CasesEditPage::setSex(bool male) {
  Choice& c = choices_[QStringLiteral("sex")];
  c.flag = male;
  c.text = male ? QStringLiteral("男") : QStringLiteral("女");
  redraw();
}

void CasesEditPage::setMarriage(bool unmarried) {
  Choice& c = choices_[QStringLiteral("marriage")];
  c.flag = unmarried;
  c.text = unmarried ? QStringLiteral("未婚") : QStringLiteral("已婚");
  redraw();
}

// Needs no redraw: the check box that reports the change already shows it, and the next redraw
// reads the flag set here.
void CasesEditPage::setHeredity(bool has) {
  Choice& c = choices_[QStringLiteral("heredity")];
  c.flag = has;
  c.text = has ? QStringLiteral("有") : QStringLiteral("无");
}

// The title is built from the row's label, so "diseaseDate" asks for 选择发病日期. The key is captured
// by value because the answer arrives after this call has returned.
void CasesEditPage::selectDate(const QString& key) {
  DateInputOptions o;
  o.title = QStringLiteral("选择") + choices_[key].label;
  Utils::showDateInputDialog(
      this, 0, Clock::now(), [this, key](const QDateTime& t) { setDate(key, t.toMSecsSinceEpoch()); }, o);
}

void CasesEditPage::setDate(const QString& key, qint64 ms) {
  Choice& c = choices_[key];
  c.time = ms;
  c.text = casesTimeText(ms);
  redraw();
}

void CasesEditPage::editSection(const QString& key) {
  QString label;
  for (const auto& [k, l] : casesSectionLabels())
    if (k == key) label = l;
  NavigatorUtils::goInputTextPage(this, label, QStringLiteral("请填写") + label + QStringLiteral("..."), section(key),
                                  [this, key](const QVariant& r) {
                                    // A result that cannot be read as text leaves the section as
                                    // it was; an empty text does clear it.
                                    if (r.canConvert<QString>()) setSection(key, r.toString());
                                  });
}

void CasesEditPage::setSection(const QString& key, const QString& text) {
  for (auto& [k, t] : sections_)
    if (k == key) t = text;
  redraw();
}

// A record being viewed is not posted, even if the save action is triggered.
void CasesEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing) return;
  whileOpen(this, saveOrUpdate());
}

// Checks the input, merges it into a copy, asks for confirmation, posts and then goes back with
// the saved record. A failed check or a refusal ends it before anything is sent.
QCoro::Task<> CasesEditPage::saveOrUpdate() {
  if (saving_) co_return;
  const auto text = [this](const char* key) {
    TextEditController* c = controller(QString::fromLatin1(key));
    return c ? c->getText().trimmed() : QString();
  };
  // One of the two is enough. The texts are trimmed first, so a field holding just spaces counts
  // as empty.
  if (text("serial").isEmpty() && text("phone").isEmpty()) co_return Toast::show(QStringLiteral("卡号和手机号码不能同时为空"));
  if (text("name").isEmpty()) co_return Toast::show(QStringLiteral("姓名不能为空"));
  // Starting from item keeps the fields this form does not edit. Since item itself is untouched, a
  // failed request changes nothing on the page.
  CasesEntity r = item;
  r.serial = text("serial");
  r.phone = text("phone");
  r.name = text("name");
  r.age = text("age").toLongLong();
  r.nation = text("nation");
  r.job = text("job");
  r.sex = choices_[QStringLiteral("sex")].flag;
  r.marriage = choices_[QStringLiteral("marriage")].flag;
  r.heredity = choices_[QStringLiteral("heredity")].flag;
  r.diseaseDate = choices_[QStringLiteral("diseaseDate")].time.value_or(0);
  r.cdate = choices_[QStringLiteral("cdate")].time.value_or(0);
  for (const auto& [key, t] : sections_)
    if (OptionalText* f = casesSectionField(r, key)) *f = t;
  // Fixed before the first wait, so the wording of the question, the address and the success
  // message all speak of the same action.
  const bool adding = pageMode == kAdd;
  Json form{{"data", dumpJson(r.toJson())}};
  // An update names its record beside the data; a new record has no id to send.
  if (pageMode == kEditing) form["id"] = QString::number(r.id.value_or(0)).toStdString();
  const QString verb = adding ? QStringLiteral("创建") : QStringLiteral("更新");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确认") + verb + QStringLiteral("病历信息吗？"));
  if (!co_await asking) co_return;
  // Set after the confirmation, so refusing leaves the page ready for another save. While it is
  // set, a further call returns at the top.
  saving_ = true;
  auto saving = pageRequest<CasesEntity>(adding ? endpoints::kCasesCreate.url() : endpoints::kCasesUpdate.url(),
                                         std::move(form));
  const NetResult<BaseEntity<CasesEntity>> done = co_await saving;
  // A closed page gets the cancel and is left alone.
  if (!done.ok() && done.error().code == ExceptionHandle::kCancel) co_return;
  // Released before the result is examined, so that after an error the user can press save again
  // with the input still in place.
  saving_ = false;
  if (!done.ok()) co_return;
  // If the reply carries no record, the one that was sent stands in for it.
  const CasesEntity saved = done.value().object.value_or(r);
  auto tip = pageTip(this, verb + QStringLiteral("病历信息成功"), true);
  // The opener receives the saved record; for a new one that is the callback in
  // CasesMainPage::addRecord.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
