#pragma once

// The program's own files shipped beside the executable (sound files, the spoken names of
// symbols), by their path inside the assets folder, such as "audio/tinkle.wav".

#include <QString>
#include <optional>

namespace tallora {

class AssetFiles {
 public:
  AssetFiles() = delete;

  // The assets folder: TALLORA_ASSETS_DIR when set, else "assets" next to the executable.
  static QString root();
  // The file of a path inside the assets folder; empty for a path that would leave it.
  static QString file(const QString& path);
  // The UTF-8 text of an asset; nothing when it is missing or unreadable.
  static std::optional<QString> readText(const QString& path);
};

}  // namespace tallora
