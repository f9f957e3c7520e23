#pragma once

// The road from the process entry through start-up to the event loop and back to the
// process's exit status.

// The body of main: initialises the framework and the modules' data, runs Main, then
// the finalisers and the framework's shutdown, whose status it returns.
int ProcessMain(int argc, char** argv, char** envp);

// Early start-up, the framework's initialisation with late start-up, and the event loop.
// An exception from any of them (or one that the module initialisers left pending) skips
// the rest and goes to the unhandled-exception report; the run then ends with status 1.
void Main();

// In this order: high-resolution support, the framework's classes and plug-in entry
// points, the file types, and the application object.
void EarlyStartup();
// Opens the first window; the framework calls it back once its initialisation is done.
void LateStartup();
// Opens the About window, which hands over to the main window later.
void MakeDefaultView();
// Creates the App, gives it its version data and installs the menu bar, and only then
// registers it as the application object.
void NewAppInstance();
void InitFileTypes();
// The App handles no menu items, so there is nothing to bind.
void ApplicationAddMenuHandlers();
