/*
 * Drives the customer operation settings page through its widgets and checks what reaches the
 * scripted server and the option cache. Options a test needs are set with setStoreOption before
 * the page opens. Edits then go in through tapRow or the phrase dialog, and save sends the changed
 * options as one JSON list. The tests read that list back with sent, the message shown with toast
 * and the stored value with StoreOptionUtils. Boxes are addressed by position, so a new or moved
 * box shifts the indexes used here.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "support/log_capture.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/setting_customer_operation_edit_page.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class OperationPageTest : public OptionPageTest {
 protected:
  // Null until openPage or a direct open sets it; a second open replaces it with the new page.
  SettingCustomerOperationEditPage* page = nullptr;
  void openPage() { page = open<SettingCustomerOperationEditPage>(); }
  // Index 7 is the last of the eight boxes, 欠费会员结账时输入提醒口令, the switch that shows or hides the
  // phrase row.
  CheckBoxButton* debtBox() const { return page->boxes().at(7); }
};

}  // namespace

TEST_F(OperationPageTest, ANewStoreShowsOnlyThePointsBoxTicked) {
  openPage();
  EXPECT_EQ(titles(page), (QStringList{"新建会员时按顺序自动产生卡号:", "新建会员后直接显示会员二维码:",
                                       "会员余额不足时按非会员价格补差价:", "会员结账先输入密码:", "会员结账显示获得积分:",
                                       "允许会员充值欠费:", "允许会员欠费结账:", "欠费会员结账时输入提醒口令:"}));
  QList<bool> ticked;
  for (CheckBoxButton* b : page->boxes()) ticked << b->value();
  EXPECT_EQ(ticked, (QList<bool>{false, false, false, false, true, false, false, false}));
}

TEST_F(OperationPageTest, ThePhraseIsSavedWithItsSwitchMaskedAndNeverLogged) {
  // Started before the page opens, so the lines checked at the end cover opening, entry and
  // saving.
  LogCapture log;
  openPage();
  // Kept to compare identity after the tap: a rebuilt row with the same title would not pass.
  QWidget* focusedBox = debtBox();
  tapRow(debtBox());
  // The phrase row comes in under its switch; the switch keeps its widget.
  EXPECT_EQ(page->shownRows().last(), page->phraseRow());
  EXPECT_EQ(page->shownRows().at(7), focusedBox);
  EXPECT_TRUE(page->phraseRow()->subTitle().isEmpty());

  page->phraseRow()->tap();
  auto* dialog = inputDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->controller()->isSecret());
  // Set whole, as pasted: typed, the secret field drops what an input method gives it.
  dialog->controller()->setText(u("q7暗号"));
  dialog->confirm();
  drainEvents();
  EXPECT_EQ(page->phraseRow()->subTitle(), SettingCustomerOperationEditPage::phraseMask());
  // The spoken text is a second way out for the phrase, so masking the subtitle alone would not
  // do.
  EXPECT_FALSE(page->phraseRow()->spokenText().contains(u("q7暗号")));

  // A successful save may delete the page during the wait. The QPointer turns null then, where a
  // plain pointer would dangle.
  QPointer<SettingCustomerOperationEditPage> alive(page);
  save(page);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_TRUE(waitFor([&] { return !alive || !w->nav->contains(alive); }));
  // Both changes go in one request, switch first, with the real phrase and not its mask. The seven
  // untouched boxes are left out.
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"enable_debt_command","value":"true","cloudId":null},)"
                          R"({"key":"debt_command_value","value":"q7暗号","cloudId":null}])")});
  EXPECT_EQ(server.count(), 1);
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::DEBT_COMMAND_VALUE).toString(), u("q7暗号"));
  for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(u("q7暗号"))) << line.toStdString();
}

// The phrase is any text: what an input method commits (Chinese) stays in the masked field,
// as typed letters do.
TEST_F(OperationPageTest, ThePhraseTakesWhatAnInputMethodCommits) {
  setStoreOption(ZELKIOption::DEBT_COMMAND_ENABLE, u("true"));
  openPage();
  page->phraseRow()->tap();
  auto* dialog = inputDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->field()->isObscured());
  QWidget* editor = dialog->field()->editor();
  editor->setFocus();
  ASSERT_TRUE(waitFor([&] { return editor->hasFocus(); }));
  QTest::keyClicks(editor, u("q7"));
  // "an" is unfinished composition text. The commit below replaces it, so q7 followed by 暗号 leaves
  // q7暗号 with no "an" in between.
  QInputMethodEvent composing(u("an"), {});
  QApplication::sendEvent(editor, &composing);
  QInputMethodEvent committed;
  committed.setCommitString(u("暗号"));
  QApplication::sendEvent(editor, &committed);
  EXPECT_EQ(dialog->controller()->getText(), u("q7暗号"));
  dialog->confirm();
  drainEvents();
  EXPECT_EQ(page->phraseRow()->subTitle(), SettingCustomerOperationEditPage::phraseMask());
}

TEST_F(OperationPageTest, ClearingTheSwitchKeepsThePhraseAndOnlyChangesSend) {
  setStoreOption(ZELKIOption::DEBT_COMMAND_ENABLE, u("true"));
  setStoreOption(ZELKIOption::DEBT_COMMAND_VALUE, u("old"));
  openPage();
  EXPECT_EQ(page->phraseRow()->subTitle(), SettingCustomerOperationEditPage::phraseMask());
  tapRow(debtBox());
  EXPECT_FALSE(page->shownRows().contains(page->phraseRow()));
  EXPECT_TRUE(page->phraseRow()->isHidden());
  save(page);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  // The phrase still equals its stored "old", so debt_command_value is not in the list and
  // switching off does not blank it.
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"enable_debt_command","value":"false","cloudId":null}])")});
}

TEST_F(OperationPageTest, ARefusedSaveKeepsThePageItsEditsAndTheCache) {
  server.on(u("api/store/setoptions.do"), Reply::json(kRefused));
  openPage();
  tapRow(page->boxes().at(0));
  // The request layer shows the refusal; no "保存成功" follows it.
  ASSERT_NO_FATAL_FAILURE(saveRefused(page, 1));
  EXPECT_TRUE(page->boxes().at(0)->value());
  // The box says true while the cache still says false. That difference is what gives the second
  // save something to send.
  EXPECT_FALSE(StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CID_AUTO_GENERATOR).toBool());

  // Pressed again once the server accepts: the same change goes.
  server.on(u("api/store/setoptions.do"), Reply::json(kSaved));
  save(page);
  // The count runs over the whole test: the refused request is the first, the accepted one the
  // second.
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(sent(u("api/store/setoptions.do")).last(),
            u(R"([{"key":"auto_caclulate_cardno","value":"true","cloudId":null}])"));
  EXPECT_TRUE(StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CID_AUTO_GENERATOR).toBool());
}

TEST_F(OperationPageTest, LeavingAsksOnlyAfterAChange) {
  // Unchanged: ESC closes at once.
  openPage();
  // Key presses go to the focused widget, so a row of the page takes the focus before ESC.
  focusOn(page->boxes().at(0));
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  EXPECT_FALSE(w->topDialog());

  // Changed, answered No: nothing is sent and the next visit shows the stored values.
  openPage();
  tapRow(page->boxes().at(1));
  focusOn(page->boxes().at(1));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(false), u("检测到存在设置项被修改，是否需要保存？"));
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  openPage();
  EXPECT_FALSE(page->boxes().at(1)->value());
  EXPECT_EQ(server.count(), 0);

  // Over a dialog ESC closes only the dialog; the next one runs the guard.
  tapRow(debtBox());
  // Switching the box on has left an unsaved change, so the guard would have a reason to ask if
  // ESC got past the dialog.
  page->phraseRow()->tap();
  ASSERT_TRUE(topContent<InputDialog>(*w));
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return !topContent<InputDialog>(*w); }));
  EXPECT_TRUE(w->nav->contains(page));
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
}

TEST_F(OperationPageTest, ASearchKeyShowsOnlyMatchingRowsWithTheirSubRows) {
  setStoreOption(ZELKIOption::DEBT_COMMAND_ENABLE, u("true"));
  // The title 设置提醒口令 does not contain 欠费. It is listed because its parent switch matches and is
  // on, which is why the option is set first.
  page = open<SettingCustomerOperationEditPage>(u("欠费"));
  EXPECT_EQ(titles(page), (QStringList{"允许会员充值欠费:", "允许会员欠费结账:", "欠费会员结账时输入提醒口令:", "设置提醒口令:"}));
  page = open<SettingCustomerOperationEditPage>(u("没有这一项"));
  EXPECT_TRUE(page->shownRows().isEmpty());
  EXPECT_EQ(page->appBar()->actionButton()->text(), u("保存"));
}
