/*
 * Builds the help window from stored layout records and serves its events. Class() binds six
 * members, and the framework raises them while building in a fixed order: the window record, then
 * two stacked text areas whose inner one receives HelpText(), then the menu bindings, then Open,
 * which bolds the first line. The free function DescriptionWnd() returns the open help window or
 * builds a new one. Printing walks the inner area's styled text block by block onto printer pages
 * sized by the constants below.
 */
#include "help/description_wnd.h"

#include <memory>

#include "framework/layout_record.h"
#include "framework/printing.h"
#include "framework/text.h"
#include "help/help_text.h"
#include "mainwindow/control_wnd.h"
#include "shell/about_wnd.h"
#include "shell/menu.h"

using framework::Color;
using framework::EncodeRecord;
using framework::Integer;
using framework::LayoutRecord;
using framework::RuntimeCreateDelegate;
using framework::SetProperties;

namespace {

// The page every printer is taken to have, in points, whatever its paper. A block leaves
// 36 points at the page's left and top and 12 at its right and bottom.
constexpr Integer kPageWidth = 540;
constexpr Integer kPageHeight = 648;
constexpr Integer kMargin = 36;
// 36 + 492 = 528 ends a block 12 points short of the 540 width, and 36 + 600 = 636 ends it 12
// short of 648; the 48 is written out, not derived from kMargin, so changing kMargin alone shifts
// the right and bottom gaps.
constexpr Integer kBlockWidth = kPageWidth - 48;
constexpr Integer kBlockHeight = kPageHeight - 48;

}  // namespace

// The function-local static is built on the first call and shared after that. Activate, KeyDown
// and MouseDown are left unbound, so the class does not implement them.
const framework::WindowClass& DescriptionWnd::Class() {
  static const framework::WindowClass windowClass(
      "DescriptionWnd.DescriptionWnd",
      framework::WindowEvents<class DescriptionWnd>{.Layout = &DescriptionWnd::Layout,
                                                    .CreateControls = &DescriptionWnd::CreateControls,
                                                    .AddMenuHandlers = &DescriptionWnd::AddMenuHandlers,
                                                    .Open = &DescriptionWnd::Event_Open,
                                                    .Close = &DescriptionWnd::Event_Close,
                                                    .EnableMenuItems = &DescriptionWnd::Event_EnableMenuItems});
  return windowClass;
}

// The free function shares the class's name, so the type must be named with `class
// DescriptionWnd`. Each call returns the open help window, or builds and shows a new one when it
// has been closed.
class DescriptionWnd& DescriptionWnd() { return framework::ImplicitWindow<class DescriptionWnd>(); }

void DescriptionWnd::Layout() {
  // Encoded once, on the first build; later builds reuse the same record. Visible true makes
  // building show the window, and the width and height of 480 × 560 lie within the 64..600 limits.
  static const LayoutRecord record = EncodeRecord<framework::Window>(
      {{"Width", 480}, {"Height", 560}, {"MinimumWidth", 64}, {"MinimumHeight", 64}, {"MaximumWidth", 600},
       {"MaximumHeight", 600}, {"Type", 0}, {"Title", "Description"}, {"HasCloseButton", true},
       {"HasMaximizeButton", true}, {"HasMinimizeButton", true}, {"HasFullScreenButton", false},
       {"Resizeable", true}, {"Composite", false}, {"MacProcID", 0}, {"FullScreen", false}, {"DefaultLocation", 0},
       {"Visible", true}, {"HasBackgroundColor", false}, {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0x00}},
       {"MenuBarVisible", true}, {"LiveResize", false}});
  // Runs before CreateControls, so the window's size and title are set before any control is
  // placed.
  SetProperties(*this, record);
}

void DescriptionWnd::CreateControls() { CreateControls0(); }

