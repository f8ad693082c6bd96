/*
 * Checks the text fields from the bare caret speech up to the complete account row. Speech tests
 * set blind mode, build a field with its wrapper, then start recording and send keys, so that the
 * recorded list holds what those keys caused. The form field tests put rows on a FormPage and
 * check length limits, character filters, the clear icon and password display. The code button
 * test runs on fake time, which moves the countdown without waiting.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "core/utils/clock.h"
#include "core/utils/tts_string_utils.h"
#include "forms_support.h"
#include "support/fake_time.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/text_field.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A plain field together with the SpecialTextField wrapped around it, which is the part that
// speaks. It is shown on its own, without a TestWindow.
struct Wrapped {
  explicit Wrapped(const QString& text, TextField::Config c = {}, SpecialTextField::Options o = {})
      : controller(text) {
    field = new TextField(&controller, c);
    special = std::make_unique<SpecialTextField>(field, std::move(o));
    special->show();
  }
  QWidget* editor() const { return field->editor(); }
  // Members are destroyed in reverse order, so the wrapper goes before the controller whose
  // address the field was given. Keep the controller declared above the wrapper.
  TextEditingController controller;
  TextField* field;
  std::unique_ptr<SpecialTextField> special;
};

}  // namespace

TEST(CaretSpeech, BlindModeSpeaksWhatTheCaretPasses) {
  ScopedBlindMode blind(true);
  struct Case {
    // Caret position in "abc" before the key is pressed; 0 is in front of "a" and 3 is behind "c".
    int caret;
    Qt::Key key;
    QString spoken;
  };
  // Right speaks the character it passes: from 2 that is "c". Left speaks the one in front of the
  // new position: from 2 the caret lands at 1, so "a" is heard, and from 1 it lands at 0, where
  // the start of the line is announced. Backspace and Delete speak the character they remove.
  const Case cases[] = {
      {3, Qt::Key_Right, "已到行尾"}, {1, Qt::Key_Left, "已到行首"}, {2, Qt::Key_Backspace, "b"},
      {2, Qt::Key_Right, "c"},        {2, Qt::Key_Left, "a"},        {2, Qt::Key_Delete, "c"},
      {3, Qt::Key_Delete, "已到行尾"}, {0, Qt::Key_Backspace, "已到行首"}, {0, Qt::Key_Left, "已到行首"},
  };
  for (const Case& c : cases) {
    // A fresh field for each case, because Backspace and Delete change the text.
    Wrapped w("abc");
    SpokenTexts spoken;
    placeCaret(w.field, c.caret);
    QTest::keyClick(w.editor(), c.key);
    // Comparing the whole list also proves that one key press speaks exactly once.
    EXPECT_EQ(spoken.texts, QStringList{c.spoken}) << c.caret << " " << c.key;
  }
}

TEST(CaretSpeech, ASymbolAtTheCaretIsReadByItsName) {
  ScopedBlindMode blind(true);
  // Fills the static symbol table; it is emptied at the end of the test so that later tests read
  // symbols unchanged.
  TtsStringUtils::load(QStringLiteral("，=逗号"));
  Wrapped w("a，b");
  SpokenTexts spoken;
  placeCaret(w.field, 1);
  // The caret moves from 1 to 2 and passes "，", which is spoken by its name from the table.
  QTest::keyClick(w.editor(), Qt::Key_Right);
  QTest::keyClick(w.editor(), Qt::Key_Up);  // the whole text is read as it stands
  EXPECT_EQ(spoken.texts, (QStringList{"逗号", "a，b"}));
  TtsStringUtils::symbols.clear();
}

TEST(CaretSpeech, NothingOutsideBlindModeOrForAPassword) {
  {
    ScopedBlindMode blind(false);
    int keys = 0;
    SpecialTextField::Options o;
    o.onKeyEvent = [&](QKeyEvent*) { ++keys; };
    Wrapped w("abc", {}, o);
    SpokenTexts spoken;
    placeCaret(w.field, 2);
    // Up and Down are included because they are the keys that reach `onKeyEvent` in blind mode;
    // here that callback must stay silent too.
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(w.editor(), k);
    EXPECT_TRUE(spoken.texts.isEmpty());
    EXPECT_EQ(keys, 0);
  }
  // The block above has ended, so its reset of blind mode happened before this turns it on.
  ScopedBlindMode blind(true);
  int keys = 0;
  TextField::Config c;
  // `obscure` alone has to silence the field: blind mode is on and a tooltip is set, yet neither
  // the characters nor the tooltip may come out, and the owner gets no keys.
  c.obscure = true;
  SpecialTextField::Options o;
  o.tooltip = "secret";
  o.onKeyEvent = [&](QKeyEvent*) { ++keys; };
  Wrapped w("abc", c, o);
  SpokenTexts spoken;
  placeCaret(w.field, 2);
  for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}) QTest::keyClick(w.editor(), k);
  EXPECT_TRUE(spoken.texts.isEmpty());
  EXPECT_EQ(keys, 0);
  // The screen reader hears a protected field without its text or tooltip.
  EXPECT_EQ(w.field->lineEdit()->echoMode(), QLineEdit::Password);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.editor());
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->state().passwordEdit);
  EXPECT_FALSE(a->text(QAccessible::Value).contains("ab"));
  EXPECT_EQ(w.editor()->toolTip(), "");
}

TEST(CaretSpeech, VerticalKeysSpeakTheLineOrHandTheKeyToTheOwner) {
  ScopedBlindMode blind(true);
  {
    TextField::Config c;
    // More than one line makes the field use a QPlainTextEdit, so placeCaret, which works on the
    // line edit, cannot be used here.
    c.maxLines = 3;
    SpecialTextField::Options o;
    o.hasMulLength = true;
    Wrapped w("ab\ncd", c, o);
    SpokenTexts spoken;
    auto cursor = w.field->plainTextEdit()->textCursor();
    // In "ab\ncd" position 4 lies between "c" and "d". That is the last line, so Down cannot leave
    // it and "cd" is read.
    cursor.setPosition(4);
    w.field->plainTextEdit()->setTextCursor(cursor);
    QTest::keyClick(w.editor(), Qt::Key_Down);
    EXPECT_EQ(spoken.last(), "cd");
    // Just the release is sent: the line break is announced on release, and no new line is
    // inserted into the text.
    QTest::keyRelease(w.editor(), Qt::Key_Return);
    EXPECT_EQ(spoken.last(), "换行");
  }
  QStringList seen;
  SpecialTextField::Options o;
  // The options must exist before the field does, so the callback reaches the field through a
  // pointer that is filled in once `w` is built. No key may be sent before that.
  Wrapped* wp = nullptr;
  o.onKeyEvent = [&](QKeyEvent* e) {
    seen << QString::number(e->key());
    wp->controller.setText("2");  // the owner steps the value
  };
  Wrapped w("1", {}, o);
  wp = &w;
  SpokenTexts spoken;
  // Press and release are sent apart to show which of them calls the owner; keyClick would hide
  // the difference.
  QTest::keyPress(w.editor(), Qt::Key_Up);
  EXPECT_TRUE(seen.isEmpty());  // acts on release only
  QTest::keyRelease(w.editor(), Qt::Key_Up);
  EXPECT_EQ(seen, QStringList{QString::number(Qt::Key_Up)});
  // The field speaks after the callback has returned. Speaking first would read out the old "1".
  EXPECT_EQ(spoken.last(), "2");  // the text as the owner left it
}

TEST(CaretSpeech, TooltipStaysUntilTheOwnerReplacesIt) {
  SpecialTextField::Options o;
  o.tooltip = "开始";
  Wrapped w("", {}, o);
  EXPECT_EQ(w.editor()->toolTip(), "开始");
  // Replacing the tooltip also updates the editor's accessible description, which is what a screen
  // reader gets.
  w.special->setTooltip("新的");
  EXPECT_EQ(w.special->tooltip(), "新的");
  EXPECT_EQ(w.editor()->accessibleDescription(), "新的");
}

TEST(SemanticsField, TooltipsLengthsAndFilters) {
  EXPECT_EQ(SemanticsTextField::tooltipFor("", false), "");
  EXPECT_EQ(SemanticsTextField::tooltipFor("备注", false), "备注。");
  // For a password each character becomes "星" and the blank stays, so "ab c" gives two, a blank
  // and one. The length can still be heard, the content cannot.
  EXPECT_EQ(SemanticsTextField::tooltipFor("ab c", true), "星星 星。");

  // A length of 0 means that the field chooses its own limit from the keyboard type: 11 for a
  // phone number, 300 for text.
  SemanticsTextField phone("请输入手机号", KeyboardType::phone, 0, false, false, "手机号",
                           {.maxLines = 1});
  EXPECT_EQ(phone.maxLength(), 11);
  phone.show();
  // The first eleven digits fill the field, so the remaining "12", the letters and "34" are all
  // dropped.
  QTest::keyClicks(phone.field()->editor(), "1380013800012ab34");
  EXPECT_EQ(phone.controller()->text(), "13800138000");
  SemanticsTextField text("请输入", KeyboardType::text, 0, false, true, "备注");
  EXPECT_EQ(text.maxLength(), 300);
  EXPECT_TRUE(text.field()->isMultiLine());  // five lines by default

  // `content` feeds the spoken tooltip, so it has to be masked there just as the typed text is
  // masked on screen.
  SemanticsTextField remark("", KeyboardType::visiblePassword, 0, false, false, "口令",
                            {.content = "ab c", .maxLines = 1});
  EXPECT_EQ(remark.specialField()->tooltip(), "星星 星。");
  ASSERT_TRUE(remark.field()->lineEdit());
  EXPECT_EQ(remark.field()->lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(SemanticsField, ClearWithoutOnChangeAndThePagesController) {
  TestWindow w;
  FormPage page(w);
  // The page is the parent, so it owns the controller and the field merely uses it.
  auto* controller = new TextEditingController("原来的备注", w.rootPage);
  QPointer<TextEditingController> guard(controller);
  auto* f = page.add(new SemanticsTextField("", std::nullopt, 0, true, true, "备注",
                                            {.controller = controller}));
  ASSERT_TRUE(f->clearIcon());
  EXPECT_EQ(f->clearIcon()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(f->clearIcon()->accessibleName(), "清空");
  // "原来的备注" has five characters. The limit is 300 even though no keyboard type was given.
  EXPECT_EQ(f->counter()->text(), "5/300");
  f->clearIcon()->click();
  EXPECT_EQ(controller->text(), "");
  // The icon itself takes no focus; after clearing, the focus goes to the editor so that typing
  // can go on.
  EXPECT_TRUE(waitFor([&] { return f->field()->editor()->hasFocus(); }));
  // Deleted by hand while the page is still alive. If the field deleted the controller as well,
  // the QPointer would turn null.
  delete f;
  EXPECT_FALSE(guard.isNull());  // the page's controller outlives the field
}

TEST(AccountField, FiltersClearIconAndSpokenLabel) {
  ScopedBlindMode blind(true);
  TestWindow w;
  FormPage page(w);
  TextEditingController account;
  auto* f = page.add(new MyTextField({.controller = &account,
                                      .labelText = "请输入登录账号",
                                      .keyboardType = KeyboardType::phone,
                                      .maxLength = 11,
                                      .keyName = "account"}));
  // The digits and "a" arrive as key events and "张" as an input method commit, so the filter is
  // tested on both ways in. "13a8张" leaves "138".
  typeText(f->field()->editor(), QString::fromUtf8("13a8张"));
  EXPECT_EQ(account.text(), "138");
  // The icon's object name is `keyName` with "_delete" added, so changing the key name changes it
  // too.
  EXPECT_EQ(f->clearIcon()->objectName(), "account_delete");
  EXPECT_TRUE(f->clearIcon()->isVisible());
  // Out of the focus order, yet never a nameless button to a reader walking the window.
  EXPECT_EQ(f->clearIcon()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(f->clearIcon()->accessibleName(), "清空");
  f->clearIcon()->click();
  EXPECT_EQ(account.text(), "");
  // The icon is shown while there is text and hides once the field is empty.
  EXPECT_FALSE(f->clearIcon()->isVisible());

  TextEditingController name;
  // Without a keyboard type letters and digits both pass, and "张" is still refused: "ab张3" becomes
  // "ab3".
  auto* g = page.add(new MyTextField({.controller = &name, .labelText = "姓名", .maxLength = 16}));
  typeText(g->field()->editor(), QString::fromUtf8("ab张3"));
  EXPECT_EQ(name.text(), "ab3");
  EXPECT_EQ(g->field()->editor()->accessibleName(), "姓名");

  // Recording starts after the typing, so the label found below was spoken because of the click.
  SpokenTexts spoken;
  QTest::mouseClick(g->field()->editor(), Qt::LeftButton);
  EXPECT_TRUE(waitFor([&] { return spoken.texts.contains("姓名"); }));
}

TEST(AccountField, PasswordReadOnlyFormShowsStars) {
  TestWindow w;
  FormPage page(w);
  TextEditingController pwd("abc");
  auto* f = page.add(new MyTextField(
      {.controller = &pwd, .labelText = "请输入密码", .isPassword = true, .enabled = false}));
  ASSERT_TRUE(f->readOnlyRow());
  // The stored "abc" shows as one star per character.
  EXPECT_EQ(f->readOnlyRow()->content(), "***");
  // A click on the read-only row turns it into an edit field, which must keep hiding the password.
  f->readOnlyRow()->click();
  ASSERT_TRUE(f->field());
  EXPECT_EQ(f->field()->lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(AccountField, CodeButtonCountsDownAfterASuccessfulRequest) {
  // Installed before the field is built, so that the countdown runs on the fake clock.
  test::ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
  time.install();
  TestWindow w;
  FormPage page(w);
  TextEditingController code;
  int requests = 0;
  bool answer = false;
  auto* f = page.add(new MyTextField({.controller = &code,
                                      .labelText = "请输入验证码",
                                      .keyboardType = KeyboardType::number,
                                      .maxLength = 6,
                                      .getVCode = [&]() -> QCoro::Task<bool> {
                                        ++requests;
                                        co_return answer;
                                      }}));
  MyButton* button = f->codeButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->objectName(), "getVerificationCode");
  EXPECT_EQ(button->text(), "获取验证码");
  button->click();
  drainEvents();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(button->text(), "获取验证码");  // refused: no countdown
  EXPECT_EQ(time.pending(), 0);

  answer = true;
  button->click();
  drainEvents();
  EXPECT_EQ(button->text(), "（60 s）");
  time.advance(1000);
  EXPECT_EQ(button->text(), "（59 s）");
  button->click();  // during the countdown a press does nothing
  drainEvents();
  // One refused and one accepted request; the press during the countdown added none.
  EXPECT_EQ(requests, 2);
  // 58 further ticks take the label from 59 to 1. One more second ends the countdown, 60 in total,
  // and brings the first label back.
  time.advance(58000);
  EXPECT_EQ(button->text(), "（1 s）");
  time.advance(1000);
  EXPECT_EQ(button->text(), "获取验证码");
  EXPECT_TRUE(f->canRequest());
  // No timer may be left over, or the countdown would keep running on a finished button.
  EXPECT_EQ(time.pending(), 0);
}

TEST(FieldSpeechChannel, TheFieldsSpeakThroughTheSpeechLayer) {
  ScopedBlindMode blind(true);
  RecordingTextToSpeech tts;
  Wrapped w("abc");
  placeCaret(w.field, 3);
  // The caret is already behind the last character, so Right announces the end of the line.
  QTest::keyClick(w.editor(), Qt::Key_Right);
  drainEvents();
  EXPECT_EQ(tts.calls, QStringList{"speak:已到行尾"});
}
