/*
 * Registers two lists of hot keys for a main frame and keeps them, so that each can be
 * unregistered later.
 */
#include "ui/pc/main_frame_keys.h"

#include "ui/shell/key_options.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/navigator.h"

namespace tallora {

void MainFrameKeys::install(QWidget* frame, std::function<void(int key)> onKey, bool blind) {
  homeKeys_ = KeyOptions::initHomeKey(
      [onKey = std::move(onKey)](int key) {
        Navigator* nav = Navigator::root();
        if (nav && nav->canPop()) return;  // a page or dialog is open over the frame
        onKey(key);
      },
      blind);
  functionKeys_ = KeyOptions::initOtherKey(frame);
  if (WindowManager* wm = WindowManager::current()) wm->setPreventClose(true);
}

void MainFrameKeys::reloadFunctionKeys(QWidget* frame) {
  // The old keys go first; once the list is overwritten, nothing here could unregister them.
  KeyOptions::unregisterHotKeys(functionKeys_);
  functionKeys_ = KeyOptions::initOtherKey(frame);
}

void MainFrameKeys::clear() {
  KeyOptions::unregisterHotKeys(homeKeys_);
  // With the lists emptied, a second clear, as from the destructor after a page's dispose, has
  // nothing left to unregister.
  homeKeys_.clear();
  KeyOptions::unregisterHotKeys(functionKeys_);
  functionKeys_.clear();
}

}  // namespace tallora
