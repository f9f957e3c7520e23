#pragma once

#include "framework/controls.h"
#include "framework/window.h"
#include "mainwindow/main_window_controls.h"

// The working window, titled "Verimond": the report area, "Load Data", the two radio
// buttons that run the analyses, "Clear", "Print", the help button and the title banner.
// It is built when the About window hands over, and closing it quits the application.
class ControlWnd : public framework::Window, public MainWindowControls {
 public:
  static const framework::WindowClass& Class();

  ControlWnd() : Window(Class()) {}

  framework::Canvas& VMtitle() { return ControlAs<framework::Canvas>("VMtitle"); }
  framework::PushButton& ClearBtn() { return ControlAs<framework::PushButton>("ClearBtn"); }
  framework::TextArea& OutFld() override { return ControlAs<framework::TextArea>("OutFld"); }
  framework::Label& cTxt() { return ControlAs<framework::Label>("cTxt"); }
  framework::BevelButton& LoadBtn() { return ControlAs<framework::BevelButton>("LoadBtn"); }
  framework::Canvas& QuesBtn() { return ControlAs<framework::Canvas>("QuesBtn"); }
  framework::PushButton& PrintBtn() { return ControlAs<framework::PushButton>("PrintBtn"); }
  framework::BevelButton& BevelButton1() { return ControlAs<framework::BevelButton>("BevelButton1"); }
  framework::RadioButton& RawRadioButton() override { return ControlAs<framework::RadioButton>("RawRadioButton"); }
  framework::RadioButton& CenterRadioButton() override {
    return ControlAs<framework::RadioButton>("CenterRadioButton");
  }

  // Control events. The credit label shows while the pointer is over the banner.
  void VMtitle_MouseEnter(framework::Canvas& sender);
  void VMtitle_MouseExit(framework::Canvas& sender);
  void ClearBtn_Action(framework::PushButton& sender);
  void LoadBtn_Action(framework::BevelButton& sender);
  bool QuesBtn_MouseDown(framework::Canvas& sender, framework::Integer x, framework::Integer y);
  void PrintBtn_Action(framework::PushButton& sender);
  bool RawRadioButton_MouseDown(framework::RadioButton& sender, framework::Integer x, framework::Integer y);
  bool CenterRadioButton_MouseDown(framework::RadioButton& sender, framework::Integer x, framework::Integer y);

  // Menu handlers: show the help window and the About window; each returns false.
  bool DescriptionMenuItem_Action();
  bool AboutMenuItem_Action();

 private:
  void Layout();
  void CreateControls();
  void CreateControls0();
  void AddMenuHandlers(framework::Window& window);
  void Event_Close();
  void Event_Activate();
  void Event_EnableMenuItems();
  void Event_Open();
};

// The open main window, shown or hidden, or a new one built from its stored layout.
class ControlWnd& ControlWnd();
