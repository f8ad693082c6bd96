#pragma once

// The phrases of the hidden commands typed into the quick search's command input. They are
// settings of the installation: the environment variable, else the local preference of the
// same command, else the built-in phrase.

#include <QList>
#include <QString>
#include <optional>

#include "core/utils/sp_util.h"

namespace tallora {

enum class HiddenCommand { bvOn, bvOff, testOn, testOff, helpEditOn, helpEditOff };

struct HiddenCommandSetting {
  HiddenCommand command;
  const char* environment;  // e.g. TALLORA_COMMAND_BV_ON
  Pref<QString> preference;  // e.g. Prefs::commandBvOn
  const char* builtIn;
};

class HiddenCommands {
 public:
  static const QList<HiddenCommandSetting>& settings();
  // The phrase of a command as configured now.
  static QString phrase(HiddenCommand command);
  // The command whose phrase is the whole text; none for any other text.
  static std::optional<HiddenCommand> match(const QString& text);
};

}  // namespace tallora
