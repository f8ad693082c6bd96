#pragma once

// The function menu catalogue of the PC main frames: the top titles, the items of each
// title, the quick items of the top bar and the home lists, for the signed-in user as the
// session stands when the catalogue is built.

#include <QList>
#include <QObject>
#include <QString>

#include "core/entity/home_item_entity.h"

class QWidget;

namespace tallora {

class MainPcProvider : public QObject {
  Q_OBJECT
 public:
  // `blindman`: the blind-mode frame's catalogue, without the home title. Runs init().
  explicit MainPcProvider(bool blindman = false, QObject* parent = nullptr);

  bool blindman() const { return blindman_; }

  // Replaces the eight class-wide lists: titles, help, quick items, home lists, settings,
  // store, consume, boss.
  void init();

  QList<HomeItem> findMainTitleItems() const;
  static QList<HomeItem> findHomeManagerItem();
  static QList<HomeItem> findStoreManagerItems();
  static QList<HomeItem> findConsumeManagerItems();
  // The chain edition's items of 营业管理; empty outside it.
  static QList<HomeItem> getBvItems();
  static QList<HomeItem> findBossManagerItems();
  static QList<HomeItem> findSetttingManagerItems();
  static QList<HomeItem> findHelpManagerItems();
  // Every function-key function the user may use, with its bound key; unfiltered.
  static QList<HomeItem> findQuickItems();

  // The items of the title at that position (home lists for position 0 and past the end).
  QList<HomeItem> findItemsByIndex(int index) const;

  // The store resets its turn queue by itself every day.
  static bool isOpenQueueAuto();
  // More than one store, and a manager or the boss.
  static bool hasSelectShop();
  // A home list is shown unless its display switch is false in "pc_main_list_display".
  static bool isListShown(const HomeItem& item);

  int index() const { return index_; }
  void setIndex(int index);
  // The boss menu again (a new unread count); no notification.
  void setRefreshTag();

  const QList<HomeItem>& quickItems() const { return quickItems_; }
  void setQuickItems(QList<HomeItem> items);
  // The quick-item update: the quick items again, filtered by "pc_main_display".
  void updateQuickItems();

  // What a tile or menu entry does: the action keys in place, any other route opened with
  // the item's width factor.
  static void openItem(const HomeItem& item, QWidget* context);

  // The class-wide lists, replaced by every init().
  static inline QList<HomeItem> main_titles;
  static inline QList<HomeItem> home_mananger_items;
  static inline QList<HomeItem> store_mananger_items;
  static inline QList<HomeItem> consume_manager_items;
  static inline QList<HomeItem> boss_manager_items;
  static inline QList<HomeItem> setting_manager_items;
  static inline QList<HomeItem> help_manager_items;
  static inline QList<HomeItem> base_quick_items;

 Q_SIGNALS:
  void changed();

 private:
  bool blindman_;
  int index_ = 0;
  QList<HomeItem> quickItems_;
};

}  // namespace tallora