// The outer text area is the bordered, read-only frame; the inner one, lying in it at the
// same place, holds the help text and may be edited and styled.
void DescriptionWnd::CreateControls0() {
  // The outer frame sits directly on the window (empty InitialParent). All four locks are set, so
  // it follows the window's resizes, and its value is a single CR.
  static const LayoutRecord describeFld = EncodeRecord<framework::TextArea>(
      {{"InitialParent", ""},
       {"DataField", ""},
       {"DataSource", ""},
       {"ReadOnly", true},
       {"Underline", false},
       {"Italic", false},
       {"Bold", false},
       {"Visible", true},
       {"Transparent", true},
       {"TextColor", Color{0x00, 0x00, 0x00, 0x00}},
       {"Multiline", true},
       {"LineSpacing", 1.0},
       {"LineHeight", 0.0},
       {"HideSelection", true},
       {"Format", ""},
       {"Enabled", true},
       {"TabStop", false},
       {"TabPanelIndex", 0},
       {"TabIndex", 0},
       {"LockBottom", true},
       {"LockRight", true},
       {"LockTop", true},
       {"LockLeft", true},
       {"Height", 547},
       {"Width", 480},
       {"Top", -1},
       {"Left", -1},
       {"Index", -2147483648LL},
       {"Name", "DescribeFld"},
       {"AllowAutoDeactivate", true},
       {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0x00}},
       {"HasBorder", true},
       {"Tooltip", ""},
       {"HasHorizontalScrollbar", false},
       {"HasVerticalScrollbar", true},
       {"AllowStyledText", false},
       {"AllowFocusRing", false},
       {"FontName", "Courier"},
       {"FontSize", 10.0},
       {"FontUnit", 0},
       {"Value", "\r"},
       {"AllowTabs", false},
       {"TextAlignment", 0},
       {"AllowSpellChecking", false},
       {"MaximumCharactersAllowed", 0},
       {"ValidationMask", ""}});
  // Registration must come first: DescribeFld() looks the control up by name, and would throw
  // NilObjectException if SetProperties came before AddControl.
  AddControl("DescribeFld", std::make_unique<framework::TextArea>());
  SetProperties(DescribeFld(), describeFld);

  // InitialParent names DescribeFld, so the outer area must already be registered when this record
  // is applied. It is one point narrower (479 against 480) and two shorter (545 against 547).
  // HelpText() is read only once, because the record is static.
  static const LayoutRecord describeFld2 = EncodeRecord<framework::TextArea>(
      {{"InitialParent", "DescribeFld"},
       {"DataField", ""},
       {"DataSource", ""},
       {"ReadOnly", false},
       {"Underline", false},
       {"Italic", false},
       {"Bold", false},
       {"Visible", true},
       {"Transparent", true},
       {"TextColor", Color{0x00, 0x00, 0x00, 0x00}},
       {"Multiline", true},
       {"LineSpacing", 1.0},
       {"LineHeight", 0.0},
       {"HideSelection", true},
       {"Format", ""},
       {"Enabled", true},
       {"TabStop", false},
       {"TabPanelIndex", 0},
       {"TabIndex", 0},
       {"LockBottom", true},
       {"LockRight", true},
       {"LockTop", true},
       {"LockLeft", true},
       {"Height", 545},
       {"Width", 479},
       {"Top", -1},
       {"Left", -1},
       {"Index", -2147483648LL},
       {"Name", "DescribeFld2"},
       {"AllowAutoDeactivate", true},
       {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0x00}},
       {"HasBorder", false},
       {"Tooltip", ""},
       {"HasHorizontalScrollbar", false},
       {"HasVerticalScrollbar", true},
       {"AllowStyledText", true},
       {"AllowFocusRing", false},
       {"FontName", "System"},
       {"FontSize", 11.0},
       {"FontUnit", 0},
       {"Value", HelpText()},
       {"AllowTabs", false},
       {"TextAlignment", 0},
       {"AllowSpellChecking", false},
       {"MaximumCharactersAllowed", 0},
       {"ValidationMask", ""}});
  AddControl("DescribeFld2", std::make_unique<framework::TextArea>());
  SetProperties(DescribeFld2(), describeFld2);
}

void DescriptionWnd::AddMenuHandlers(framework::Window& window) {
  // Checks that the window being built is a DescriptionWnd, so each delegate binds to this very
  // instance.
  auto& self = framework::RuntimeCheckCast<class DescriptionWnd>(&window);
  // A handler that returns false lets ChooseMenuItem also run the item's own Action, so these
  // bindings add to the items' behaviour rather than replace it.
  self.AddMenuHandler("ControlMenuItem", RuntimeCreateDelegate(&self, &DescriptionWnd::ControlMenuItem_Action));
  self.AddMenuHandler("AboutMenuItem", RuntimeCreateDelegate(&self, &DescriptionWnd::AboutMenuItem_Action));
  self.AddMenuHandler("FilePrint", RuntimeCreateDelegate(&self, &DescriptionWnd::FilePrint_Action));
}

// Print serves only the help window, and no other window enables it.
void DescriptionWnd::Event_Close() { SetItemEnabled(FilePrint(), false); }

// Sets the title, the first line, bold and leaves the cursor at the start with nothing selected.
void DescriptionWnd::Event_Open() {
  framework::TextArea& text = DescribeFld2();
  text.SetSelStart(0);
  // Field 1 of the CR-separated text is the title line. For "Abc\rdef" it is "Abc", of length 3,
  // so characters 0 to 2 are selected and made bold.
  text.SetSelLength(framework::Len(framework::NthField(text.Text(), "\r", 1)));
  text.SetSelBold(true);
  // A zero length leaves the caret at 0 with nothing selected.
  text.SetSelLength(0);
}

// UpdateMenus has just disabled every item that is not enabled automatically. Any item left out
// here stays grey while this window is in front.
void DescriptionWnd::Event_EnableMenuItems() {
  SetItemEnabled(ControlMenuItem(), true);
  SetItemEnabled(AboutMenuItem(), true);
  SetItemEnabled(FilePrint(), true);
}

// Shows the main window, building it when none is open; returning false lets the item's own Action
// run as well.
bool DescriptionWnd::ControlMenuItem_Action() {
  ControlWnd().Show();
  return false;
}

bool DescriptionWnd::AboutMenuItem_Action() {
  AboutWnd().Show();
  return false;
}

// Prints the text as it now stands, edits and styles included, one block per page; a new
// page starts only between blocks. A cancelled print dialog prints nothing.
bool DescriptionWnd::FilePrint_Action() {
  // Owns the printer graphics; the unique_ptr releases them when the method returns, on every
  // path.
  const std::unique_ptr<framework::Graphics> g = framework::OpenPrinterDialog();
  if (g == nullptr) return false;
  // Wraps the text at 492 points. Each DrawBlock fills at most 600 points at (36, 36); text
  // needing three blocks gives three pages and two NextPage calls, with no blank page at the end.
  const std::unique_ptr<framework::StyledTextPrinter> printer = DescribeFld2().styledTextPrinter(*g, kBlockWidth);
  while (!printer->Eof()) {
    printer->DrawBlock(kMargin, kMargin, kBlockHeight);
    if (!printer->Eof()) g->NextPage();
  }
  return false;
}
