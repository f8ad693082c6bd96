// The bound rows of an edit page: each kind writes its field from its picker's answer and
// draws the page again; a cancel writes nothing; a refused answer says why and keeps the value.

#include "ui/pages/base/bound_rows.h"

#include "support/ui/page_kit.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/requesting_page.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/time_input_dialog.h"

namespace tallora::test {
namespace {

struct Sheet {
  Money wage = Money::fromFen(500);
  qint64 hours = 4;
  int shift = 1;
  QDateTime day = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
  QString remark = QStringLiteral("旧备注");
  bool paid = false;
  QString name = QStringLiteral("张三");

  bool operator==(const Sheet&) const = default;
};

class SheetPage : public RequestingPage {
 public:
  Sheet sheet;
  int draws = 0;

 protected:
  void initState() override {
    RequestingPage::initState();
    rows_ = KeyedRows::inScaffold(this, nullptr);
    draw();
  }
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }

 private:
  void draw() {
    BoundRows bound(this, *rows_, [this] { draw(); });
    bound.money(QStringLiteral("wage"), QStringLiteral("工资"), bind(sheet, &Sheet::wage));
    bound.count(QStringLiteral("hours"), QStringLiteral("工时"), bind(sheet, &Sheet::hours),
                {.refuse = [](qint64 h) -> std::optional<QString> {
                  if (h > 24) return QStringLiteral("工时不能超过24");
                  return std::nullopt;
                }});
    bound.choice<int>(QStringLiteral("shift"), QStringLiteral("班次"), bind(sheet, &Sheet::shift),
                      QStringLiteral("选择班次"), {{1, QStringLiteral("早班")}, {2, QStringLiteral("晚班")}});
    bound.date(QStringLiteral("day"), QStringLiteral("日期"), bind(sheet, &Sheet::day), 0);
    bound.remark(QStringLiteral("remark"), QStringLiteral("备注"), bind(sheet, &Sheet::remark));
    bound.check(QStringLiteral("paid"), QStringLiteral("是否已付"), bind(sheet, &Sheet::paid));
    bound.text(QStringLiteral("name"), QStringLiteral("姓名"), bind(sheet, &Sheet::name));
    rows_->place();
    ++draws;
  }
  std::unique_ptr<KeyedRows> rows_;
};

class BoundRowsTest : public PageTest {
 protected:
  template <class W>
  W* rowOf(SheetPage* p, const char* key) {
    return p->findChild<W*>(QString::fromLatin1(key) + QStringLiteral("@on"));
  }
  // Types `text` into the input dialog on top, or cancels it when `text` is null.
  bool answerInput(const char* text) {
    InputDialog* in = inputDialog();
    if (!in) return false;
    if (!text) {
      in->frame()->cancel();
    } else {
      in->controller()->setText(QString::fromUtf8(text));
      in->confirm();
    }
    return true;
  }
  // The remark page's answer, or its close without one.
  bool answerRemark(const char* text) {
    if (!waitFor([this] { return w->dialogCount() == 1; })) return false;
    QWidget* box = w->nav->top();
    if (text) NavigatorUtils::goBackWithParams(box, QString::fromUtf8(text));
    else NavigatorUtils::goBack(box);
    return true;
  }
  bool answerDate(int day) {
    TimeInputDialog* d = nullptr;
    if (!waitFor([&] { return (d = topContent<TimeInputDialog>(*w)) != nullptr; })) return false;
    if (day < 0) {
      d->frame()->cancel();
    } else {
      d->partFields().value(2)->controller()->setText(QString::number(day));
      d->confirm();
    }
    return true;
  }
};

TEST_F(BoundRowsTest, EachKindWritesItsFieldACancelNothingAndARefusalKeepsTheValue) {
  struct Case {
    const char* name;
    const char* row;
    std::function<bool()> answer;
    std::function<void(Sheet&)> written;  // what the answer changes; none for none
    const char* message;                  // the toast; empty for none
  };
  const auto typed = [this](const char* text) { return [this, text] { return answerInput(text); }; };
  const QList<Case> cases = {
      {"money", "wage", typed("12.5"), [](Sheet& s) { s.wage = Money::fromFen(1250); }, ""},
      {"money refused by the dialog", "wage", typed("-3"), {}, "请输入正确的金额"},
      {"money cancelled", "wage", typed(nullptr), {}, ""},
      {"count", "hours", typed("8"), [](Sheet& s) { s.hours = 8; }, ""},
      {"count refused by the page", "hours", typed("30"), {}, "工时不能超过24"},
      {"choice", "shift", [this] {
         chooseFromMenu(QStringLiteral("晚班"));
         return true;
       },
       [](Sheet& s) { s.shift = 2; }, ""},
      {"date", "day", [this] { return answerDate(15); },
       [](Sheet& s) { s.day = QDateTime(QDate(2026, 5, 15), QTime(0, 0)); }, ""},
      {"date cancelled", "day", [this] { return answerDate(-1); }, {}, ""},
      {"remark", "remark", [this] { return answerRemark("新备注"); },
       [](Sheet& s) { s.remark = QStringLiteral("新备注"); }, ""},
      {"remark cancelled", "remark", [this] { return answerRemark(nullptr); }, {}, ""},
      {"text", "name", typed("李四"), [](Sheet& s) { s.name = QStringLiteral("李四"); }, ""},
      {"text cancelled", "name", typed(nullptr), {}, ""},
  };
  for (const Case& c : cases) {
    auto* p = push(new SheetPage());
    const Sheet before = p->sheet;
    const int draws = p->draws;
    if (auto* tap = rowOf<ClickItem>(p, c.row)) tap->tap();
    else if (auto* multi = rowOf<ClickMultipleItem>(p, c.row)) multi->tap();
    else ADD_FAILURE() << "no row " << c.row;
    ASSERT_TRUE(c.answer()) << c.name;
    drainEvents();
    Sheet expected = before;
    if (c.written) c.written(expected);
    EXPECT_EQ(p->sheet, expected) << c.name;
    // A toast shows at once: without one due, none is waited for.
    EXPECT_EQ(*c.message ? toast() : takeToast(*w), QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(p->draws > draws, bool(c.written)) << c.name;
    if (c.written && QString::fromLatin1(c.row) == QLatin1String("wage")) {
      EXPECT_EQ(rowOf<ClickItem>(p, "wage")->content(), "12.5") << "the row shows the written value";
    }
    NavigatorUtils::goBack(p);
    drainEvents();
  }
}

TEST_F(BoundRowsTest, ACheckWritesAtEachToggle) {
  auto* p = push(new SheetPage());
  CheckBoxButton* box = rowOf<CheckBoxButton>(p, "paid");
  ASSERT_NE(box, nullptr);
  box->toggle();
  drainEvents();
  EXPECT_TRUE(p->sheet.paid);
  box->toggle();
  drainEvents();
  EXPECT_FALSE(p->sheet.paid);
}

}  // namespace
}  // namespace tallora::test
