/*
 * Edits one service line of a bill, or adds several at once, and closes with the result as its
 * answer. The form holds the whole state and the rules; the page mirrors it in widgets, writes
 * choices back through callbacks and calls refresh() when a choice affects other rows. Counts are
 * typed as decimals but compared in tenths, the unit of the remaining once-card counts, so 1.5
 * times is 15. In guided mode the dialogs follow one another: service, count, employee, assign
 * type, the referrer if that option is on, then the save. Saving yields a message, one line or a
 * list, and a message keeps the page open.
 */
#include "ui/pages/checkout/consume_add_service_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "core/enums/enum_traits.h"
#include "core/enums/others.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/string_ex.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Named differently from the goods page's presenter, since a unity build can put both anonymous
// namespaces into one translation unit, where equal names would collide.
class NoServicePresenter : public BasePresenter {};


// Turns the stored unit back into times: 15 tenths are formatted as 1.5.
QString timesText(qint64 tenths) { return doubleEx::toStrWithSuffix(double(tenths) / 10.0); }

// A decimal count as typed; 0 for an empty or unreadable text.
double countOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0.0;
}

}  // namespace

// `person` is an index into this list, while the line stores the text itself. Index 0 doubles as
// the default, so the first entry must stay the one meant for an unset person.
const QStringList& ServiceLineForm::relations() {
  static const QStringList r{QStringLiteral("本人"), QStringLiteral("配偶"), QStringLiteral("父母"),
                             QStringLiteral("岳父母"), QStringLiteral("兄弟姐妹"), QStringLiteral("子女"),
                             QStringLiteral("朋友"), QStringLiteral("同事")};
  return r;
}

// Order matters here: the line is copied and its gaps are filled first, then the row texts are
// derived from the resulting ids. The employee list has to be loaded before an employee is preset
// from it.
void ServiceLineForm::open(const ServiceLineArgs& a, const AddServiceBindData& d) {
  args = a;
  data = d;
  line = ConsumeDetailEntity::fromJson(d.item.toJson());
  const qint64 id = line.id.value_or(0);
  // A new line starts with the once-card deduction on. A stored line keeps it on only if it
  // already used a card, seen from a deducted count of at least one tenth or from its card
  // details; `notUseOnceCard` overrides both.
  if (args.action == 0 || id == 0)
    useOnceCard = true;
  else
    useOnceCard = line.onceCardCount.value_or(0) >= 1 || !line.findOnceCardInfo().isEmpty();
  if (line.notUseOnceCard) useOnceCard = false;
  employees = GlobalInfo::findQueueEmployeeWithServiceId(false, 0);
  if (args.action == 0) {
    QList<ServiceItemEntity> services = GlobalInfo::findStoreServiceBySort();
    // On a once-card bill the preset must be a service with something left, so used-up and
    // unlisted services are dropped before the first one is taken. If none remains, the service id
    // becomes 0 and save() refuses the line.
    if (!services.isEmpty() && !data.onceCardCounts.isEmpty() && args.onceCard) {
      services.erase(std::remove_if(services.begin(), services.end(),
                                    [this](const ServiceItemEntity& s) {
                                      return data.onceCardCounts.value(s.id.value_or(0), 0) <= 0;
                                    }),
                     services.end());
    }
    line.serviceId = services.isEmpty() ? 0 : services.first().id.value_or(0);
    line.serviceCount = 1;
    const auto kinds = assignTypeFindNowAll();
    // Without an assign type on offer the field stays empty, the row asks for a choice and save()
    // insists on one.
    line.assignType = kinds.isEmpty() ? std::nullopt : std::optional<AssignType>(kinds.first());
  }
  // Presets the first employee who is not on the bill yet. With employees 4, 7 and 9 and 4 and 7
  // already chosen, this gives 9; when all three are chosen, the second step falls back to 4.
  if (line.employeeId == 0) {
    for (const auto& e : employees)
      if (!data.selectedEmployeeIds.contains(e.id.value_or(0))) {
        line.employeeId = e.id.value_or(0);
        break;
      }
    if (line.employeeId == 0 && !employees.isEmpty()) line.employeeId = employees.first().id.value_or(0);
  }
  countText = doubleEx::toStr(line.serviceCount);
  // Amounts belong to stored lines. A new line has none to show or rescale, and save() leaves its
  // amounts alone.
  hasAmounts = id > 0;
  if (hasAmounts) {
    realText = doubleEx::toStrWithSuffix(line.realPay);
    shouldText = doubleEx::toStrWithSuffix(line.shouldPay.value_or(Money()));
  }
  serviceId = line.serviceId;
  serviceText = serviceLabel(serviceId, serviceId == 0 ? QStringLiteral("无") : GlobalInfo::findServiceNameById(serviceId));
  employeeId = line.employeeId;
  employeeText = QStringLiteral("未指定");
  for (const auto& e : employees)
    if (e.id.value_or(0) == employeeId && !e.getItem().isEmpty()) employeeText = e.getItem();
  assignType = line.assignType;
  assignText = assignType ? enumTitle(*assignType) : QStringLiteral("点击选择");
  referrerOn = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_PROMOTE_SERVICE).toBool();
  staffFirst = StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_ASSIGN_STAFF_FIRST).toBool();
  personOn = StoreOptionUtils::getOptionByKey(ZELKIOption::MENU_FUNCTION_CONSUME_PERSON_SELECT).toBool();
  if (line.saleId.value_or(0) >= 1) {
    saleId = line.saleId;
    saleText = GlobalInfo::findEmployeeNameById(line.saleId);
  } else {
    saleText = QStringLiteral("不选择");
  }
  // Choosing several services is possible only while adding; a change always concerns the one line
  // that was opened.
  multi = args.action == 0 && SpUtil::get(Prefs::addItemMethod) == 1;
  // A text that is not in the list gives index -1, which is raised to 0, the first relation.
  person = std::max(0, int(relations().indexOf(line.person.value_or(QStringLiteral("本人")))));
  // Guided mode is kept off for existing lines, so opening one does not start the chain of
  // dialogs.
  guided = args.action == 0 ? SpUtil::get(Prefs::addItemGuided) : 0;
}

