#pragma once

// The code scanner: one scan gives the scanned text, or nothing when it was cancelled or
// could not start. On the desktop it is a dialog that takes a wedge scanner's keystrokes
// (or the typed code); tests install their own through ScopedCodeScanner.

#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace tallora {

class CodeScanner {
 public:
  using Scan = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
  static QCoro::Task<std::optional<QString>> scan(QWidget* context);
  // Replaces the scanner; none puts the dialog back.
  static void install(Scan scan);
};

// A scanner for one scope.
class ScopedCodeScanner {
 public:
  explicit ScopedCodeScanner(CodeScanner::Scan scan) { CodeScanner::install(std::move(scan)); }
  ~ScopedCodeScanner() { CodeScanner::install({}); }
  ScopedCodeScanner(const ScopedCodeScanner&) = delete;
  ScopedCodeScanner& operator=(const ScopedCodeScanner&) = delete;
};

}  // namespace tallora
