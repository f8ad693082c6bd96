#pragma once

// The hot keys of a main frame (MainPcPage, MainBlindPcPage): the home keys, which reach the
// frame while no page or dialog is open over it, and one key per function bound in
// "快捷键设置". They are registered while the frame lives, and the window then asks before
// it closes.

#include <QList>
#include <functional>

#include "ui/framework/hot_keys.h"

class QWidget;

namespace tallora {

class MainFrameKeys {
 public:
  MainFrameKeys() = default;
  MainFrameKeys(const MainFrameKeys&) = delete;
  MainFrameKeys& operator=(const MainFrameKeys&) = delete;
  ~MainFrameKeys() { clear(); }

  // `blind`: the blind-mode frame's home keys, which also reach the lists of the turn queue.
  void install(QWidget* frame, std::function<void(int key)> onKey, bool blind);
  // The functions' keys again, after their bindings changed.
  void reloadFunctionKeys(QWidget* frame);
  void clear();
  const QList<HotKey>& functionKeys() const { return functionKeys_; }

 private:
  QList<HotKey> homeKeys_;
  QList<HotKey> functionKeys_;
};

}  // namespace tallora
