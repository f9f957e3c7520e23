#pragma once

#include <functional>
#include <span>

#include "framework/types.h"

namespace framework {

// The road from the process entry to the event loop and back to the exit status. The
// program's main calls these in this order: RuntimeInit, RuntimePerformInitializers,
// its own start-up (SetSupportsHiDPI, RuntimeInitExternalClasses, InitPluginEntrypoints,
// ..., RunFrameworkInitialization, RuntimeRun), RuntimePerformFinalizers, RuntimeExit.

using ModuleInitializer = std::function<void()>;

// Takes the process's arguments, creates the Qt application object and installs Qt's
// dialogs. An application object that already exists (a test's) is adopted instead,
// with the dialogs its owner installed, and RuntimeExit leaves both alone.
void RuntimeInit(int argc, char** argv, char** envp);

// Runs the data initialisers of the program's modules in order. The first exception
// stops them and stays pending until RuntimeRaisePendingException takes it.
void RuntimePerformInitializers(std::span<const ModuleInitializer> initializers);
// Throws the exception that the initialisers left pending, if any, and clears it.
void RuntimeRaisePendingException();

// Declares that the application draws for high-resolution displays. Qt 6 always scales
// for them, so the declaration changes nothing.
void SetSupportsHiDPI(bool supported);

// Prepares the classes that the framework creates on its own behalf. The framework's
// exception classes and controls are ordinary C++ classes, so there is nothing to do.
void RuntimeInitExternalClasses();
// Binds the entry points of plug-in controls. Every control is built in, so there is
// nothing to bind.
void InitPluginEntrypoints();

// Completes the framework's initialisation, which RuntimeInit has done already, and calls
// the late start-up once. An exception from the late start-up passes to the caller.
void RunFrameworkInitialization(const std::function<void()>& lateStartup);

// Runs the event loop until the application quits; its exit code becomes the run's status.
void RuntimeRun();

// Reports the exception being handled (call it in a catch block), one that ended
// start-up or left the event loop, through the unhandled-exception report; the run then
// ends with status 1.
void RuntimeReportFatalException();

// Runs the data finalisers of the modules. The program's modules keep nothing that
// their C++ destructors do not release, so there is nothing to run.
void RuntimePerformFinalizers();

// Shuts the framework down: releases the application object, removes what RuntimeInit
// set up and returns the run's exit status.
Integer RuntimeExit();

}  // namespace framework
