/*
 * Resolves each hidden command to its configured phrase and maps typed text back to a command. One
 * static table drives both directions: match() walks it and asks phrase() for each row, so a
 * configured phrase replaces the built-in one instead of adding to it.
 */
#include "ui/framework/hidden_commands.h"
#include "core/utils/prefs/session_prefs.h"

namespace tallora {

const QList<HiddenCommandSetting>& HiddenCommands::settings() {
  static const QList<HiddenCommandSetting> table = {
      {HiddenCommand::bvOn, "TALLORA_COMMAND_BV_ON", Prefs::commandBvOn, "晴川通道打开"},
      {HiddenCommand::bvOff, "TALLORA_COMMAND_BV_OFF", Prefs::commandBvOff, "晴川通道合上"},
      {HiddenCommand::testOn, "TALLORA_COMMAND_TEST_ON", Prefs::commandTestOn, "演练环境打开"},
      {HiddenCommand::testOff, "TALLORA_COMMAND_TEST_OFF", Prefs::commandTestOff, "演练环境合上"},
      {HiddenCommand::helpEditOn, "TALLORA_COMMAND_HELP_EDIT_ON", Prefs::commandHelpEditOn, "编写帮助通道打开"},
      {HiddenCommand::helpEditOff, "TALLORA_COMMAND_HELP_EDIT_OFF", Prefs::commandHelpEditOff, "编写帮助通道合上"},
  };
  return table;
}

QString HiddenCommands::phrase(HiddenCommand command) {
  for (const HiddenCommandSetting& s : settings()) {
    if (s.command != command) continue;
    const QString env = qEnvironmentVariable(s.environment);
    // A variable that is set but empty counts as not set, and the lookup goes on to the
    // preference.
    if (!env.isEmpty()) return env;
    const QString pref = SpUtil::get(s.preference);
    if (!pref.isEmpty()) return pref;
    return QString::fromUtf8(s.builtIn);
  }
  return {};
}

std::optional<HiddenCommand> HiddenCommands::match(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // Should two commands be configured with the same phrase, the earlier table row wins.
  for (const HiddenCommandSetting& s : settings())
    if (text == phrase(s.command)) return s.command;
  return std::nullopt;
}

}  // namespace tallora
