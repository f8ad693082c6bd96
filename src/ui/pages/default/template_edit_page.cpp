/*
 * Builds one scrolling page of sample inputs, rows and dialogs between an app bar and a save
 * button. The constructor only stores the route's data and an empty layout; initState() creates
 * the text controllers and then calls build(), which finds them by key. Choices made in the sample
 * rows land in one map under "item1" to "item10", and refreshRows() writes that map back into the
 * widgets, so handlers change the map and not the row texts. The edited service itself is not
 * touched by the samples: save() hands it back as it is.
 */
#include "ui/pages/default/template_edit_page.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/enums/enum_traits.h"
#include "core/enums/zelto.h"
#include "core/utils/clock.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// A section title that takes Tab focus and carries an accessible name, so keyboard and
// screen-reader users can stop on it like on a row.
QLabel* heading(const QString& text) {
  auto* l = new QLabel(text);
  QFont f = l->font();
  f.setPixelSize(18);
  f.setBold(true);
  l->setFont(f);
  l->setAccessibleName(text);
  l->setFocusPolicy(Qt::TabFocus);
  l->setContentsMargins(16, 12, 16, 6);
  return l;
}

const QString kChoose = QStringLiteral("请选择");
const QString kHouseRules = QStringLiteral(
    "多看框架，多理解架构，多看utils里面的工具类，格式需要统一，不要随意修改base开头的文件，不要随意修改widgets目录的自定义组"
    "件，项目路径要规范，不要把项目文件随便放。资源文件参考res里面的文件。");

}  // namespace

// A route without a service gives an empty entity, whose serviceId() reads 0. The widgets are left
// to initState().
TemplateEditPage::TemplateEditPage(TemplateEditRoute route, QWidget* parent)
    : action_(route.action), entity_(route.service.value_or(ServiceItemEntity{})) {
  setParent(parent);
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
}

BaseUpdateChangeDateState::AuthMap TemplateEditPage::getAllAuth() const {
  // The service page's rights: editing and deleting a service.
  return {{0, AllAuth::us}, {1, AllAuth::ds}};
}

// Viewing falls to the default branch and shows the service's own name; a null and an empty name
// both end as "查看".
QString TemplateEditPage::titleText() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("模板页面");
    case kEditing: return QStringLiteral("编辑模板");
    default: {
      const QString name = item.name.value_or(QString());
      return name.isEmpty() ? QStringLiteral("查看") : name;
    }
  }
}

void TemplateEditPage::initState() {
  BaseUpdateChangeState::initState();
  // The keys are plain ASCII, but the titles hold Chinese text and so must be read as UTF-8.
  const auto c = [this](const char* key, const char* title, TextEditOptions o) {
    auto* t = new TextEditController(QString::fromLatin1(key), QString::fromUtf8(title), std::move(o), this);
    return t;
  };
  initControllerMap({
      c("str", "字符类型-可点击", {.text = QStringLiteral("字符类型输入框")}),
      c("str_un_enable", "字符类型-不可点击", {.enabled = false, .text = QStringLiteral("不可点击的输入框")}),
      c("num_double", "小数类型", {.keyboardType = KeyboardType::decimal, .text = QStringLiteral("2.0")}),
      c("num_int", "整数类型", {.keyboardType = KeyboardType::number, .text = QStringLiteral("2")}),
      c("max_length", "字数限制", {.maxLength = 5, .text = QStringLiteral("最多可输入5个字")}),
      c("obscure_text", "密码类型",
        {.keyboardType = KeyboardType::visiblePassword, .obscureText = true, .text = QStringLiteral("123456")}),
      c("end_suffix", "带后缀", {.endSuffix = QStringLiteral("件"), .text = QStringLiteral("12")}),
      c("birthday_days", "特定类型天数", {.enabled = false, .keyboardType = KeyboardType::number, .maxLength = 5}),
  });
  // Comes after initControllerMap(), because build() looks the controllers up by key.
  build();
}

