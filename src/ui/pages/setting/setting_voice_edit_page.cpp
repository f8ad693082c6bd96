/*
 * Edits this PC's speech preferences on a working copy. initValues reads the stored preferences
 * into members, initRows makes the rows once and binds them to those members by pointer, and
 * buildItems decides from the members which rows are shown. An edit therefore touches only the
 * members until saveOrUpdate compares them with the store and writes the differences. initValues
 * and initRows have to run before buildItems, which reads the values and uses the row pointers.
 */
#include "ui/pages/setting/setting_voice_edit_page.h"

#include <QFileInfo>

#include "core/audio/audio_player_utils.h"
#include "core/tts/tts_utils.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/string_ex.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"

namespace tallora {

namespace {

// The position is the value: 0 must stay the TTS entry (kTts), and buildItems treats 1 and 2 as
// the recorded voices. Inserting or reordering entries would change what an already stored number
// means.
const QStringList kTypes = {"本地TTS语音", "Quorvath真人语音男声", "Quorvath真人语音女声"};
const QStringList kPersons = {"女声", "男声"};
// Positions 1 and 4 have to match kEndingText and kEndingFile, the two endings that need a further
// row; 0, 2 and 3 need none.
const QStringList kEndings = {"不播报结束语音", "TTS自定义文字内容", "Quorvath真人语音男声", "Quorvath真人语音女声",
                              "播放指定音频文件"};
constexpr qint64 kTts = 0;
constexpr qint64 kEndingText = 1;
constexpr qint64 kEndingFile = 4;

}  // namespace

SettingVoiceEditPage::SettingVoiceEditPage(const SettingVoiceRoute& route, QWidget* parent)
    : SettingBaseMixin(route.search.searchKey, parent) {}

// Out-of-range numbers are pulled to the nearest bound, text that does not parse is refused: "150"
// gives 100, "-5" gives 0, while "", "4.5" and a number too big for 64 bits give none.
std::optional<qint64> SettingVoiceEditPage::clampedPercent(const QString& text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return std::clamp<qint64>(v, 0, 100);
}

void SettingVoiceEditPage::initValues() {
  // "voice_argument_voice_device" is not shown here and is never written: it stays as stored.
  open_ = SpUtil::get(Prefs::voiceOpen);
  type_ = SpUtil::get(Prefs::voiceType);
  person_ = SpUtil::get(Prefs::voicePerson);
  speed_ = SpUtil::get(Prefs::voiceSpeed);
  volume_ = SpUtil::get(Prefs::voiceVolume);
  pitch_ = SpUtil::get(Prefs::voicePitch);
  realVolume_ = SpUtil::get(Prefs::voiceRealVolume);
  balance_ = SpUtil::get(Prefs::voiceReportBalance);
  validity_ = SpUtil::get(Prefs::voiceReportValidity);
  points_ = SpUtil::get(Prefs::voiceReportPoints);
  ending_ = SpUtil::get(Prefs::voiceClosingType);
  content_ = SpUtil::get(Prefs::voiceClosingText);
  file_ = SpUtil::get(Prefs::voiceClosingFile);
}

// The pointer is kept by the click handler, so it must point to a member of this page and not to a
// local. The row starts without a number; buildItems fills it in.
QWidget* SettingVoiceEditPage::numberRow(const QString& title, qint64* value) {
  // Drops the closing colon for the dialog: "语速:" becomes "语速".
  const QString dialogTitle = title.chopped(1);
  auto* row = new ClickMultipleItem(
      title, QString(),
      [this, dialogTitle, value] {
        InputDialogOptions o;
        o.keyboardType = KeyboardType::number;
        o.max = 3;
        o.min = 0;
        o.value = QString::number(*value);
        Utils::showInputDialog(
            this,
            [this, value](const QString& text) {
              // Not a whole number (an empty entry): the value stays.
              if (const auto v = clampedPercent(text)) *value = *v;
              // The row's text is set only in buildItems, so a new number shows once the items are
              // built again.
              build();
            },
            dialogTitle, o);
      },
      true, rowsHost());
  return row;
}

void SettingVoiceEditPage::pickFile() {
  // The file may be picked after the page is gone. A QPointer turns null when its object is
  // destroyed, so the callback tests it instead of using a captured this.
  QPointer<SettingVoiceEditPage> self(this);
  // Starts in the folder of the current file: "D:/a/b.mp3" gives "D:/a". Without a file the folder
  // is left empty, as QFileInfo would otherwise resolve the empty path.
  const QString folder = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
  ImagePicker::pickFile(this, QStringLiteral("结账结束语播报音频文件"), QStringLiteral("音频文件"),
                        {QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("amr")}, folder,
                        [self](const QString& path) {
                          if (!self) return;
                          self->file_ = path;
                          self->build();
                        });
}

// Makes every row, including those hidden at the moment, so a change of voice or ending only
// alters the selection in buildItems.
void SettingVoiceEditPage::initRows() {
  auto choice = [this](const QString& title, const QStringList& choices, qint64* value) {
    ChoiceRowSpec s;
    s.title = title;
    s.choices = choices;
    s.dialogTitle = title.chopped(1);
    s.value = value;
    return addChoiceRow(std::move(s));
  };
  // The group's open flag is a member that saveOrUpdate does not write, so folding a group is no
  // change to save.
  parameterGroup_ = addGroupRow(QStringLiteral("语音参数设置"), &parameterOpen_);
  openRow_ = addCheckRow(QStringLiteral("是否播报语音:"), &open_);
  typeRow_ = choice(QStringLiteral("语音播报方式:"), kTypes, &type_);
  // The order matters: buildItems takes index 0 as the choice row and 1, 2 and 3 as speed, volume
  // and pitch.
  ttsRows_ = {choice(QStringLiteral("发音人:"), kPersons, &person_), numberRow(QStringLiteral("语速:"), &speed_),
              numberRow(QStringLiteral("音量:"), &volume_), numberRow(QStringLiteral("音调:"), &pitch_)};
  realVolumeRow_ = numberRow(QStringLiteral("真人语音音量设置:"), &realVolume_);
  infoGroup_ = addGroupRow(QStringLiteral("语音播放信息设置"), &infoOpen_);
  infoRows_ = {addCheckRow(QStringLiteral("充值或结账时是否播报会员卡余额:"), &balance_),
               addCheckRow(QStringLiteral("充值或结账时是否播报会员卡有效期:"), &validity_),
               addCheckRow(QStringLiteral("充值或结账时是否播报会员卡积分:"), &points_)};
  endingRow_ = choice(QStringLiteral("结账结束语播报方式:"), kEndings, &ending_);
  contentRow_ = addTextRow(QStringLiteral("结账结束语播报内容:"), QStringLiteral("结账结束语播报内容"), &content_, 100);
  // The path is shown as text only; the file is played by the announcer, never opened otherwise.
  fileRow_ = new ClickMultipleItem(QStringLiteral("结账结束语播报音频文件:"), QString(),
                                   [this] {
                                     pickFile();
                                   },
                                   true, rowsHost());
}

SettingItems SettingVoiceEditPage::buildItems() {
  // Starts at 1 because row 0 is a choice row. The cast is unchecked and holds only for rows made
  // by numberRow; at i = 2, for example, the row gets volume_.
  for (int i = 1; i < ttsRows_.size(); ++i) {
    const qint64 v = i == 1 ? speed_ : i == 2 ? volume_ : pitch_;
    static_cast<ClickMultipleItem*>(ttsRows_[i])->setSubTitle(QString::number(v));
  }
  static_cast<ClickMultipleItem*>(realVolumeRow_)->setSubTitle(QString::number(realVolume_));
  static_cast<ClickMultipleItem*>(fileRow_)->setSubTitle(file_);

  // A hidden row becomes an empty entry and is not left out, so the outer list has eight entries
  // whatever is open or chosen.
  auto shownIf = [](bool on, QWidget* w) -> std::optional<SettingItem> {
    return on ? std::optional<SettingItem>(SettingItem(w)) : std::nullopt;
  };
  SettingItems out;
  out.append(SettingItem(parameterGroup_));
  out.append(shownIf(parameterOpen_, openRow_));
  if (parameterOpen_) {
    std::vector<std::optional<SettingItem>> sub;
    for (QWidget* r : ttsRows_) sub.push_back(shownIf(type_ == kTts, r));
    // With type_ 0 the four TTS rows show and this one is empty; with 1 or 2 it is the other way
    // round.
    sub.push_back(shownIf(type_ == 1 || type_ == 2, realVolumeRow_));
    out.append(SettingItem(typeRow_, std::move(sub)));
  } else {
    out.append(std::nullopt);
  }
  out.append(SettingItem(infoGroup_));
  for (QWidget* r : infoRows_) out.append(shownIf(infoOpen_, r));
  if (infoOpen_) {
    std::vector<std::optional<SettingItem>> sub;
    sub.push_back(shownIf(ending_ == kEndingText, contentRow_));
    sub.push_back(shownIf(ending_ == kEndingFile, fileRow_));
    out.append(SettingItem(endingRow_, std::move(sub)));
  } else {
    out.append(std::nullopt);
  }
  return out;
}

// With check set nothing is written and true means there are unsaved changes. Without it the
// differences are stored and the result is false, whether or not anything changed.
QCoro::Task<bool> SettingVoiceEditPage::saveOrUpdate(bool check) {
  bool differs = false;
  // In the order the page has always compared them; a check stops at the first difference.
  auto write = [&](const auto& pref, const auto& value) {
    if (differs && check) return;
    if (SpUtil::get(pref) == value) return;
    differs = true;
    if (!check) SpUtil::set(pref, value);
  };
  // Values of hidden rows are compared and saved too: a speed changed under TTS is kept even if a
  // recorded voice is chosen afterwards.
  write(Prefs::voiceOpen, open_);
  write(Prefs::voiceType, type_);
  write(Prefs::voiceSpeed, speed_);
  write(Prefs::voiceVolume, volume_);
  write(Prefs::voicePitch, pitch_);
  write(Prefs::voiceRealVolume, realVolume_);
  write(Prefs::voiceReportBalance, balance_);
  write(Prefs::voiceReportValidity, validity_);
  write(Prefs::voiceReportPoints, points_);
  write(Prefs::voiceClosingType, ending_);
  write(Prefs::voiceClosingText, content_);
  write(Prefs::voiceClosingFile, file_);
  write(Prefs::voicePerson, person_);
  if (check && differs) co_return true;
  // The announcer and the speech read the new preferences now.
  AudioPlayerUtils::getInstance().initReportType();
  // Has to come after the writes above, or the old preferences would be read again.
  TTSUtils::instance().init();
  if (check) co_return false;
  auto tip = showSaved();
  co_await tip;
  co_return false;
}

}  // namespace tallora
