/*
 * Builds a form of member search conditions and turns its state into one criteria text. Picker
 * results pass through the choose methods, which store the typed value in `chosen_`, rewrite the
 * row's text and, for some choices, show or hide a dependent input; typed text stays in the
 * controllers until criteria() reads it. Three hashes tie this together: fields_ and rows_ are
 * keyed by field key, choices_ by the row's Chinese title. The constructor fills them, and the
 * choose methods and criteria() dereference many lookups directly, so a key or title must match in
 * both places.
 */
#include "ui/pages/customer/customer_senior_search_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/entity/zelto/customer_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

namespace {
// Decides the keyboard, whether the input can be edited and whether it gets a focus node. addField
// takes it as an int, because the header cannot see this enum.
enum Kind { kText, kPhone, kNumber, kDate };
// Payload of the "no requirement" row in pickEnum. Being negative, it cannot collide with a
// position in an enum's value list.
constexpr qint64 kNoRequirement = -1;
}  // namespace

CustomerSeniorSearchPage::CustomerSeniorSearchPage(CustomerSeniorSearchRoute route, QWidget* parent)
    : BasePage(parent), search_(route.search) {
  MyAppBar::Options bar;
  bar.title = QStringLiteral("会员高级查询");
  bar.actionName = QStringLiteral("查询");
  bar.onPressed = [this] { onReport(); };
  auto* appBar = new MyAppBar(bar);

  // Widgets are shown in the order they are appended here.
  QList<QWidget*> column;
  // Puts a choice and its dependent input on one line at a width ratio of 3 to 2. While the input
  // is hidden, the layout gives it no room and the choice fills the line.
  auto withField = [](ClickItem* choice, TextFieldItem* field) {
    auto* row = new QWidget();
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(choice, 3);
    lay->addWidget(field, 2);
    return row;
  };

  // addField returns the controller, not the widget, so the row is fetched from rows_ by the same
  // key.
  addField(QStringLiteral("serial"), QStringLiteral("会员卡号"), 15, kText, true);
  column << rows_.value(QStringLiteral("serial"));
  column << addChoice(QStringLiteral("会员卡类型"), QStringLiteral("全部"), [this] {
    // With no grades loaded, a tap does nothing.
    if (GlobalInfo::grades.isEmpty()) return;
    DialogSelectUtils::showGradeSelectDialog(
        this,
        [this](std::optional<CustomerGradeEntity> g) {
          // No grade, or one without an id, clears the condition.
          if (g && g->id) chooseGrade(g->id.value_or(0), g->name.value_or(QString()));
          else chooseGrade(std::nullopt, QString());
        },
        true);
  });
  // The dependent input has to be registered before the withField call below, which looks its row
  // up in rows_; in the other order the lookup would give null. The same holds for the three later
  // pairs.
  addField(QStringLiteral("special_days"), QStringLiteral("天数"), 5, kNumber, false);
  column << withField(addChoice(QStringLiteral("特殊类型"), QStringLiteral("无要求"),
                                [this] {
                                  pickEnum<CustomerSeniorSpecialType>(
                                      QStringLiteral("特殊类型"), QStringLiteral("无要求"),
                                      [this](std::optional<CustomerSeniorSpecialType> t) { chooseSpecial(t); });
                                }),
                      rows_.value(QStringLiteral("special_days")));
  // Four plain text inputs that differ only in these values. Keys are ASCII and labels are UTF-8,
  // hence the two different conversions.
  for (const auto& [key, label, max, kind] : {std::tuple{"name", "姓名", 10, kText}, {"tel", "电话号码", 15, kPhone},
                                              {"identity", "身份证号", 20, kText}, {"address", "家庭住址", 20, kText}}) {
    addField(QString::fromLatin1(key), QString::fromUtf8(label), max, kind, true);
    column << rows_.value(QString::fromLatin1(key));
  }
  column << addChoice(QStringLiteral("性别"), QStringLiteral("无要求"), [this] {
    pickEnum<Gender>(QStringLiteral("性别"), QStringLiteral("无要求"), [this](std::optional<Gender> g) { chooseGender(g); });
  });
  addField(QStringLiteral("organization"), QStringLiteral("单位名称"), 20, kText, true);
  column << rows_.value(QStringLiteral("organization"));
  addField(QStringLiteral("vdate_days"), QStringLiteral("天数"), 5, kNumber, false);
  column << withField(addChoice(QStringLiteral("有效期"), QStringLiteral("全部"),
                                [this] {
                                  pickEnum<CustomerSeniorVdateType>(
                                      QStringLiteral("有效期"), QStringLiteral("全部"),
                                      [this](std::optional<CustomerSeniorVdateType> t) { chooseVdate(t); });
                                }),
                      rows_.value(QStringLiteral("vdate_days")));
  // Holds a month and day such as "03-05", which is exactly the five characters allowed. It is
  // filled by the date dialog, not by typing.
  addField(QStringLiteral("birthday_days"), QStringLiteral("日期"), 5, kDate, false);
  column << withField(addChoice(QStringLiteral("生日日期"), QStringLiteral("无要求"),
                                [this] {
                                  pickEnum<CustomerSeniorBirthdayType>(
                                      QStringLiteral("生日日期"), QStringLiteral("无要求"),
                                      [this](std::optional<CustomerSeniorBirthdayType> t) { chooseBirthday(t); });
                                }),
                      rows_.value(QStringLiteral("birthday_days")));
  addField(QStringLiteral("points"), QStringLiteral("积分"), 5, kNumber, false);
  column << withField(addChoice(QStringLiteral("积分"), QStringLiteral("无要求"),
                                [this] {
                                  pickEnum<InequalityType>(QStringLiteral("积分"), QStringLiteral("无要求"),
                                                           [this](std::optional<InequalityType> t) { choosePoints(t); });
                                }),
                      rows_.value(QStringLiteral("points")));
  column << addChoice(QStringLiteral("微信绑定状态"), QStringLiteral("无要求"), [this] {
    pickEnum<CustomerSeniorWxBindType>(QStringLiteral("微信绑定状态"), QStringLiteral("无要求"),
                                       [this](std::optional<CustomerSeniorWxBindType> t) { chooseWx(t); });
  });

  auto* scroll = new MyScrollView(column);
  BaseScaffold::Options so;
  so.appBar = appBar;
  auto* scaffold = new BaseScaffold(scroll, so);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(scaffold);
}