// Meant to run once, from initState(): a second run would add a second bar, list and button to the
// same layout.
void TemplateEditPage::build() {
  auto* column = new QWidget();
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 16);
  col->setSpacing(0);

  col->addWidget(heading(QStringLiteral("编辑框规范示例")));
  // Each key here must be one registered in initState(). The enabled flag is copied from the
  // controller, so "str_un_enable" gives a disabled row without a second setting to keep in step.
  for (const char* key : {"str", "str_un_enable", "num_double", "num_int", "max_length", "obscure_text", "end_suffix"}) {
    TextFieldItem::Options o;
    o.enabled = controller(QString::fromLatin1(key))->enabled();
    col->addWidget(new TextFieldItem(controller(QString::fromLatin1(key)), o));
  }
  message_ = new SemanticsTextField(QStringLiteral("请输入消息内容"), KeyboardType::multiline, 300, true, true,
                                    QStringLiteral("消息内容"), {.maxLines = 5});
  col->addWidget(message_);

  col->addWidget(heading(QStringLiteral("点击Item规范示例")));
  // Adds a row and files it in rows_ under its label. Labels must be unique, since a repeated one
  // would replace the earlier entry and that row would no longer be refreshed. refreshRows() uses
  // the same literals and expects to find each row, so rename a label in both places. The helper
  // captures locals by reference and may only be called inside build(); the tap handlers outlive
  // it and must not do the same.
  const auto addRow = [&](const QString& label, std::function<void()> onTap, bool enabled = true) {
    ClickItem::Options o;
    o.enabled = enabled;
    auto* r = new ClickItem(label, QString(), std::move(onTap), o);
    rows_.insert(label, r);
    col->addWidget(r);
    return r;
  };
  // Shares "item1" with the "单选弹出框" row below, so a choice made in either shows in both.
  addRow(QStringLiteral("点击选择的Item"), [this] { pickAssignType(QStringLiteral("item1")); });
  addRow(QStringLiteral("不可点击的Item"), {}, false);
  // This row has another widget type than rows_ holds, so it is kept in remark_ and row() does not
  // find it.
  remark_ = new ClickMultipleItem(QStringLiteral("点击进入编辑框"), kChoose, [this] {
    NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"),
                                    sampleValues_.value(QStringLiteral("item3")).toString(), [this](const QVariant& r) {
                                      // An invalid result keeps the old remark. A valid but empty
                                      // text is stored and then shows as the placeholder.
                                      if (r.isValid()) setSample(QStringLiteral("item3"), r.toString());
                                    });
  });
  col->addWidget(remark_);
  toggle_ = addRow(QStringLiteral("点击切换状态-不要用checkbox，方便无障碍下阅读"), [this] {
    // A key that was never set reads as false, so the row starts at "否" and the first tap stores
    // true and shows "是".
    setSample(QStringLiteral("item4"), !sampleValues_.value(QStringLiteral("item4")).toBool());
  });

  col->addWidget(heading(QStringLiteral("Dialog规范")));
  addRow(QStringLiteral("单选弹出框"), [this] { pickAssignType(QStringLiteral("item1")); });
  addRow(QStringLiteral("选择日期-年月日"), [this] { pickDate(QStringLiteral("item5"), 0); });
  addRow(QStringLiteral("选择日期-年月"), [this] { pickDate(QStringLiteral("item6"), 1); });
  addRow(QStringLiteral("选择日期-月日"), [this] { pickDate(QStringLiteral("item7"), 2); });
  addRow(QStringLiteral("时间段选择"), [this] {
    // The proposed slot runs from 03:00 today to 03:00 tomorrow: on 5 March it is 5 March 03:00 to
    // 6 March 03:00. The toast prints the dates only, and nothing is stored, so this row's text
    // stays "去选择".
    const QDateTime today(Clock::now().date(), QTime(3, 0));
    Utils::showTimeSlotInputDialog(this, today, today.addDays(1), [](const QDateTime& start, const QDateTime& end) {
      Toast::show(QStringLiteral("所选时间段为：") + start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") +
                  end.toString(QStringLiteral("yyyy-MM-dd")));
    });
  });
  addRow(QStringLiteral("输入框"), [this] {
    InputDialogOptions o;
    o.hintText = QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码");
    o.max = 11;
    Utils::showInputDialog(
        this,
        [this](const QString& text) {
          // Shown at the next rebuild, as the pattern has it.
          if (!text.isEmpty()) sampleValues_.insert(QStringLiteral("item9"), text);
        },
        QStringLiteral("会员查询"), o);
  });
  addRow(QStringLiteral("确认框"), [this] {
    // Confirming only shows a toast; no service is deleted.
    Utils::showConfirmDialog(this, QStringLiteral("温馨提示"), QStringLiteral("确定要删除此服务吗？"),
                             [] { Toast::show(QStringLiteral("删除成功")); });
  });
  addRow(QStringLiteral("确认框-无取消按钮"), [] { Toast::showTipDialog(QStringLiteral("一般用于返回提示！")); });
  addRow(QStringLiteral("加载框"), [this] {
    showProgress();
    // The timer is bound to the page, so it does not fire if the page is destroyed within the two
    // seconds.
    QTimer::singleShot(2000, this, [this] { closeProgress(); });
  });

  BaseListItemOptions lo;
  lo.title = QStringLiteral("两行文本可点击");
  lo.description = kChoose;
  lo.onTapMenu = [this] {
    NavigatorUtils::goInputTextPage(this, QStringLiteral("内容"), QStringLiteral("请填写内容…"),
                                    sampleValues_.value(QStringLiteral("item10")).toString(),
                                    [this](const QVariant& r) {
                                      if (r.isValid()) setSample(QStringLiteral("item10"), r.toString());
                                    });
  };
  auto* content = new BaseListItem(lo);
  // refreshRows() finds this widget by its object name, as no member points to it; the name must
  // stay the same in both places.
  content->setObjectName(QStringLiteral("item10"));
  col->addWidget(content);

  col->addWidget(heading(QStringLiteral("提示用语规范示例")));
  auto* rules = new FocusText(kHouseRules);
  rules->setStyle(12);
  rules->setWordWrap(true);
  rules->setContentsMargins(16, 0, 16, 0);
  col->addWidget(rules);
  col->addStretch(1);

  // The scroll area takes ownership of the column. The bar and the save button are added to the
  // outer layout instead, so they stay in place while the samples scroll.
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(column);

  save_ = new MyButton(QStringLiteral("保存"));
  save_->setMinWidth(MyButton::kFullWidth);
  save_->setMinHeight(48);
  save_->setOnPressed([this] { save(); });

  bar_ = makeAppBar(titleText());
  // The cast holds because the constructor installed a QVBoxLayout.
  auto* lay = static_cast<QVBoxLayout*>(layout());
  lay->addWidget(bar_);
  lay->addWidget(scroll, 1);
  lay->addWidget(save_);
  // Must be set before refreshRows(), which otherwise returns at once and leaves the rows without
  // their texts.
  built_ = true;
  refreshRows();
  message_->field()->setFocus();
}

