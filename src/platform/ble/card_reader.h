#pragma once

// The Bluetooth LE card reader at the counter: what it reads arrives as input events.

#include <memory>

namespace tallora {

class CardReader {
 public:
  virtual ~CardReader() = default;

  // Starts taking the reader's input. False when no reader was found.
  virtual bool start() = 0;
  // Shutdown: the reader is disconnected.
  virtual void release() = 0;

  // The reader the program uses: the installed one, else none (start finds no reader).
  static CardReader& instance();
  // Installs a reader (not owned); nullptr restores none.
  static void setInstance(CardReader* reader);
  // The system's Bluetooth reader.
  static std::unique_ptr<CardReader> makeSystem();
};

}  // namespace tallora