// Builds display text only. A service with 25 tenths left gets 2.5 as its remainder, and one
// listed with 0 still shows it, because the test is for presence and not for a positive count.
QString ServiceLineForm::serviceLabel(qint64 id, const QString& name) const {
  QString text = name;
  if (!data.onceCardCounts.isEmpty() && data.onceCardCounts.contains(id))
    text += QStringLiteral("（剩余：") + timesText(data.onceCardCounts.value(id)) + QStringLiteral("次）");
  if (data.timeCardServiceIds && data.timeCardServiceIds->contains(id)) text += QStringLiteral("（赠）");
  return text;
}

// Applies the same once-card filter as open(), so the dialog offers no service that save() would
// refuse for lack of remaining counts. Services without a name are left out.
QList<ObjectItemEntity> ServiceLineForm::serviceChoices() const {
  QList<ObjectItemEntity> out;
  const bool onlyOnce = !data.onceCardCounts.isEmpty() && args.onceCard;
  for (const auto& s : GlobalInfo::store_services) {
    const QString name = s.name.value_or(QString());
    if (name.isEmpty()) continue;
    const qint64 id = s.id.value_or(0);
    if (onlyOnce && data.onceCardCounts.value(id, 0) <= 0) continue;
    ObjectItemEntity row(id, serviceLabel(id, name));
    row.entity = id;
    out.append(row);
  }
  return out;
}

// `text` may carry the suffixes of serviceLabel(); that is harmless to the saved line, because
// save() looks the plain name up by id.
void ServiceLineForm::chooseService(qint64 id, const QString& text) {
  serviceId = id;
  serviceText = text;
}

