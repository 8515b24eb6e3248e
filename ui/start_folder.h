#pragma once
#include <string>

// The desktop program's one operand: the folder both folder lists open on.

/// Takes the words the toolkit left of the command line (argv[0] first):
/// none, or FOLDER, which becomes the current folder and so the folder the
/// lists open on. False, with error set and nothing changed, when there are
/// more words or FOLDER cannot be entered.
bool Take_StartFolder(int argc, char** argv, std::string& error);
