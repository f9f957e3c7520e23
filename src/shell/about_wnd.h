#pragma once

#include "framework/controls.h"
#include "framework/timer.h"
#include "framework/window.h"

// The splash window that opens first: a picture with the copyright notice under it. It
// hands over to the main window 4000 ms after it was built, or at once on a key press or
// a mouse press in it. The Window menu's "About Verimond" shows it again.
class AboutWnd : public framework::Window {
 public:
  static const framework::WindowClass& Class();

  AboutWnd() : Window(Class()) {}

  framework::Canvas& Canvas1() { return ControlAs<framework::Canvas>("Canvas1"); }
  framework::Label& StaticText1() { return ControlAs<framework::Label>("StaticText1"); }
  framework::Timer& Timer1() { return ControlAs<framework::Timer>("Timer1"); }

  void Timer1_Action(framework::Timer& sender);

  // Shows the About window; returns false.
  bool AboutMenuItem_Action();

 private:
  void Layout();
  void CreateControls();
  void CreateControls0();
  void AddMenuHandlers(framework::Window& window);
  bool Event_KeyDown(const framework::String& key);
  bool Event_MouseDown(framework::Integer x, framework::Integer y);

  // Hides the About window and shows the main window, building it the first time.
  void HandOver();
};

// The open About window, shown or hidden, or a new one built from its stored layout.
class AboutWnd& AboutWnd();
