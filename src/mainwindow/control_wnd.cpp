/*
 * Builds the main window and routes its control and menu events. Class() binds seven members, and
 * building runs them in order: the fixed-size window record, then ten controls created and
 * registered one at a time, then two menu handlers, then Open, which resets Module1's two dirty
 * flags. Button and radio handlers forward the window to free functions or to BiasAnalysis, which
 * share state through Module1's globals. Activating the window hides the About window, and closing
 * it quits the application.
 */
#include "mainwindow/control_wnd.h"

#include "analysis/bias_analysis_run.h"
#include "framework/application.h"
#include "framework/layout_record.h"
#include "framework/text.h"
#include "help/description_wnd.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "mainwindow/report_actions.h"
#include "shell/about_wnd.h"
#include "shell/menu.h"
#include "shell/pictures.h"

using framework::Color;
using framework::EncodeRecord;
using framework::Integer;
using framework::LayoutRecord;
using framework::RuntimeCreateDelegate;
using framework::SetProperties;

namespace {

// The lowest 32-bit signed value, written as a long long literal. Every control record below
// stores it as "Index".
constexpr Integer kNoIndex = -2147483648LL;
// Shared by several records, so the window background and OutFld's background use the same value.
const Color kWhite{0xFF, 0xFF, 0xFF, 0x00};
const Color kBlack{0x00, 0x00, 0x00, 0x00};

}  // namespace

// Unlike the help window, this class also binds Activate. KeyDown and MouseDown stay unbound.
const framework::WindowClass& ControlWnd::Class() {
  static const framework::WindowClass windowClass(
      "ControlWnd.ControlWnd",
      framework::WindowEvents<class ControlWnd>{.Layout = &ControlWnd::Layout,
                                                .CreateControls = &ControlWnd::CreateControls,
                                                .AddMenuHandlers = &ControlWnd::AddMenuHandlers,
                                                .Open = &ControlWnd::Event_Open,
                                                .Close = &ControlWnd::Event_Close,
                                                .Activate = &ControlWnd::Event_Activate,
                                                .EnableMenuItems = &ControlWnd::Event_EnableMenuItems});
  return windowClass;
}

// Named like the class, hence the elaborated `class ControlWnd`. It returns the open main window,
// or builds a new one.
class ControlWnd& ControlWnd() { return framework::ImplicitWindow<class ControlWnd>(); }

void ControlWnd::Layout() {
  // Resizeable false and no maximize button keep the window at 560 × 580. The controls reach at
  // most 556 across (VMtitle 1 + 555) and 560 down (ClearBtn 530 + 30), so all of them fit.
  // HasBackgroundColor true applies kWhite.
  static const LayoutRecord record = EncodeRecord<framework::Window>(
      {{"Width", 560}, {"Height", 580}, {"MinimumWidth", 64}, {"MinimumHeight", 64}, {"MaximumWidth", 800},
       {"MaximumHeight", 800}, {"Type", 0}, {"Title", "Verimond"}, {"HasCloseButton", true},
       {"HasMaximizeButton", false}, {"HasMinimizeButton", true}, {"HasFullScreenButton", false},
       {"Resizeable", false}, {"Composite", false}, {"MacProcID", 0}, {"FullScreen", false}, {"DefaultLocation", 0},
       {"Visible", true}, {"HasBackgroundColor", true}, {"BackgroundColor", kWhite}, {"MenuBarVisible", true},
       {"LiveResize", false}});
  SetProperties(*this, record);
}

void ControlWnd::CreateControls() { CreateControls0(); }