// Null for a label that addRow did not file.
ClickItem* TemplateEditPage::row(const QString& label) const { return rows_.value(label); }

// A missing key and an empty stored text both give the placeholder.
QString TemplateEditPage::valueText(const QString& key, const QString& placeholder) const {
  const QString v = sampleValues_.value(key).toString();
  return v.isEmpty() ? placeholder : v;
}

// The usual way to change a sample: storing and redrawing together keep the map and the rows in
// step.
void TemplateEditPage::setSample(const QString& key, const QVariant& value) {
  sampleValues_.insert(key, value);
  refreshRows();
}

// Rewrites all the row texts, the save button's visibility and the title from the current state,
// so it can be called any number of times. Before build() has finished it does nothing, as the
// rows are not there yet.
void TemplateEditPage::refreshRows() {
  if (!built_) return;
  for (const QString& label : {QStringLiteral("点击选择的Item"), QStringLiteral("单选弹出框")})
    rows_.value(label)->setContent(valueText(QStringLiteral("item1"), kChoose));
  rows_.value(QStringLiteral("不可点击的Item"))->setContent(valueText(QStringLiteral("item2"), kChoose));
  if (remark_) remark_->setSubTitle(valueText(QStringLiteral("item3"), kChoose));
  if (toggle_)
    toggle_->setContent(sampleValues_.value(QStringLiteral("item4")).toBool() ? QStringLiteral("是") : QStringLiteral("否"));
  rows_.value(QStringLiteral("选择日期-年月日"))->setContent(valueText(QStringLiteral("item5"), kChoose));
  rows_.value(QStringLiteral("选择日期-年月"))->setContent(valueText(QStringLiteral("item6"), kChoose));
  rows_.value(QStringLiteral("选择日期-月日"))->setContent(valueText(QStringLiteral("item7"), kChoose));
  rows_.value(QStringLiteral("时间段选择"))->setContent(QStringLiteral("去选择"));
  rows_.value(QStringLiteral("输入框"))->setContent(valueText(QStringLiteral("item9"), QStringLiteral("点击输入")));
  for (const QString& label : {QStringLiteral("确认框"), QStringLiteral("确认框-无取消按钮"), QStringLiteral("加载框")})
    rows_.value(label)->setContent(QStringLiteral("去看看"));
  if (auto* content = findChild<BaseListItem*>(QStringLiteral("item10")))
    content->setDescription(valueText(QStringLiteral("item10"), QStringLiteral("请填写内容")));
  // Adding and editing show the button; only viewing hides it.
  if (save_) save_->setVisible(pageMode != kViewing);
  if (bar_) bar_->titleText()->setText(titleText());
}

