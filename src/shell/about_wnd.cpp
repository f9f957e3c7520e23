/*
 * The About window: a white, resizable window showing a picture, a credit line below it and a
 * one-shot timer. Its window class connects layout, control creation, menu handlers, key and mouse
 * events to the members here. The first key, mouse press or the timer's 4000 ms wait calls
 * HandOver, which hides this window and shows the main one. The About menu item shows it again.
 */
#include "shell/about_wnd.h"

#include "framework/layout_record.h"
#include "mainwindow/control_wnd.h"
#include "shell/pictures.h"

using framework::Color;
using framework::EncodeRecord;
using framework::Integer;
using framework::LayoutRecord;
using framework::RuntimeCreateDelegate;
using framework::SetProperties;
using framework::String;

// One window class, built on the first call and shared by every AboutWnd; it routes the
// framework's events to these members.
const framework::WindowClass& AboutWnd::Class() {
  static const framework::WindowClass windowClass(
      "AboutWnd.AboutWnd", framework::WindowEvents<class AboutWnd>{.Layout = &AboutWnd::Layout,
                                                                   .CreateControls = &AboutWnd::CreateControls,
                                                                   .AddMenuHandlers = &AboutWnd::AddMenuHandlers,
                                                                   .KeyDown = &AboutWnd::Event_KeyDown,
                                                                   .MouseDown = &AboutWnd::Event_MouseDown});
  return windowClass;
}

// Written "class AboutWnd&" because this function's name hides the class name for the rest of the
// file.
class AboutWnd& AboutWnd() { return framework::ImplicitWindow<class AboutWnd>(); }

void AboutWnd::Layout() {
  // Encoded once and applied on each layout: 329 by 269 points, resizable from 64 to 400 points
  // each way.
  static const LayoutRecord record = EncodeRecord<framework::Window>(
      {{"Width", 329}, {"Height", 269}, {"MinimumWidth", 64}, {"MinimumHeight", 64}, {"MaximumWidth", 400},
       {"MaximumHeight", 400}, {"Type", 2}, {"Title", ""}, {"HasCloseButton", true}, {"HasMaximizeButton", true},
       {"HasMinimizeButton", true}, {"HasFullScreenButton", false}, {"Resizeable", true}, {"Composite", false},
       {"MacProcID", 0}, {"FullScreen", false}, {"DefaultLocation", 0}, {"Visible", true},
       {"HasBackgroundColor", true}, {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0x00}}, {"MenuBarVisible", true},
       {"LiveResize", false}});
  SetProperties(*this, record);
}

void AboutWnd::CreateControls() { CreateControls0(); }

// Each control is finished before the next: its picture, then its record, then its handler.
void AboutWnd::CreateControls0() {
  // 309 by 229 at 10,10 in the 329 by 269 window: a 10-point margin on three sides, with the 30
  // points below left for the credit line.
  static const LayoutRecord canvas1 = EncodeRecord<framework::Canvas>(
      {{"InitialParent", ""}, {"Transparent", true}, {"DoubleBuffer", false}, {"Visible", true}, {"Enabled", true},
       {"TabStop", false}, {"TabPanelIndex", 0}, {"TabIndex", 0}, {"LockBottom", false}, {"LockRight", false},
       {"LockTop", false}, {"LockLeft", false}, {"Height", 229}, {"Width", 309}, {"Top", 10}, {"Left", 10},
       {"Index", -2147483648LL}, {"Name", "Canvas1"}, {"AllowAutoDeactivate", true}, {"Tooltip", ""},
       {"AllowFocusRing", true}, {"AllowFocus", false}, {"AllowTabs", false}});
  AddControl("Canvas1", std::make_unique<framework::Canvas>());
  Canvas1().SetBackdrop(Halvern21());
  SetProperties(Canvas1(), canvas1);

  // Locked on all four sides, so it keeps to its place as the window is resized; 325 wide at left
  // 3 spans nearly the whole window.
  static const LayoutRecord staticText1 = EncodeRecord<framework::Label>(
      {{"InitialParent", ""},
       {"DataField", ""},
       {"DataSource", ""},
       {"Underline", false},
       {"Italic", false},
       {"Bold", false},
       {"Visible", true},
       {"Transparent", false},
       {"TextColor", Color{0xC2, 0x00, 0x00, 0x00}},
       {"Selectable", false},
       {"Multiline", false},
       {"Enabled", true},
       {"TabStop", false},
       {"TabPanelIndex", 0},
       {"TabIndex", 1},
       {"LockBottom", true},
       {"LockRight", true},
       {"LockTop", true},
       {"LockLeft", true},
       {"Height", 14},
       {"Width", 325},
       {"Top", 245},
       {"Left", 3},
       {"Index", -2147483648LL},
       {"Name", "StaticText1"},
       {"AllowAutoDeactivate", true},
       {"Tooltip", ""},
       {"TextAlignment", 2},
       {"Value", "\xC2\xA9 2026 Verimond developers"},
       {"FontName", "System"},
       {"FontSize", 11.0},
       {"FontUnit", 0}});
  AddControl("StaticText1", std::make_unique<framework::Label>());
  SetProperties(StaticText1(), staticText1);

  // The timer's record starts its single 4000 ms wait.
  static const LayoutRecord timer1 = EncodeRecord<framework::Timer>({{"Period", 4000}, {"RunMode", 1}});
  AddControl("Timer1", std::make_unique<framework::Timer>());
  SetProperties(Timer1(), timer1);
  Timer1().AddEventHandler("Action", RuntimeCreateDelegate(this, &AboutWnd::Timer1_Action));
}

void AboutWnd::AddMenuHandlers(framework::Window& window) {
  // The handler is added to the window passed in, which must be an AboutWnd.
  auto& self = framework::RuntimeCheckCast<class AboutWnd>(&window);
  self.AddMenuHandler("AboutMenuItem", RuntimeCreateDelegate(&self, &AboutWnd::AboutMenuItem_Action));
}

// Inside the class, the name AboutWnd is the class itself, so the leading :: is needed to reach
// the function that returns the window.
void AboutWnd::HandOver() {
  ::AboutWnd().Hide();
  // Per ControlWnd(), the open main window is reused, or a new one is built from its stored
  // layout.
  ControlWnd().Show();
}

// A key or press hands over before the timer fires; the timer still fires later and
// hands over once more, which hides the hidden About window again and shows the main one.
void AboutWnd::Timer1_Action(framework::Timer&) { HandOver(); }

// Any key, whatever its text, hands over.
bool AboutWnd::Event_KeyDown(const String&) {
  HandOver();
  return false;
}

bool AboutWnd::Event_MouseDown(Integer, Integer) {
  HandOver();
  return false;
}

bool AboutWnd::AboutMenuItem_Action() {
  ::AboutWnd().Show();
  return false;
}