// Each control is finished before the next: its picture, then its record, then its handlers.
// The two canvases' stored records carry Transparent twice, with the same value; the
// records keep that as stored.
void ControlWnd::CreateControls0() {
  static const LayoutRecord vmTitle = EncodeRecord<framework::Canvas>(
      {{"Name", "VMtitle"}, {"Index", kNoIndex}, {"Transparent", true}, {"Left", 1}, {"Top", 0}, {"Width", 555},
       {"Height", 59}, {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false},
       {"TabIndex", 0}, {"TabPanelIndex", 0}, {"TabStop", false}, {"Visible", true}, {"Enabled", true},
       {"AllowAutoDeactivate", true}, {"Tooltip", ""}, {"Transparent", true}, {"DoubleBuffer", false},
       {"AllowFocus", false}, {"AllowFocusRing", true}, {"AllowTabs", false}, {"InitialParent", ""}});
  // The backdrop picture is set on the new control before its record is applied, as for every
  // control with a picture.
  AddControl("VMtitle", std::make_unique<framework::Canvas>());
  VMtitle().SetBackdrop(Verimtitle());
  SetProperties(VMtitle(), vmTitle);
  // cTxt has the same Left (1) and Width (555) and starts at Top 54, inside VMtitle's 0..59.
  // Hovering over the title therefore shows the label over its bottom 5 points.
  VMtitle().AddEventHandler("MouseEnter", RuntimeCreateDelegate(this, &ControlWnd::VMtitle_MouseEnter));
  VMtitle().AddEventHandler("MouseExit", RuntimeCreateDelegate(this, &ControlWnd::VMtitle_MouseExit));

  // At Left 20 it lines up with OutFld's left edge. TabIndex 4 comes before PrintBtn's 5.
  static const LayoutRecord clearBtn = EncodeRecord<framework::PushButton>(
      {{"Name", "ClearBtn"}, {"Index", kNoIndex}, {"Left", 20}, {"Top", 530}, {"Width", 90}, {"Height", 30},
       {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 4},
       {"TabPanelIndex", 0}, {"TabStop", true}, {"Visible", true}, {"Enabled", true}, {"AllowAutoDeactivate", true},
       {"Tooltip", ""}, {"Transparent", true}, {"Caption", "Clear"}, {"Default", true}, {"Cancel", false},
       {"MacButtonStyle", 0}, {"FontName", "Times"}, {"FontSize", 14.0}, {"FontUnit", 0}, {"Bold", true},
       {"Italic", false}, {"Underline", false}, {"InitialParent", ""}});
  AddControl("ClearBtn", std::make_unique<framework::PushButton>());
  SetProperties(ClearBtn(), clearBtn);
  // The member handler passes only the window on; the button argument is dropped.
  ClearBtn().AddEventHandler("Action", RuntimeCreateDelegate(this, &ControlWnd::ClearBtn_Action));

  // Spans 20..540 across and 200..500 down. It gets no event handler here.
  static const LayoutRecord outFld = EncodeRecord<framework::TextArea>(
      {{"Name", "OutFld"}, {"Index", kNoIndex}, {"Left", 20}, {"Top", 200}, {"Width", 520}, {"Height", 300},
       {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 8},
       {"TabPanelIndex", 0}, {"TabStop", false}, {"Visible", true}, {"Enabled", true}, {"AllowAutoDeactivate", true},
       {"Tooltip", ""}, {"Transparent", true}, {"Value", ""}, {"Multiline", true}, {"AllowStyledText", true},
       {"HasHorizontalScrollbar", true}, {"HasVerticalScrollbar", true}, {"HasBorder", true}, {"ReadOnly", false},
       {"HideSelection", true}, {"AllowTabs", false}, {"AllowFocusRing", false}, {"AllowSpellChecking", false},
       {"TextAlignment", 0}, {"LineSpacing", 1.0}, {"LineHeight", 0.0}, {"BackgroundColor", kWhite},
       {"TextColor", kBlack}, {"MaximumCharactersAllowed", 0}, {"Format", ""}, {"ValidationMask", ""},
       {"FontName", "Courier"}, {"FontSize", 10.0}, {"FontUnit", 0}, {"Bold", false}, {"Italic", false},
       {"Underline", false}, {"DataSource", ""}, {"DataField", ""}, {"InitialParent", ""}});
  AddControl("OutFld", std::make_unique<framework::TextArea>());
  SetProperties(OutFld(), outFld);

  // Hidden at first; only the VMtitle hover handlers change its visibility.
  static const LayoutRecord cTxtRecord = EncodeRecord<framework::Label>(
      {{"Name", "cTxt"}, {"Index", kNoIndex}, {"Left", 1}, {"Top", 54}, {"Width", 555}, {"Height", 20},
       {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 9},
       {"TabPanelIndex", 0}, {"TabStop", false}, {"Visible", false}, {"Enabled", true}, {"AllowAutoDeactivate", true},
       {"Tooltip", ""}, {"Transparent", false},
       {"Value", "Verimond 4.0: does a test predict a criterion equally well in every group?"},
       {"TextAlignment", 2}, {"TextColor", Color{0x80, 0x00, 0x00, 0x00}}, {"Multiline", false}, {"Selectable", false},
       {"FontName", "System"}, {"FontSize", 10.0}, {"FontUnit", 0}, {"Bold", false}, {"Italic", false},
       {"Underline", false}, {"DataSource", ""}, {"DataField", ""}, {"InitialParent", ""}});
  AddControl("cTxt", std::make_unique<framework::Label>());
  SetProperties(cTxt(), cTxtRecord);

  static const LayoutRecord loadBtn = EncodeRecord<framework::BevelButton>(
      {{"AllowAutoDeactivate", true}, {"Tooltip", ""}, {"Transparent", true}, {"Name", "LoadBtn"},
       {"Index", kNoIndex}, {"Left", 20}, {"Top", 140}, {"Width", 120}, {"Height", 50}, {"LockLeft", false},
       {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 1}, {"TabPanelIndex", 0},
       {"TabStop", false}, {"Visible", true}, {"Enabled", true}, {"Caption", "Load Data"}, {"CaptionAlignment", 3},
       {"CaptionPosition", 2}, {"CaptionDelta", 0}, {"IconAlignment", 2}, {"IconDeltaX", 0}, {"IconDeltaY", 0},
       {"BevelStyle", 3}, {"MenuStyle", 0}, {"ButtonStyle", 0}, {"Value", false}, {"HasBackgroundColor", false},
       {"BackgroundColor", Color{0xCC, 0xCC, 0xCC, 0x00}}, {"TextColor", kBlack}, {"AllowFocus", true},
       {"FontName", "System"}, {"FontSize", 12.0}, {"FontUnit", 0}, {"Bold", true}, {"Italic", false},
       {"Underline", false}, {"InitialParent", ""}});
  AddControl("LoadBtn", std::make_unique<framework::BevelButton>());
  // Like VMtitle, the icon is set before the record is applied.
  LoadBtn().SetIcon(One());
  SetProperties(LoadBtn(), loadBtn);
  LoadBtn().AddEventHandler("Action", RuntimeCreateDelegate(this, &ControlWnd::LoadBtn_Action));

  // 259 + 42 / 2 = 280, half the window's 560, so the picture sits centred between ClearBtn and
  // PrintBtn.
  static const LayoutRecord quesBtn = EncodeRecord<framework::Canvas>(
      {{"Name", "QuesBtn"}, {"Index", kNoIndex}, {"Transparent", true}, {"Left", 259}, {"Top", 531}, {"Width", 42},
       {"Height", 23}, {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false},
       {"TabIndex", 6}, {"TabPanelIndex", 0}, {"TabStop", false}, {"Visible", true}, {"Enabled", true},
       {"AllowAutoDeactivate", true}, {"Tooltip", ""}, {"Transparent", true}, {"DoubleBuffer", false},
       {"AllowFocus", false}, {"AllowFocusRing", true}, {"AllowTabs", false}, {"InitialParent", ""}});
  AddControl("QuesBtn", std::make_unique<framework::Canvas>());
  QuesBtn().SetBackdrop(Ques());
  SetProperties(QuesBtn(), quesBtn);
  // A click on the picture opens the help window.
  QuesBtn().AddEventHandler("MouseDown", RuntimeCreateDelegate(this, &ControlWnd::QuesBtn_MouseDown));

  // 450 + 90 = 540 matches OutFld's right edge (20 + 520), as ClearBtn's Left matches its left
  // edge.
  static const LayoutRecord printBtn = EncodeRecord<framework::PushButton>(
      {{"Name", "PrintBtn"}, {"Index", kNoIndex}, {"Left", 450}, {"Top", 530}, {"Width", 90}, {"Height", 30},
       {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 5},
       {"TabPanelIndex", 0}, {"TabStop", true}, {"Visible", true}, {"Enabled", true}, {"AllowAutoDeactivate", true},
       {"Tooltip", ""}, {"Transparent", true}, {"Caption", "Print"}, {"Default", true}, {"Cancel", false},
       {"MacButtonStyle", 0}, {"FontName", "Times"}, {"FontSize", 14.0}, {"FontUnit", 0}, {"Bold", true},
       {"Italic", false}, {"Underline", false}, {"InitialParent", ""}});
  AddControl("PrintBtn", std::make_unique<framework::PushButton>());
  SetProperties(PrintBtn(), printBtn);
  PrintBtn().AddEventHandler("Action", RuntimeCreateDelegate(this, &ControlWnd::PrintBtn_Action));

  // The heading of the two radio buttons; it has no handler.
  static const LayoutRecord bevelButton1 = EncodeRecord<framework::BevelButton>(
      {{"AllowAutoDeactivate", true}, {"Tooltip", ""}, {"Transparent", false}, {"Name", "BevelButton1"},
       {"Index", kNoIndex}, {"Left", 215}, {"Top", 140}, {"Width", 168}, {"Height", 50}, {"LockLeft", true},
       {"LockTop", true}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 12}, {"TabPanelIndex", 0},
       {"TabStop", false}, {"Visible", true}, {"Enabled", true}, {"Caption", "Compute Statistics"},
       {"CaptionAlignment", 3}, {"CaptionPosition", 2}, {"CaptionDelta", 0}, {"IconAlignment", 2}, {"IconDeltaX", 0},
       {"IconDeltaY", 0}, {"BevelStyle", 3}, {"MenuStyle", 0}, {"ButtonStyle", 0}, {"Value", false},
       {"HasBackgroundColor", false}, {"BackgroundColor", kBlack}, {"TextColor", kBlack}, {"AllowFocus", false},
       {"FontName", "System"}, {"FontSize", 12.0}, {"FontUnit", 0}, {"Bold", true}, {"Italic", false},
       {"Underline", false}, {"InitialParent", ""}});
  AddControl("BevelButton1", std::make_unique<framework::BevelButton>());
  // The icon goes on before the record, like LoadBtn's.
  BevelButton1().SetIcon(Two());
  SetProperties(BevelButton1(), bevelButton1);

  // The two radio buttons start at Left 388, five points right of BevelButton1's edge (215 + 168 =
  // 383). They sit at Top 140 and 172, and tab 13 then 14.
  static const LayoutRecord rawRadioButton = EncodeRecord<framework::RadioButton>(
      {{"Name", "RawRadioButton"}, {"Index", kNoIndex}, {"Left", 388}, {"Top", 140}, {"Width", 90}, {"Height", 20},
       {"LockLeft", true}, {"LockTop", true}, {"LockRight", false}, {"LockBottom", false}, {"TabIndex", 13},
       {"TabPanelIndex", 0}, {"TabStop", true}, {"Visible", true}, {"Enabled", true}, {"AllowAutoDeactivate", true},
       {"Tooltip", ""}, {"Transparent", true}, {"Caption", "Raw data"}, {"Value", false}, {"FontName", "Times"},
       {"FontSize", 14.0}, {"FontUnit", 0}, {"Bold", false}, {"Italic", false}, {"Underline", false},
       {"InitialParent", ""}});
  AddControl("RawRadioButton", std::make_unique<framework::RadioButton>());
  SetProperties(RawRadioButton(), rawRadioButton);
  // Only MouseDown is handled; the click coordinates go on to BiasAnalysis.
  RawRadioButton().AddEventHandler("MouseDown", RuntimeCreateDelegate(this, &ControlWnd::RawRadioButton_MouseDown));

  static const LayoutRecord centerRadioButton = EncodeRecord<framework::RadioButton>(
      {{"Name", "CenterRadioButton"}, {"Index", kNoIndex}, {"Left", 388}, {"Top", 172}, {"Width", 100},
       {"Height", 20}, {"LockLeft", true}, {"LockTop", true}, {"LockRight", false}, {"LockBottom", false},
       {"TabIndex", 14}, {"TabPanelIndex", 0}, {"TabStop", true}, {"Visible", true}, {"Enabled", true},
       {"AllowAutoDeactivate", true}, {"Tooltip", ""}, {"Transparent", true}, {"Caption", "X Centered"},
       {"Value", false}, {"FontName", "Times"}, {"FontSize", 14.0}, {"FontUnit", 0}, {"Bold", false},
       {"Italic", false}, {"Underline", false}, {"InitialParent", ""}});
  AddControl("CenterRadioButton", std::make_unique<framework::RadioButton>());
  SetProperties(CenterRadioButton(), centerRadioButton);
  CenterRadioButton().AddEventHandler("MouseDown",
                                      RuntimeCreateDelegate(this, &ControlWnd::CenterRadioButton_MouseDown));
}

