#pragma once

// The Bluetooth LE card reader at the counter: what it reads arrives as input events.

namespace tallora {

class CardReader {
 public:
  virtual ~CardReader() = default;

  // Starts taking the reader's input. False when no reader was found.
  virtual bool start() = 0;
  // Shutdown: the reader is disconnected.
  virtual void release() = 0;

  // The reader the program uses: the installed one, else the system's.
  static CardReader& instance();
  // Installs a reader (not owned); nullptr restores the system's.
  static void setInstance(CardReader* reader);
};

}  // namespace tallora