// Rescales both amounts with the count, by new tenths over stored tenths. A stored count of 2 with
// 100 due gives 100 × 30 / 20 = 150 for 3, and going on to 1 gives 100 × 10 / 20 = 50. The real
// pay is recomputed as well, replacing an amount typed before. `countText` is set first, so an
// unreadable count still reaches save() and is refused there, while the amounts stay as they were.
void ServiceLineForm::setCount(const QString& text) {
  countText = text;
  if (!hasAmounts) return;
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  const qint64 stored = toTenths(line.serviceCount);
  // The stored count and amounts are the base, so that repeated changes do not compound.
  if (!ok || v <= 0 || stored <= 0) return;
  const qint64 now = toTenths(v);
  shouldText = doubleEx::toFixed2(line.shouldPay.value_or(Money()).scaled(now, stored));
  realText = doubleEx::toFixed2(line.realPay.scaled(now, stored));
}

// Decides only whether the box is visible; `useOnceCard` keeps its value when the box is hidden.
// That does no harm for a service without a remaining count, since onceCardFor() then yields 0. A
// stored line with card details shows the box even when no counts were passed in.
bool ServiceLineForm::showUseOnceCard() const {
  if (line.notUseOnceCard || args.onceCard) return false;
  if (line.id.value_or(0) > 0 && !line.findOnceCardInfo().isEmpty()) return true;
  if (data.onceCardCounts.isEmpty()) return false;
  // With several services one match is enough, because the deduction is worked out per service on
  // saving.
  if (multi)
    return std::any_of(chosenServices.begin(), chosenServices.end(),
                       [this](const ObjectItemEntity& s) { return data.onceCardCounts.contains(s.id.value_or(0)); });
  return data.onceCardCounts.contains(serviceId);
}

// The card covers as much as it has: with 15 tenths left and 20 wanted it gives 15, with 30 left
// it gives 20, and a service that is not listed gives 0.
qint64 ServiceLineForm::onceCardFor(qint64 service, qint64 countTenths) const {
  return std::min(data.onceCardCounts.value(service, 0), countTenths);
}

// The count, assign type and employee are checked before the two modes part, as both need them.
// The first failed check returns its message and no line is built.
ServiceLineForm::Result ServiceLineForm::save() const {
  const double count = countOf(countText);
  if (count <= 0) return QStringLiteral("请选择服务次数");
  if (!assignType) return QStringLiteral("请选择排钟方式");
  if (employeeId == 0) return QStringLiteral("请选择服务人员");
  const qint64 tenths = toTenths(count);
  // With the person option off the line gets an empty text, whatever the index says.
  const QString personText = personOn ? relations().value(person) : QString();
  if (multi) {
    QList<ConsumeDetailEntity> out;
    // Walks the store's services instead of the chosen rows, so the lines come in store order,
    // with plain names in place of the dialog's labels. They share count, employee and assign
    // type, but each gets its own deduction.
    for (const auto& s : GlobalInfo::store_services) {
      const qint64 id = s.id.value_or(0);
      const bool chosen = std::any_of(chosenServices.begin(), chosenServices.end(),
                                      [id](const ObjectItemEntity& c) { return c.id.value_or(0) == id; });
      if (!chosen) continue;
      ConsumeDetailEntity l;
      l.serviceId = id;
      l.sname = s.name.value_or(QString());
      l.person = personText;
      l.serviceCount = count;
      l.employeeId = employeeId;
      l.ename = employeeText;
      l.assignType = assignType;
      if (saleId.value_or(0) > 0) l.saleId = saleId;
      l.onceCardCount = useOnceCard ? onceCardFor(id, tenths) : 0;
      if (!useOnceCard) l.onceCardInfos.reset();
      out.append(l);
    }
    // Reached when nothing was ticked, or when no ticked service is in the store's list.
    if (out.isEmpty()) return QStringLiteral("请选择服务");
    return out;
  }
  if (serviceId == 0) return QStringLiteral("请选择服务项目");
  // A once-card bill must be covered completely by the card: 20 tenths wanted with 15 left is
  // refused here, whereas on an ordinary bill onceCardFor() would simply deduct the 15.
  if (!data.onceCardCounts.isEmpty() && args.onceCard) {
    const qint64 remaining = data.onceCardCounts.value(serviceId, 0);
    if (remaining <= 0) return QStringLiteral("该服务没有剩余次数了！");
    if (tenths > remaining) return QStringLiteral("该服务剩余次数不足！");
  }
  // Copying the opened line keeps its id and the other fields this page has no row for.
  ConsumeDetailEntity l = line;
  l.serviceId = serviceId;
  l.sname = GlobalInfo::findServiceNameById(serviceId);
  l.serviceCount = count;
  l.employeeId = employeeId;
  l.person = personText;
  l.ename = employeeText;
  if (saleId.value_or(0) > 0) l.saleId = saleId;
  if (hasAmounts) {
    l.realPay = Money::fromText(realText).value_or(Money());
    l.shouldPay = Money::fromText(shouldText).value_or(Money());
  }
  l.assignType = assignType;
  l.onceCardCount = useOnceCard ? onceCardFor(serviceId, tenths) : 0;
  // Without the deduction the card details must go too, otherwise open() would find them in the
  // line and switch the deduction on again.
  if (!useOnceCard) l.onceCardInfos.reset();
  return l;
}