// The two hover handlers only toggle the label; no other code here changes its visibility.
void ControlWnd::VMtitle_MouseEnter(framework::Canvas&) { cTxt().SetVisible(true); }

void ControlWnd::VMtitle_MouseExit(framework::Canvas&) { cTxt().SetVisible(false); }

// The `::` prefix is needed because the unqualified name would find this member itself; it calls
// the global function with this window.
void ControlWnd::ClearBtn_Action(framework::PushButton&) { ::ClearBtn_Action(*this); }

void ControlWnd::LoadBtn_Action(framework::BevelButton&) { ::LoadBtn_Action(*this); }

// Builds the help window when it has been closed, and brings it to the front.
bool ControlWnd::QuesBtn_MouseDown(framework::Canvas&, Integer, Integer) {
  DescriptionWnd().Show();
  return false;
}

void ControlWnd::PrintBtn_Action(framework::PushButton&) { ::PrintBtn_Action(*this); }

bool ControlWnd::RawRadioButton_MouseDown(framework::RadioButton&, Integer x, Integer y) {
  // BiasAnalysis's answer is returned unchanged as the handler's result.
  return BiasAnalysis::RawRadioButton_MouseDown(*this, x, y);
}

bool ControlWnd::CenterRadioButton_MouseDown(framework::RadioButton&, Integer x, Integer y) {
  return BiasAnalysis::CenterRadioButton_MouseDown(*this, x, y);
}

