/*
 * Keeps one process-wide weak pointer to the page that the save key should reach.
 * didChangeDependencies finds the navigator, connects to its entryRemoved signal and claims the
 * top place. From then on that signal either disposes the page, when its own entry went, or gives
 * it the place back, when its entry was uncovered. deliverSaveKey follows the pointer and saves
 * only if the navigator reports the page as topmost and visible.
 */
#include "ui/widgets/base_hot_key_page.h"

#include <QLoggingCategory>

#include "ui/widgets/navigator.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcPage, "tallora.ui.page")
QPointer<BaseHotKeyPage> g_topPage;
}  // namespace

BaseHotKeyPage::BaseHotKeyPage(QWidget* parent) : QWidget(parent) {}

BaseHotKeyPage::~BaseHotKeyPage() {
  // Virtual calls no longer reach a derived class from here, so the base version is named
  // outright.
  if (!disposed_) BaseHotKeyPage::dispose();
}

BaseHotKeyPage* BaseHotKeyPage::topPage() { return g_topPage; }

void BaseHotKeyPage::deliverSaveKey() {
  BaseHotKeyPage* page = g_topPage;
  if (!page) return;
  if (!page->mounted()) {
    g_topPage = nullptr;
    return;
  }
  Navigator* nav = page->navigator_ ? page->navigator_.data() : Navigator::of(page);
  if (!nav || !nav->isTopMostAndVisible(page)) return;
  try {
    page->keyCtrlS2SaveData();
  } catch (const std::exception& e) {
    qCWarning(lcPage).noquote() << QStringLiteral("Error calling keyCtrlS2SaveData: ") + QString::fromUtf8(e.what());
  } catch (...) {
    qCWarning(lcPage).noquote() << QStringLiteral("Error calling keyCtrlS2SaveData: unknown");
  }
}

void BaseHotKeyPage::didChangeDependencies() {
  if (navigator_) return;
  navigator_ = Navigator::of(this);
  if (!navigator_) return;
  entry_ = navigator_->entryOf(this);
  removedConn_ = connect(navigator_, &Navigator::entryRemoved, this,
                         [this](QWidget* removed, QWidget* uncovered) {
                           if (!mounted()) return;
                           if (!entry_) entry_ = navigator_->entryOf(this);
                           if (entry_ && removed == entry_.data()) {
                             dispose();
                           } else if (uncovered && uncovered == entry_.data()) {
                             didPopNext();
                           }
                         });
  // The observer reports the push at once.
  didPush();
}

void BaseHotKeyPage::didPush() { g_topPage = this; }
void BaseHotKeyPage::didPopNext() { g_topPage = this; }

void BaseHotKeyPage::unsubscribe() {
  if (removedConn_) disconnect(removedConn_);
}

void BaseHotKeyPage::dispose() {
  if (disposed_) return;
  disposed_ = true;
  unsubscribe();
  // Another page may already have claimed the place, uncovered by the same signal, so a page
  // clears only its own claim.
  if (g_topPage == this) g_topPage = nullptr;
}

}  // namespace tallora
