// The backend for a real terminal, through its terminfo description: the
// shown page drawn with the PC colours and code-page-437 glyphs, keys
// decoded to PC key codes, mouse reporting, the bell, and the terminal
// restored on every way out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal_layout.h"
#include "platform/window_rows.h"

namespace kinreach::platform {

class KeyDecoder;
struct MouseReport;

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
  KeyCode TakeKeyAtOnce() override;
  KeyCode TakeKeyOrCharacter(char32_t& character) override;
  std::int64_t Milliseconds() override;
  bool MousePresent() override;
  void SetMouseReporting(bool on) override;
  MouseReading TakeMouseMotion() override;
  int MouseButtonState() override;
  MousePointer MousePointerCell() override;
  int RowsInView() override;
  void DiscardTypedKeys() override;
  void Beep() override;
  void Refresh() override;
  bool PrintLine(std::string_view cp437Line, std::string& error) override;
  bool EndPrintJob(std::string& error) override;
  [[noreturn]] void FatalStop(std::string_view message) override;
  // A read that finds the terminal gone ends the program as its closing
  // window's hang-up does.
  [[noreturn]] void TerminalGone();

 private:
  class Guard;
  class Painter;
  struct State;

  bool SetUpTerminal(std::string& error);
  void ForgetDescription();
  void AskForLargerWindow();
  bool ReadInput(int timeoutMs);
  bool ReadAvailableBytes();
  void AwaitRestOfSequence();
  // `character` is null when characters code page 437 lacks are passed
  // over, as every caller but TakeKeyOrCharacter has them.
  KeyCode WaitForKey(char32_t* character);
  KeyCode KeyAtOnce(char32_t* character);
  KeyCode NextKey(char32_t* character);
  void ApplyMouseReport(MouseReport report);
  void Resize();

  // Terminal capabilities (terminal_capabilities.cpp). The description of
  // the terminal TERM names, read for the terminal on `fd`; false when there
  // is none.
  static bool LoadDescription(int fd);
  static void UnloadDescription();
  static std::string KeyString(const char* capability);
  // A control string ready to send, padding removed; empty when the
  // terminal lacks it.
  static std::string ControlString(const char* capability);
  static std::string ControlString(const char* capability, int parameter);
  // `controlTemplate` (a capability's raw string) with two parameters.
  static std::string ControlWith(const std::string& controlTemplate, int first, int second);
  static int TerminalNumber(const char* capability);  // -1 when absent
  static bool TerminalFlag(const char* capability);
  static void AddTerminalKeys(KeyDecoder& decoder);
  static bool TerminalReportsMouse();
  // Writes all of `bytes`, using write() alone so that signal handlers may call it.
  static void WriteAll(int fd, std::string_view bytes);

  std::unique_ptr<State> state_;
};

// Puts the terminal back as it was found, from every way out: Stop, the end
// of the program, std::terminate, and the signals that end it. It keeps
// what it needs in static storage, for its signal handlers, and restores
// with write() and tcsetattr() alone. A stop signal gives the terminal back
// until the program is continued. The window-size signal, and the return
// from a stop, become a byte on a pipe the input wait watches
// (terminal_guard.cpp).
class TerminalBackend::Guard {
 public:
  // Before the terminal is touched: keeps its modes and the signal
  // dispositions in force. False, with `error`, when `fd` is no terminal.
  static bool Save(int fd, std::string& error);
  // Once the terminal is set up, with its modes as the program runs it:
  // `reset` is what undoes the set-up on the terminal's side, `resume` what
  // sets it up again after a stop, `mouseOn` what switches mouse reporting
  // on again when it was on. Installs the signal handlers and exit hooks.
  static void Arm(std::string_view reset, std::string_view resume = {}, std::string_view mouseOn = {});
  // Sends the reset and puts the saved modes back; only the first call after
  // Arm does anything.
  static void Restore();
  // Whether mouse reporting is on, to put it back after a stop: noted
  // before the terminal is told.
  static void NoteMouseReporting(bool on);
  // Restore, then the signal dispositions as they were before Save.
  static void Disarm();
  // Readable after the window changed size or the program was continued
  // after a stop; TakeResize empties it.
  static int ResizeFd();
  static bool TakeResize();
  // The terminal has gone (its window closed): the program ends as a
  // hang-up signal ends it, the files registered for removal deleted, with
  // the status 128 + SIGHUP even where the signal is ignored.
  [[noreturn]] static void EndAsHungUp();