// ---------------------------------------------------------------------------------- the page

ConsumeAddServicePage::ConsumeAddServicePage(ConsumeAddServiceRoute route, QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("ConsumeAddServicePage"));
  const ServiceLineArgs args{
      .action = route.action, .deletable = route.deletable, .editType = route.editType, .onceCard = route.onceCard};
  // Must come before the widgets are made: their texts, their order and their visibility are read
  // from the form.
  form_.open(args, route.data);
  // Two groups of rows are locked separately. `editType` 1 closes service and count but leaves
  // employee, assign type, referrer and person open; `action` 2 closes both groups, while the real
  // pay field stays editable.
  const bool rowsOpen = args.editType == 0 && args.action != 2;
  const bool peopleOpen = (args.editType == 0 || args.editType == 1) && args.action != 2;

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(8);
  // Created once and then placed either before the service or after the count, depending on
  // `staffFirst`.
  employeeRow_ = new ClickItem(QStringLiteral("服务人员"), form_.employeeText, [this] { selectEmployee(); },
                               {.enabled = peopleOpen});
  if (form_.staffFirst) col->addWidget(employeeRow_);
  serviceRow_ = new ClickItem(QStringLiteral("服务项目"), form_.multi ? QStringLiteral("请选择") : form_.serviceText,
                              [this] { selectService(); }, {.enabled = rowsOpen});
  col->addWidget(serviceRow_);
  count_ = new TextEditController(QStringLiteral("count"), QStringLiteral("服务次数"),
                                  {.enabled = rowsOpen, .endSuffix = QStringLiteral("次"),
                                   .keyboardType = KeyboardType::decimal, .maxLength = 5, .text = form_.countText},
                                  this);
  countField_ = new TextFieldItem(count_, {.focusSelectAll = true,
                                           .onChanged = [this](const QString& t) {
                                             form_.setCount(t);
                                             refresh();
                                           },
                                           .onMoreTap = [this] { selectCount(); },
                                           .onMoreTapLabel = QStringLiteral("次数下拉列表"),
                                           .stepMaxNumber = 10,
                                           .stepMinNumber = 0.5,
                                           .stepNumber = 0.5});
  col->addWidget(countField_);
  if (!form_.staffFirst) col->addWidget(employeeRow_);
  assignRow_ = new ClickItem(QStringLiteral("排钟方式"), form_.assignText, [this] { selectAssignType(); },
                             {.enabled = peopleOpen});
  col->addWidget(assignRow_);
  saleRow_ = new ClickItem(QStringLiteral("推荐员工"), form_.saleText, [this] { selectReferrer(); },
                           {.enabled = peopleOpen});
  // Hidden instead of left out, so the row exists for the callbacks that set its content.
  saleRow_->setVisible(form_.referrerOn);
  col->addWidget(saleRow_);
  personRow_ = new ClickItem(QStringLiteral("消费人"), ServiceLineForm::relations().value(form_.person),
                             [this] { selectPerson(); }, {.enabled = peopleOpen});
  personRow_->setVisible(form_.personOn);
  col->addWidget(personRow_);
  // The box writes straight to the form; no other row depends on it, so no refresh follows.
  useOnce_ = new CheckBoxButton(QStringLiteral("优先使用剩余次数抵扣"), form_.useOnceCard,
                                [this](bool v) { form_.useOnceCard = v; });
  col->addWidget(useOnce_);
  should_ = new TextEditController(QStringLiteral("shouldPay"), QStringLiteral("应收"),
                                   {.enabled = false, .keyboardType = KeyboardType::decimal, .text = form_.shouldText},
                                   this);
  real_ = new TextEditController(QStringLiteral("realPay"), QStringLiteral("实收"),
                                 {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = form_.realText}, this);
  shouldField_ = new TextFieldItem(should_, {.enabled = false});
  realField_ = new TextFieldItem(real_, {.onChanged = [this](const QString& t) { form_.realText = t; }});
  col->addWidget(shouldField_);
  col->addWidget(realField_);
  auto* saveButton = new MyButton(StringEx::withCtrlS(QStringLiteral("保存")));
  saveButton->setOnPressed([this] { save(); });
  col->addWidget(saveButton);
  col->addStretch(1);

  MyAppBar::Options bar;
  bar.title = args.action == 0 ? QStringLiteral("添加服务") : QStringLiteral("编辑服务");
  // A new line has nothing to delete; for an existing one the opener decides through `deletable`.
  // The button only returns the delete mark, and the opener removes the line.
  if (args.action != 0 && args.deletable) {
    bar.actionName = QStringLiteral("删除");
    bar.onPressed = [this] { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE)); };
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  // Runs last because it uses the service row, the box and both amount fields, which must all
  // exist by then.
  refresh();
}