BasePresenter* CustomerSeniorSearchPage::createPresenter() { return new BasePagePresenter(); }

// Creates a controller and its row and registers both under `key`. The controller and any focus
// node are children of the page; the row gets its parent when it is placed in a layout.
TextEditController* CustomerSeniorSearchPage::addField(const QString& key, const QString& label, int maxLength,
                                                       int kind, bool shown) {
  TextEditController::Options o;
  o.maxLength = maxLength;
  o.textAlign = Qt::AlignLeft;
  o.keyboardType = kind == kPhone ? KeyboardType::phone : kind == kNumber ? KeyboardType::number : KeyboardType::text;
  // A date input is read-only for the user, so its text can only be a date that the dialog
  // formatted.
  o.enabled = kind != kDate;
  // Only these kinds get a node; showDependent checks for it before asking for focus.
  if (kind == kNumber || kind == kDate) o.focusNode = new FocusNode(this);
  auto* c = new TextEditController(key, label, o, this);
  // Visibility is kept twice, in the controller and on the row widget. Both are set here and in
  // showDependent and have to stay equal.
  c->setIsShow(shown);
  fields_.insert(key, c);
  TextFieldItem::Options io;
  io.autoNumberZero = false;
  auto* row = new TextFieldItem(c, io);
  row->setVisible(shown);
  rows_.insert(key, row);
  return c;
}

// The title doubles as the key in choices_, so two choices with the same title would replace each
// other. Each choose method repeats the title as a literal to find its row.
ClickItem* CustomerSeniorSearchPage::addChoice(const QString& title, const QString& empty, std::function<void()> onTap) {
  auto* item = new ClickItem(title, empty, std::move(onTap));
  choices_.insert(title, item);
  return item;
}

