#pragma once
// The one place that changes the user's console and puts it back: its
// input and output modes, and the alternate screen the run shows in. The
// screens set colours and hide the cursor through escape sequences; this
// puts the console's text attribute and cursor back too. All of it is put
// back at the end of the run and, by a control handler, when Ctrl-C,
// Ctrl-Break or closing the window ends the program.

namespace qx {

// Notes the console's modes, text attribute and cursor, to be put back.
// `keyboard`, `screen`: standard input's and output's HANDLEs, each where
// it is the console's, else null.
void noteConsole(void* keyboard, void* screen);

// Asks the screen to take escape sequences (VT mode), line breaks still
// starting a new line; false when the console refuses (before Windows 10),
// and its mode stays as it was.
bool takeEscapes();
// The screen's mode as found again, for a console that took escape
// sequences without doing them.
void giveEscapesBack();

// Takes the console for the run: with `alternateScreen` the run shows in
// the alternate screen; with `keysWholeRun` the console hands every key
// over as typed, unseen, edits no line (Ctrl-C still ends the run), and
// tells of changes of its size.
void takeConsole(bool alternateScreen, bool keysWholeRun);

// Puts back all that the run changed, for good.
void putConsoleBack();

}  // namespace qx
