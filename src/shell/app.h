#pragma once

#include "framework/application.h"

// The application object: the program's version data and its menu bar. It handles no
// application events and no menu items.
class App : public framework::Application {};

// The registered application object as an App; nullptr before start-up registers it.
// Throws TypeMismatchException when the registered object is not an App.
class App* App();