void ControlWnd::AddMenuHandlers(framework::Window& window) {
  // Binds only two items. Print is not bound, and this window's EnableMenuItems leaves it
  // disabled.
  auto& self = framework::RuntimeCheckCast<class ControlWnd>(&window);
  self.AddMenuHandler("DescriptionMenuItem", RuntimeCreateDelegate(&self, &ControlWnd::DescriptionMenuItem_Action));
  self.AddMenuHandler("AboutMenuItem", RuntimeCreateDelegate(&self, &ControlWnd::AboutMenuItem_Action));
}

// Closing the main window ends the program; the framework's CloseAllWindows serves Quit.
void ControlWnd::Event_Close() { framework::Quit(0); }

// Hides the About window, building one (hidden at once) when it has been closed, and
// makes CR the report's line end.
void ControlWnd::Event_Activate() {
  AboutWnd().Hide();
  // Reset on every activation, not only once at Open, so the value is CR again whenever this
  // window comes to the front.
  Module1::kEOL = framework::Chr(13);
}

// The File menu's "Print" is left to the help window; the report has its own button.
void ControlWnd::Event_EnableMenuItems() {
  // The item that brings the main window forward is greyed while the main window is already in
  // front.
  SetItemEnabled(ControlMenuItem(), false);
  SetItemEnabled(DescriptionMenuItem(), true);
  SetItemEnabled(AboutMenuItem(), true);
}

// Until a data set is loaded the analyses refuse to run.
void ControlWnd::Event_Open() {
  // Open runs once per build, so a rebuilt window also starts with no data marked as loaded.
  Module1::dirtyc = "no";
  Module1::dirtyData = "no";
}

// Returning false lets the menu item's own Action run as well.
bool ControlWnd::DescriptionMenuItem_Action() {
  DescriptionWnd().Show();
  return false;
}

// Like the handler above: shows the About window, then lets the item's own Action run.
bool ControlWnd::AboutMenuItem_Action() {
  AboutWnd().Show();
  return false;
}