BasePresenter* ConsumeAddServicePage::createPresenter() { return new NoServicePresenter(); }

// Starts the guided chain at the first frame instead of in the constructor. The flag is cleared
// before the dialog opens, so later frames cannot open it again.
void ConsumeAddServicePage::updateElementFrame() {
  BasePage::updateElementFrame();
  if (!firstFrame_) return;
  firstFrame_ = false;
  if (form_.guided == 1) selectService();
}

// Brings the widgets that depend on other choices in line with the form. The rows for employee,
// assign type, referrer and person are not touched here; their own callbacks update them.
void ConsumeAddServicePage::refresh() {
  serviceRow_->setContent(form_.multi ? [this] {
    QStringList names;
    for (const auto& s : form_.chosenServices) names << GlobalInfo::findServiceNameById(s.id);
    return names.isEmpty() ? QStringLiteral("请选择") : names.join(QStringLiteral("，"));
  }()
                                      : form_.serviceText);
  useOnce_->setVisible(form_.showUseOnceCard());
  const bool amounts = form_.amountsShown();
  shouldField_->setVisible(amounts);
  realField_->setVisible(amounts);
  // Writes a field only when its text differs, so a field that already matches the form is not
  // reset while the user types in it.
  if (should_->getText() != form_.shouldText) shouldField_->updateText(form_.shouldText);
  if (real_->getText() != form_.realText) realField_->updateText(form_.realText);
}

void ConsumeAddServicePage::selectService() {
  const QList<ObjectItemEntity> choices = form_.serviceChoices();
  if (form_.multi) {
    QList<ObjectItemEntity> rows = choices;
    for (auto& r : rows) {
      const bool on = std::any_of(form_.chosenServices.begin(), form_.chosenServices.end(),
                                  [&r](const ObjectItemEntity& c) { return c.id == r.id; });
      // For the checkbox dialog the row's `entity` carries the tick instead of the service id,
      // which restores the earlier selection when the dialog is reopened.
      r.entity = on;
    }
    DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
        this, QStringLiteral("选择服务"), rows, [this](const QList<ObjectItemEntity>& checked) {
          // The answer replaces the whole selection, so services unticked in the dialog drop out.
          form_.chosenServices = checked;
          refresh();
          if (form_.guided == 1) selectCount();
        });
    return;
  }
  ListSelectWithItemOptions o;
  o.search = true;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("服务项目"), choices,
      [this](const ObjectItemEntity& row) {
        form_.chooseService(row.id.value_or(0), row.item.value_or(QString()));
        refresh();
        if (form_.guided == 1) selectCount();
      },
      std::move(o));
}

