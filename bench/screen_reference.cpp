// The measure of the program's start-up: a small ncursesw program that
// paints a coloured screen of 80 x 25 and waits for a key, written plainly.
// Its CPU time, beside the program's to its first menu, is measured in a
// tmux pane by bench/startup_benchmark.py; see the README.
#include <curses.h>
#include <locale.h>

int main() {
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  init_pair(2, COLOR_YELLOW, COLOR_RED);
  for (int row = 0; row < 25; ++row) {
    attrset(COLOR_PAIR(row % 5 == 0 ? 2 : 1));
    for (int column = 0; column < 80; ++column) mvaddch(row, column, static_cast<chtype>('A' + (row + column) % 26));
  }
  refresh();
  getch();
  endwin();
  return 0;
}