 private:
  static void TakeAgain();
  static void OnEndingSignal(int signal);
  static void OnResizeSignal(int signal);
  static void OnStopSignal(int signal);
  static void OnTerminate();
  static void OnExit();
};

// Draws the shown page of the screen model in the middle of the terminal's
// window, sending only what changed, or a notice while the window is too
// small; a window one row short shows all rows but the one LeftOutRow
// chooses. Each painting is built whole and goes to the terminal in one
// write (terminal_painter.cpp).
class TerminalBackend::Painter {
 public:
  void SetUp(int fd);
  // After a change of window size, and at the start.
  void Resized(int rowCount, int columnCount);
  bool TooSmall() const { return tooSmall_; }
  ScreenOrigin Origin() const { return origin_; }
  // The screen rows the window shows, and the one it left out at the last
  // painting: 0 while it shows them all.
  int RowsInView() const { return shortWindow_ ? kShortWindowRows : kScreenRows; }
  int LeftOutRow() const { return leftOut_; }
  // Brings the terminal up to date when the shown screen changed.
  void Paint();
  // What puts the terminal's cursor shape back, for the reset on the way out.
  std::string CursorShapeReset() const;

 private:
  enum class ColourMode { Sixteen, Eight, Monochrome };
  enum class CursorShape { Unknown, Underline, Block };

  void SetUpControls();
  void SetUpColours();
  void PaintNotice();
  void PaintRow(const Page& page, int row);
  void PaintCell(Cell cell);
  void PaintLastCell(Cell before, Cell last);
  void PaintCursor();
  void ShowCursor(int visibility);  // 0 hidden, 1 shown
  void SendCursorShape(CursorShape shape);
  int ColourPair(int fore, int back);
  // The control bytes that give a cell `attribute`'s look, from the
  // terminal's own; made once for each attribute.
  const std::string& CellStyle(std::uint8_t attribute);
  std::string MakeCellStyle(std::uint8_t attribute);
  // Appends to the frame being built.
  void UseStyle(const std::string& style);
  void MoveTo(int row, int column);
  void ClearWindow();
  // Sends the frame in one write and empties it.
  void SendFrame();

  static constexpr int kBackgrounds = 8;
  static constexpr int kForegrounds = 16;

  int fd_ = -1;
  ColourMode colourMode_ = ColourMode::Monochrome;
  int colourPairs_ = 0;  // as many as the terminal has
  std::array<short, kForegrounds * kBackgrounds> pairOf_{};  // by back * foregrounds + fore; 0 not made yet
  int nextPair_ = 1;
  int rows_ = 0;
  int columns_ = 0;
  bool tooSmall_ = false;
  bool shortWindow_ = false;  // one row short of the screen
  int leftOut_ = 0;
  ScreenOrigin origin_;
  bool noticeShown_ = false;
  bool clearPending_ = true;  // the window is cleared before the next painting
  bool drawnValid_ = false;
  std::uint64_t drawnVersion_ = 0;
  Page drawn_{};
  int cursorVisibility_ = -1;  // -1 unknown
  CursorShape cursorShape_ = CursorShape::Unknown;

  // The terminal's control strings, padding removed; empty where it lacks
  // one.
  std::string moveTemplate_;  // cup, with its two parameters
  std::string clear_;
  std::string defaultStyle_;  // attributes off, the terminal's own colours
  std::string bold_;
  std::string blink_;
  std::string reverse_;
  std::string hideCursor_;
  std::string showCursor_;
  std::array<std::string, kForegrounds> foreground_;  // by PC colour
  std::array<std::string, kBackgrounds> background_;
  // Writing the window's last cell scrolls it: automatic margins without
  // the pending wrap of most terminals.
  bool lastCellScrolls_ = false;
  std::string marginsOff_;
  std::string marginsOn_;
  std::string insertCharacter_;  // a blank at the cursor, the rest of the row pushed right
  std::string insertModeOn_;
  std::string insertModeOff_;
  // The terminal's cursor styles; empty when it cannot set the cursor's shape.
  std::string underlineCursor_;
  std::string blockCursor_;

  std::array<std::string, 256> styleOf_;  // by attribute; empty not made yet
  const std::string* style_ = nullptr;    // the terminal's now; null unknown
  std::string frame_;
};

}  // namespace kinreach::platform