// The title and the save button depend on the mode, and refreshRows() sets both.
void TemplateEditPage::onPageModeChanged() { refreshRows(); }

// Stores the type's title, not the enum value, so valueText() can show it directly. Without a
// choice the old value stays.
void TemplateEditPage::pickAssignType(const QString& key) {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [this, key](std::optional<AssignType> type) {
        if (type) setSample(key, enumTitle(*type));
      },
      false, true);
}

// The rows pass 0 for year-month-day, 1 for year-month and 2 for month-day. The stored text has no
// year and no leading zeros: 2024-03-05 becomes "3月5日" for all three.
void TemplateEditPage::pickDate(const QString& key, int action) {
  DateInputOptions o;
  o.title = QStringLiteral("设置日期");
  Utils::showDateInputDialog(
      this, action, Clock::now(),
      [this, key](const QDateTime& t) {
        // Every date row keeps its choice as month and day.
        setSample(key, QStringLiteral("%1月%2日").arg(t.date().month()).arg(t.date().day()));
      },
      o);
}

void TemplateEditPage::save() {
  // The service is copied before the wait and travels as a coroutine parameter. The lambda
  // captures nothing on purpose: parameters are kept in the coroutine's frame, while captures
  // would go with the temporary lambda at the first suspension.
  const ServiceItemEntity unchanged = item;
  whileOpen(this, [](TemplateEditPage* page, ServiceItemEntity entity) -> QCoro::Task<> {
    auto tip = pageTip(page, QStringLiteral("点击了保存按钮"));
    // The page pointer is used again only when the tip reports true; otherwise the page is neither
    // touched nor closed.
    if (co_await tip) NavigatorUtils::goBackWithParams(page, QVariant::fromValue(entity));
  }(this, unchanged));
}

}  // namespace tallora