// Offers the values of E plus a leading "no requirement" row and reports the pick as an optional.
// Each row carries the value's index as payload, which is turned back into the value by position.
// For an enum of three values the payloads are -1, 0, 1 and 2: picking 2 calls onPick with
// enumValues<E>().at(2), picking -1 calls it with nullopt. This relies on enumIndex() being the
// position in enumValues().
template <class E>
void CustomerSeniorSearchPage::pickEnum(const QString& title, const QString& empty,
                                        std::function<void(std::optional<E>)> onPick) {
  QList<ObjectItemEntity> rows;
  ObjectItemEntity none(kNoRequirement, empty);
  none.entity = kNoRequirement;
  rows << none;
  for (E v : enumValues<E>()) {
    ObjectItemEntity r(enumIndex(v), enumTitle(v));
    r.entity = static_cast<qint64>(enumIndex(v));
    rows << r;
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, title, rows, [this, onPick](std::optional<qint64> i) {
    // No result leaves the earlier choice as it was, unlike the -1 row, which clears it.
    if (!i) return;
    // The upper bound keeps at() within the list; an index outside it counts as no requirement.
    if (*i < 0 || *i >= static_cast<qint64>(enumCount<E>()))
      onPick(std::nullopt);
    else
      onPick(enumValues<E>().at(static_cast<int>(*i)));
  });
}

// Shows or hides a dependent input. Hiding does not clear its text: criteria() still copies it,
// next to the chosen type it belongs to.
void CustomerSeniorSearchPage::showDependent(const QString& key, bool shown, bool focus) {
  TextEditController* c = fields_.value(key);
  c->setIsShow(shown);
  if (TextFieldItem* row = rows_.value(key)) row->setVisible(shown);
  if (shown && focus && c->focusNode()) c->focusNode()->requestFocus();
}

// Without an id the name is ignored and the row reads "全部".
void CustomerSeniorSearchPage::chooseGrade(std::optional<qint64> gradeId, const QString& name) {
  chosen_.gradeId = gradeId;
  choices_.value(QStringLiteral("会员卡类型"))->setContent(gradeId ? name : QStringLiteral("全部"));
}

// One input serves two meanings, a number of days or an amount of money, so title, hint and suffix
// are rewritten on each pick that needs it. The other types hide it.
void CustomerSeniorSearchPage::chooseSpecial(std::optional<CustomerSeniorSpecialType> t) {
  chosen_.special = t;
  choices_.value(QStringLiteral("特殊类型"))->setContent(t ? enumTitle(*t) : QStringLiteral("无要求"));
  TextEditController* f = fields_.value(QStringLiteral("special_days"));
  // An empty optional equals no enum value, so "no requirement" makes both flags false and hides
  // the input.
  const bool days = t == CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS ||
                    t == CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE;
  const bool amount = t == CustomerSeniorSpecialType::BALANCE_LESS_THAN_AMOUNT;
  if (days || amount) {
    // The field keeps its digits-only input: an amount is typed in whole yuan.
    f->setTitle(days ? QStringLiteral("天数") : QStringLiteral("金额"));
    f->setHintText(days ? QStringLiteral("请输入天数") : QStringLiteral("请输入金额"));
    f->setEndSuffix(days ? QStringLiteral("天") : QStringLiteral("元"));
    // Starting again from zero keeps a number from changing its meaning: "30" entered as days does
    // not turn into 30 yuan when the balance type is picked next.
    f->setText(QStringLiteral("0"));
  }
  showDependent(QStringLiteral("special_days"), days || amount, true);
}

void CustomerSeniorSearchPage::chooseGender(std::optional<Gender> g) {
  chosen_.gender = g;
  choices_.value(QStringLiteral("性别"))->setContent(g ? enumTitle(*g) : QStringLiteral("无要求"));
}