void ConsumeAddServicePage::selectCount() {
  // With `action` 2 only the real pay may change, so the field's drop-down must not alter the
  // count either.
  if (form_.args.action == 2) return;
  DialogSelectUtils::showServiceCountSelectDialog(
      this,
      [this](std::optional<double> n) {
        // Closing without a count changes nothing and also ends the guided chain.
        if (!n) return;
        countField_->updateText(doubleEx::toStr(*n));
        // The form is updated explicitly, so that the amounts are rescaled before refresh() copies
        // them into their fields.
        form_.setCount(doubleEx::toStr(*n));
        refresh();
        if (form_.guided == 1) selectEmployee();
      },
      10);
}

void ConsumeAddServicePage::selectEmployee() {
  QList<ObjectItemEntity> rows;
  for (const auto& e : form_.employees) {
    QString text = e.getReferItem();
    // Adds the employee's turn count from the queue: 3 appends "，3轮", while 0 or a missing count
    // adds nothing.
    for (const auto& q : GlobalInfo::queueEmployees)
      if (q.id == e.id && q.turnCount.value_or(0) != 0) {
        text += QStringLiteral("，") + QString::number(*q.turnCount) + QStringLiteral("轮");
        break;
      }
    ObjectItemEntity row(e.id, text);
    row.entity = e.id.value_or(0);
    rows << row;
  }
  ListSelectWithItemOptions o;
  o.search = true;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("员工选择"), rows,
      [this](const ObjectItemEntity& row) {
        form_.employeeId = row.id.value_or(0);
        form_.employeeText = row.item.value_or(QString());
        employeeRow_->setContent(form_.employeeText);
        if (form_.guided == 1) selectAssignType();
      },
      std::move(o));
}

void ConsumeAddServicePage::selectAssignType() {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [this](std::optional<AssignType> t) {
        // As with the count, no choice keeps the old value and stops the chain.
        if (!t) return;
        form_.assignType = t;
        form_.assignText = enumTitle(*t);
        assignRow_->setContent(form_.assignText);
        if (form_.guided != 1) return;
        // The referrer is the last guided step and is skipped when its row is hidden; the chain
        // then saves at once.
        if (form_.referrerOn)
          selectReferrer();
        else
          save();
      },
      false, true);
}

void ConsumeAddServicePage::selectReferrer() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(
      true, QStringLiteral("选择推荐人"), this, [this](std::optional<EmployeeItemEntity> e) {
        // No choice is valid here and clears the referrer, which is why the guided chain goes on
        // to save in that case too.
        form_.saleId = e ? e->id : std::nullopt;
        form_.saleText = e ? e->getReferItem() : QStringLiteral("不选择");
        saleRow_->setContent(form_.saleText);
        if (form_.guided == 1) save();
      });
}

void ConsumeAddServicePage::selectPerson() {
  QList<ObjectItemEntity> rows;
  // The row id is the position in relations(), and the callback stores it as the index that save()
  // later turns back into text.
  for (int i = 0; i < ServiceLineForm::relations().size(); ++i) {
    ObjectItemEntity row(i, ServiceLineForm::relations().at(i));
    row.entity = qint64(i);
    rows << row;
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("消费人"), rows,
                                                  [this](const ObjectItemEntity& row) {
                                                    form_.person = int(row.id.value_or(0));
                                                    personRow_->setContent(row.item.value_or(QString()));
                                                  });
}

// Takes the texts from the fields once more before checking. The count is assigned directly and
// not through setCount(), which would rescale the amounts and overwrite a real pay typed by hand.
void ConsumeAddServicePage::save() {
  form_.countText = count_->getText();
  if (real_) form_.realText = real_->getText();
  const auto result = form_.save();
  if (const QString* message = std::get_if<QString>(&result)) {
    Toast::show(*message);
    return;
  }
  // The answer is unwrapped to its own type, because the opener tells a single line from a list,
  // and both from a delete mark, by the type inside the QVariant.
  if (const auto* one = std::get_if<ConsumeDetailEntity>(&result))
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(*one));
  else
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(std::get<QList<ConsumeDetailEntity>>(result)));
}

}  // namespace tallora
