#pragma once

// Helpers of the form tests: what the controls speak, blind mode, a page to put rows on and
// the card reader.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "support/recording_voice.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_field.h"

namespace tallora::test {

// Collects what the controls speak while it lives.
class SpokenTexts {
 public:
  QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
  RecordingTextToSpeech channel;
  QStringList& texts = channel.spoken;
};

// Sets blind mode for a test and restores "not set" afterwards.
class ScopedBlindMode {
 public:
  explicit ScopedBlindMode(bool on) { BlindMode::set(on); }
  ~ScopedBlindMode() { GlobalInfo::blindModeOn.reset(); }
};

// A column on the test window's root page that the rows are added to.
class FormPage {
 public:
  explicit FormPage(TestWindow& w) : page(w.rootPage) {
    if (!page->layout()) new QVBoxLayout(page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
  }
  template <class T>
  T* add(T* w) {
    page->layout()->addWidget(w);
    w->show();
    return w;
  }
  QWidget* page;
};

inline void focusOn(QWidget* w) {
  w->activateWindow();
  w->setFocus(Qt::TabFocusReason);
  waitFor([w] { return w->hasFocus(); }, 2000);
}

// The card reader's input as the bus delivers it.
inline void readerInput(qint64 type, const QString& text = QString()) {
  BleInputEvent e;
  e.type = type;
  e.text = text;
  EventBus::instance().publish(e);
  drainEvents();
}

// Types as a user does: ASCII by keys, everything else as an input method commits it.
inline void typeText(QWidget* editor, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClicks(editor, QString(c));
    } else {
      QInputMethodEvent e;
      e.setCommitString(QString(c));
      QApplication::sendEvent(editor, &e);
    }
  }
}

inline void placeCaret(TextField* f, int pos) { f->lineEdit()->setCursorPosition(pos); }

}  // namespace tallora::test
