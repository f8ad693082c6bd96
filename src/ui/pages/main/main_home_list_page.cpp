/*
 * Picks the list page, phone row and filter row of a home tab from one number, the kind, which
 * kindOfLetter derives from the tab's key letter. The kind also stands for a record type: makePage
 * pairs the two, and row casts the record by kind alone, so both switches have to change together.
 * A tab without a known letter gets a placeholder page. The filter row only reports typing and
 * button presses through callbacks; the page that passes them does the searching.
 */
#include "ui/pages/main/main_home_list_page.h"

#include <QHBoxLayout>
#include <QRegularExpression>

#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"

namespace tallora::home_list {
namespace {

QLabel* label(const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text));
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

std::optional<int> kindOfLetter(int key) {
  switch (key) {
    case Qt::Key_Q: return 0;
    case Qt::Key_W: return 1;
    case Qt::Key_U: return 2;
    case Qt::Key_B: return 3;
    case Qt::Key_R: return 4;
    default: return std::nullopt;
  }
}


// The casts are unchecked, so record must really be of the type makePage pairs with this kind. The
// options hold only a pointer to the record, which therefore has to be alive when the row is
// built.
QWidget* row(int kind, const BaseItemEntity& record, std::function<void()> onTap) {
  BaseListItem::Options o;
  o.showImg = true;
  o.item = &record;
  o.onTapMenu = std::move(onTap);
  switch (kind) {
    case 0: {
      auto e = static_cast<const EmployeeItemEntity&>(record);
      o.icon = e.findIcon();
      // An employee without a turn count shows 0 rather than a blank.
      o.subtitle = QStringLiteral("圈数：") + QString::number(e.turnCount.value_or(0));
      o.description = QStringLiteral("状态：") + record.description.value_or(QString());
      break;
    }
    case 1: o.icon = QStringLiteral("tab/工单列表"); break;
    case 2: o.icon = QStringLiteral("tab/预约列表"); break;
    case 3: {
      const auto& c = static_cast<const CustomerEntity&>(record);
      o.icon = c.gender == Gender::FEMALE ? QStringLiteral("main/女会员") : QStringLiteral("main/男会员");
      break;
    }
    case 4:
      o.icon = QStringLiteral("tab/房间床位状态");
      o.description = static_cast<const RoomEntity&>(record).findHomeDescription();
      break;
    default: break;
  }
  return new BaseListItem(std::move(o));
}

void openPendingMenu(QWidget* context, const QString& menu) {
  if (Navigator* nav = Navigator::of(context)) nav->pushPage(new PendingRoutePage(menu));
}

FilterRow filterRow(int kind, QWidget* page, std::function<void(const QString&)> onText,
                    std::function<void()> onFinished, std::function<void()> onAll, std::function<void()> onRoom) {
  // Reservations, birthdays and unknown kinds get a FilterRow of null pointers, so the callers
  // test its members before using them.
  if (kind != 0 && kind != 1 && kind != 4) return {};
  FilterRow r;
  r.widget = new QWidget();
  r.widget->setAutoFillBackground(true);
  QPalette pal = r.widget->palette();
  pal.setColor(QPalette::Window, ThemeExtension::backgroundColor());
  r.widget->setPalette(pal);
  auto* lay = new QHBoxLayout(r.widget);
  lay->setContentsMargins(8, 4, 8, 4);
  const char* title = kind == 0 ? "工号：" : kind == 1 ? "手牌：" : "房间床位：";
  lay->addWidget(label(title), kind == 0 ? 2 : 1);
  // The controller belongs to the page, not to the row widget, so it lives as long as the page.
  r.text = new TextEditingController(QString(), page);
  auto* field = new TextField(r.text);
  field->setLabel(QStringLiteral("搜索"));
  field->setHint(QStringLiteral("请输入"));
  field->setFixedHeight(40);
  // The spoken name is the caption without its final colon: "工号：" becomes "工号".
  Spoken::setLabel(field->editor(), QString::fromUtf8(title).chopped(1));
  r.field = field->editor();
  lay->addWidget(field, kind == 0 ? 8 : 2);
  // The shared string keeps the last reported text between signals. It starts empty, so a first
  // signal with an empty field reports nothing, while clearing typed text does report the empty
  // string.
  QObject::connect(r.text, &TextEditingController::changed, field, [r, onText, last = std::make_shared<QString>()] {
    if (r.text->text() == *last) return;  // a move of the caret only
    *last = r.text->text();
    onText(*last);
  });
  if (kind == 1) {
    auto add = [&](const char* text, std::function<void()> fn) {
      auto* b = new MyButton(QString::fromUtf8(text));
      b->setOnPressed(std::move(fn));
      lay->addWidget(b, 2);
    };
    add("显示已完成的工单", std::move(onFinished));
    add("显示所有工单", std::move(onAll));
    add("当前房间", std::move(onRoom));
  }
  return r;
}

QWidget* makePage(const HomeItem& tab) {
  const auto kind = tab.shortcutKey ? kindOfLetter(*tab.shortcutKey) : std::nullopt;
  switch (kind.value_or(-1)) {
    case 0: return new MainHomeListPage<EmployeeItemEntity>(tab, 0);
    case 1: return new MainHomeListPage<WorkOrderEntity>(tab, 1);
    case 2: return new MainHomeListPage<ReservationEntity>(tab, 2);
    case 3: return new MainHomeListPage<CustomerEntity>(tab, 3);
    case 4: return new MainHomeListPage<RoomEntity>(tab, 4);
    default: {
      QString name = tab.title.value_or(QString());
      // Strips a trailing key hint of one character in brackets, so "列表[X]" becomes "列表"; a title
      // without one stays as it is.
      name.remove(QRegularExpression(QStringLiteral("\\[.\\]$")));
      return new PendingRoutePage(name, false);
    }
  }
}

}  // namespace tallora::home_list
