#pragma once

#include "framework/controls.h"
#include "framework/window.h"

// The help window, titled "Description": shows the help text in a scrolling styled text
// area with its title line bold, and prints the text from File > Print. Its Window menu
// items bring back the main window and the About window.
class DescriptionWnd : public framework::Window {
 public:
  static const framework::WindowClass& Class();

  DescriptionWnd() : Window(Class()) {}

  // The outer, bordered and read-only text area, and the editable one inside it that
  // holds the help text.
  framework::TextArea& DescribeFld() { return ControlAs<framework::TextArea>("DescribeFld"); }
  framework::TextArea& DescribeFld2() { return ControlAs<framework::TextArea>("DescribeFld2"); }

  // Menu handlers; each returns false.
  bool ControlMenuItem_Action();
  bool AboutMenuItem_Action();
  bool FilePrint_Action();

 private:
  void Layout();
  void CreateControls();
  void CreateControls0();
  void AddMenuHandlers(framework::Window& window);
  void Event_Close();
  void Event_Open();
  void Event_EnableMenuItems();
};

// The open help window, or a new one built from its stored layout.
class DescriptionWnd& DescriptionWnd();
