#pragma once
// The application's initialisation hook (in place of the VCL application's InitProc): modules
// chain a procedure into it at start-up, and the application object runs it once while it
// initialises, before the main window exists.

using InitProcedure = void (*)();

// Installs AProcedure and returns the procedure installed before it (nil for the first), which
// AProcedure is expected to call first.
InitProcedure ChainApplicationInitHook(InitProcedure AProcedure);
// Runs the installed procedure, if any.
void RunApplicationInitHook();