// Only the "will expire in days" type takes a number, and picking it resets that number to zero.
// Every other choice, including none, just hides the input.
void CustomerSeniorSearchPage::chooseVdate(std::optional<CustomerSeniorVdateType> t) {
  chosen_.vdate = t;
  choices_.value(QStringLiteral("有效期"))->setContent(t ? enumTitle(*t) : QStringLiteral("全部"));
  const bool days = t == CustomerSeniorVdateType::WILL_EXPIRE_IN_DAYS;
  if (days) {
    TextEditController* f = fields_.value(QStringLiteral("vdate_days"));
    f->setHintText(QStringLiteral("请输入天数"));
    f->setEndSuffix(QStringLiteral("天"));
    f->setText(QStringLiteral("0"));
  }
  showDependent(QStringLiteral("vdate_days"), days, true);
}

// Takes effect in two steps for a specified date: the type and its label are set at once, the date
// arrives later through chooseBirthdayDate.
void CustomerSeniorSearchPage::chooseBirthday(std::optional<CustomerSeniorBirthdayType> t) {
  chosen_.birthday = t;
  choices_.value(QStringLiteral("生日日期"))->setContent(t ? enumTitle(*t) : QStringLiteral("无要求"));
  // True for an empty optional as well, so clearing the condition also hides the date.
  if (t != CustomerSeniorBirthdayType::SPECIFIED_DATE) {
    showDependent(QStringLiteral("birthday_days"), false, false);
    return;
  }
  Utils::showDateInputDialog(this, 2, Clock::now(), [this](const QDateTime& d) { chooseBirthdayDate(d.date()); },
                             {.title = QStringLiteral("指定生日日期")});
}

void CustomerSeniorSearchPage::chooseBirthdayDate(const QDate& date) {
  // The year is dropped: 5 March of any year becomes "03-05".
  fields_.value(QStringLiteral("birthday_days"))->setText(date.toString(QStringLiteral("MM-dd")));
  // No focus is requested, since the input is disabled.
  showDependent(QStringLiteral("birthday_days"), true, false);
}

// The input is shown for every comparison and hidden only when there is none. Picking another
// comparison resets the value to zero.
void CustomerSeniorSearchPage::choosePoints(std::optional<InequalityType> t) {
  chosen_.pointsOp = t;
  choices_.value(QStringLiteral("积分"))->setContent(t ? enumTitle(*t) : QStringLiteral("无要求"));
  if (t) {
    TextEditController* f = fields_.value(QStringLiteral("points"));
    f->setHintText(QStringLiteral("请输入积分值"));
    f->setText(QStringLiteral("0"));
  }
  showDependent(QStringLiteral("points"), t.has_value(), true);
}

void CustomerSeniorSearchPage::chooseWx(std::optional<CustomerSeniorWxBindType> t) {
  chosen_.wx = t;
  choices_.value(QStringLiteral("微信绑定状态"))->setContent(t ? enumTitle(*t) : QStringLiteral("无要求"));
}

// Works on a copy of chosen_, so the picks are not altered and it can be called repeatedly. The
// typed values are added as raw text; interpreting them is left to seniorCriteria.
QString CustomerSeniorSearchPage::criteria() const {
  customer_search::SeniorConditions c = chosen_;
  // Dereferences the lookup directly, so each key used below must be one the constructor passed to
  // addField.
  auto text = [this](const char* key) { return fields_.value(QString::fromLatin1(key))->getText(); };
  c.serial = text("serial");
  c.name = text("name");
  c.tel = text("tel");
  c.identity = text("identity");
  c.address = text("address");
  c.organization = text("organization");
  c.specialValue = text("special_days");
  c.vdateDays = text("vdate_days");
  c.birthdayText = text("birthday_days");
  c.points = text("points");
  const bool exact = customer_search::searchExactMode(customer_search::pageExactMode());
  return customer_search::seniorCriteria(c, Clock::now(), exact);
}

void CustomerSeniorSearchPage::onReport() {
  const QString c = criteria();
  if (search_) {
    pushRoute(this, CustomerMainRoute{.search = true, .criteria = c});
    // Without this return the page would also go back right after opening the list.
    return;
  }
  NavigatorUtils::goBackWithParams(this, QVariant(c));
}

void CustomerSeniorSearchPage::dispose() {
  BasePage::dispose();
  // fields_ holds every controller addField created, shown or hidden, so none is left out.
  for (TextEditController* c : fields_) c->dispose();
}

}  // namespace tallora
