// The backend for a real terminal, through ncursesw: the shown page drawn
// with the PC colours and code-page-437 glyphs, keys decoded to PC key codes,
// mouse reporting, the bell, and the terminal restored on every way out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/screen.h"

namespace kinreach::platform {

class KeyDecoder;

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;  // restores the terminal

  // Takes over the terminal: alternate screen, raw mode, signal handlers
  // that restore it. False, with `error`, when there is no usable terminal.
  bool Start(std::string& error);
  // Gives the terminal back as it was; safe to call more than once.
  void Stop();

  KeyCode TakeKey() override;
  bool MousePresent() override;
  void SetMouseReporting(bool on) override;
  MouseReading TakeMouseMotion() override;
  int MouseButtonState() override;
  MousePointer MousePointerCell() override;
  void DiscardTypedKeys() override;
  void Beep() override;
  void Refresh() override;
  bool PrintLine(std::string_view cp437Line, std::string& error) override;
  bool EndPrintJob(std::string& error) override;
  [[noreturn]] void FatalStop(std::string_view message) override;

 private:
  class Guard;
  class Painter;
  struct State;

  bool SetUpTerminal(std::string& error);
  void ReadInput(int timeoutMs);
  bool ReadAvailableBytes();
  void AwaitRestOfSequence();
  KeyCode NextKey();
  void Resize();

  // Terminal capabilities (terminal_capabilities.cpp).
  static std::string KeyString(const char* capability);
  // A control string ready to send, padding removed; empty when the
  // terminal lacks it.
  static std::string ControlString(const char* capability);
  static std::string ControlString(const char* capability, int parameter);
  static void AddTerminalKeys(KeyDecoder& decoder);
  static bool TerminalReportsMouse();
  // Writes all of `bytes`, using write() alone so that signal handlers may call it.
  static void WriteAll(int fd, std::string_view bytes);

  std::unique_ptr<State> state_;
};

// Puts the terminal back as it was found, from every way out: Stop, the end
// of the program, std::terminate, and the signals that end it. It keeps
// what it needs in static storage, for its signal handlers, and restores
// with write() and tcsetattr() alone. It also turns the window-size signal
// into a byte on a pipe the input wait watches (terminal_guard.cpp).
class TerminalBackend::Guard {
 public:
  // Before the terminal is touched: keeps its modes and the signal
  // dispositions in force. False, with `error`, when `fd` is no terminal.
  static bool Save(int fd, std::string& error);
  // Once the terminal is set up: `reset` is what undoes the set-up on the
  // terminal's side. Installs the signal handlers and exit hooks.
  static void Arm(std::string_view reset);
  // Sends the reset and puts the saved modes back; only the first call after
  // Arm does anything.
  static void Restore();
  // Restore, then the signal dispositions as they were before Save.
  static void Disarm();
  // Readable after the window changed size; TakeResize empties it.
  static int ResizeFd();
  static bool TakeResize();

 private:
  static void OnEndingSignal(int signal);
  static void OnResizeSignal(int signal);
  static void OnTerminate();
  static void OnExit();
};

// Draws the shown page of the screen model at the top left of the terminal,
// sending only what changed, or a notice while the window is too small
// (terminal_painter.cpp).
class TerminalBackend::Painter {
 public:
  void SetUp(int fd);
  // After a change of window size, and at the start.
  void Resized(int rowCount, int columnCount);
  bool TooSmall() const { return tooSmall_; }
  // Brings the terminal up to date when the shown screen changed.
  void Paint();
  // What puts the terminal's cursor shape back, for the reset on the way out.
  std::string CursorShapeReset() const;

 private:
  enum class ColourMode { Sixteen, Eight, Monochrome };
  enum class CursorShape { Unknown, Underline, Block };

  void SetUpColours();
  void PaintNotice();
  void PaintRow(const Page& page, int row);
  void PaintCursor();
  void SendCursorShape(CursorShape shape);
  int ColourPair(int fore, int back) const;
  unsigned CellStyle(std::uint8_t attribute, short& pair) const;  // ncurses attributes

  static constexpr int kBackgrounds = 8;

  int fd_ = -1;
  ColourMode colourMode_ = ColourMode::Monochrome;
  bool pairZeroUsed_ = false;  // too few colour pairs: pair 0 stands for grey on black
  int rows_ = 0;
  int columns_ = 0;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  bool drawnValid_ = false;
  std::uint64_t drawnVersion_ = 0;
  Page drawn_{};
  int cursorVisibility_ = -1;
  CursorShape cursorShape_ = CursorShape::Unknown;
  // The terminal's cursor styles; empty when it cannot set the cursor's shape.
  std::string underlineCursor_;
  std::string blockCursor_;
};

}  // namespace kinreach::platform
