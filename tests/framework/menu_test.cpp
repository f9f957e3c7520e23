/*
 * Checks the menu bar that every window shares. It covers MenuItem trees found by name, shortcut
 * texts turned into Qt key sequences, and the Qt menus each window shows over the items' single
 * set of QActions. The fixture registers an Application holding the test bar, and the DocWnd
 * windows add a handler for the Print item. The tests then follow how UpdateMenus and window
 * activation set enabled states, and how a chosen item reaches the front window's handler and has
 * its exceptions reported. For Quit, they check that every window closes and the event loop ends.
 */
#include "framework/menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/exceptions.h"
#include "framework/window.h"
#include "window_test_support.h"

namespace framework {
namespace {

using windowtest::ProcessEvents;

// Sets the name before the caption and shortcut. autoEnabled marks an item that UpdateMenus leaves
// enabled before the front window's EnableMenuItems runs.
std::unique_ptr<MenuItem> NewItem(std::unique_ptr<MenuItem> item, const String& name, const String& caption,
                                  const String& shortcut = "", bool autoEnabled = false) {
  item->SetName(name);
  item->SetAutoEnabled(autoEnabled);
  item->SetValue(caption);
  item->SetShortcut(shortcut);
  return item;
}

std::unique_ptr<MenuItem> NewItem(const String& name, const String& caption, const String& shortcut = "") {
  return NewItem(std::make_unique<MenuItem>(), name, caption, shortcut);
}

// A bar like the program's: untitled menus and items among titled ones, a separator and
// the quit item, the only one enabled automatically.
std::shared_ptr<MenuBar> TestMenuBar() {
  auto bar = std::make_shared<MenuBar>();
  // Items with an empty caption, like this menu and UntitledMenu8, are counted by the bar but show
  // no entry in a window.
  bar->AddMenu(NewItem("UntitledMenu3", ""));
  bar->AddMenu(NewItem("UntitledMenu2", "File"));
  bar->Child("UntitledMenu2")->AddMenu(NewItem("FilePrint", "Print"));
  // The quit item is a QuitMenuItem so that its action gets Qt's quit role. It is also the only
  // item enabled automatically.
  bar->Child("UntitledMenu2")->AddMenu(NewItem(std::make_unique<QuitMenuItem>(), "FileQuit", "Quit", "Cmd+Q", true));
  bar->Child("UntitledMenu2")->AddMenu(NewItem("UntitledMenu8", ""));
  bar->AddMenu(NewItem("UntitledMenu0", "Edit"));
  bar->Child("UntitledMenu0")->AddMenu(NewItem("EditUndo", "Undo", "Cmd+Z"));
  bar->Child("UntitledMenu0")->AddMenu(NewItem("UntitledMenu1", "-"));
  bar->Child("UntitledMenu0")->AddMenu(NewItem("EditCut", "Cut", "Cmd+X"));
  bar->AddMenu(NewItem("UntitledMenu4", ""));
  return bar;
}

// Finds the item at any depth in the registered application's menu bar, so it needs the fixture's
// Application to be in place.
MenuItem& Item(const String& name) { return *GetAppObject()->MenuBar()->Lookup(name); }

// Counts Close events across every DocWnd; the fixture sets it back to zero before each test.
int closes = 0;

// Document windows that print from the File menu. The first enables "Print" when the
// menus are brought up to date; the second does not.
template <int N>
class DocWnd : public Window {
 public:
  // Each N gets its own class, made once and named "DocWnd1.DocWnd1" for N of 1. Only the first
  // class has an EnableMenuItems handler, so the second window in front leaves Print disabled.
  static const WindowClass& Class() {
    static const WindowClass windowClass(
        "DocWnd" + std::to_string(N) + ".DocWnd" + std::to_string(N),
        WindowEvents<DocWnd>{.Layout = &DocWnd::Layout,
                             .AddMenuHandlers = &DocWnd::AddMenuHandlers,
                             .Close = &DocWnd::Event_Close,
                             .Activate = &DocWnd::Event_Activate,
                             .EnableMenuItems = N == 1 ? &DocWnd::Event_EnableMenuItems : nullptr});
    return windowClass;
  }
  static DocWnd& Instance() { return ImplicitWindow<DocWnd>(); }
  DocWnd() : Window(Class()) {}

  int printed = 0;
  int activations = 0;
  bool failPrinting = false;

 private:
  // Visible true shows the window as it is laid out, so the window made last is the front one.
  void Layout() { SetProperties(*this, EncodeRecord<Window>({{"Title", "Document"}, {"Visible", true}})); }
  void AddMenuHandlers(Window& window) {
    // The handler is bound to the window passed in, which is first checked to be a DocWnd of this
    // N.
    auto& self = RuntimeCheckCast<DocWnd>(&window);
    self.AddMenuHandler("FilePrint", RuntimeCreateDelegate(&self, &DocWnd::FilePrint_Action));
  }
  void Event_Close() { ++closes; }
  void Event_Activate() { ++activations; }
  void Event_EnableMenuItems() { Item("FilePrint").SetEnabled(true); }
  // Counts before it may throw, so a print that throws is still counted.
  bool FilePrint_Action() {
    ++printed;
    if (failPrinting) throw NilObjectException("no printer");
    return false;
  }
};

class MenuBarTest : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    // The base fixture's setup runs first. The Application with the test bar is then registered
    // before any window is made, because the windows' menus come from that bar.
    WindowTest::SetUp();
    auto app = std::make_unique<Application>();
    app->SetMenuBar(TestMenuBar());
    RuntimeRegisterAppObject(std::move(app));
    closes = 0;
  }
};

TEST(MenuItemTest, AddMenuAppendsAndItemsAreFoundByName) {
  std::shared_ptr<MenuBar> bar = TestMenuBar();

  // Count includes the untitled menus and Item is indexed from zero, so 4 is out of range.
  EXPECT_EQ(bar->Count(), 4);
  EXPECT_EQ(bar->Item(1).Name(), "UntitledMenu2");
  EXPECT_EQ(bar->Item(1).Item(2).Name(), "UntitledMenu8");
  EXPECT_THROW(bar->Item(4), OutOfBoundsException);
  // Child looks among the direct children only, Lookup at any depth.
  EXPECT_EQ(bar->Child("FilePrint"), nullptr);
  ASSERT_NE(bar->Lookup("FilePrint"), nullptr);
  EXPECT_EQ(bar->Lookup("FilePrint")->Value(), "Print");
  EXPECT_EQ(bar->Lookup("FilePrint"), bar->Lookup("FilePrint"));
  EXPECT_EQ(bar->Lookup("Nothing"), nullptr);
}

struct ShortcutCase {
  const char* text;
  QKeySequence keys;
};

class ShortcutTest : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTest, BecomesThePlatformsKeys) { EXPECT_EQ(ShortcutKeys(GetParam().text), GetParam().keys); }

// "Cmd" becomes Qt's CTRL and "Option" becomes ALT; an empty or unknown text gives an empty
// sequence.
INSTANTIATE_TEST_SUITE_P(Texts, ShortcutTest,
                         testing::Values(ShortcutCase{"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                                         ShortcutCase{"Cmd+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
                                         ShortcutCase{"Cmd+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                                         ShortcutCase{"Option+Cmd+P", QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_P)},
                                         ShortcutCase{"F5", QKeySequence(Qt::Key_F5)},
                                         ShortcutCase{"", QKeySequence()},
                                         ShortcutCase{"Cmd+Nonsense", QKeySequence()}));

TEST_F(MenuBarTest, EveryWindowShowsTheCaptionedEntriesOverTheSameActions) {
  DocWnd<1>& first = DocWnd<1>::Instance();
  DocWnd<2>& second = DocWnd<2>::Instance();

  for (Window* window : {static_cast<Window*>(&first), static_cast<Window*>(&second)}) {
    const QList<QAction*> menus = window->QtWindow().menuBar()->actions();
    // Only File and Edit appear, because the bar's empty-captioned menus make no entry;
    // UntitledMenu8 makes none inside File either.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "File");
    EXPECT_EQ(menus[1]->text(), "Edit");
    // Both windows hold the item's own QAction, so one change to it shows in each.
    EXPECT_EQ(menus[0]->menu()->actions(), (QList<QAction*>{Item("FilePrint").QtAction(), Item("FileQuit").QtAction()}));
    const QList<QAction*> edit = menus[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 3);
    EXPECT_EQ(edit[0], Item("EditUndo").QtAction());
    EXPECT_TRUE(edit[1]->isSeparator());
    EXPECT_EQ(edit[2], Item("EditCut").QtAction());
  }
  EXPECT_EQ(Item("FileQuit").QtAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(Item("FileQuit").QtAction()->menuRole(), QAction::QuitRole);
  EXPECT_EQ(Item("FilePrint").QtAction()->menuRole(), QAction::NoRole);
}

// The caption "-" stays the item's Value; the action shows only the line.
TEST_F(MenuBarTest, ASeparatorShowsNoText) {
  const QList<QAction*> edit = DocWnd<1>::Instance().QtWindow().menuBar()->actions()[1]->menu()->actions();

  ASSERT_TRUE(edit[1]->isSeparator());
  EXPECT_EQ(edit[1]->text().toStdString(), "");
  EXPECT_EQ(Item("UntitledMenu1").Value(), "-");
  EXPECT_EQ(edit[0]->text(), "Undo");
}

TEST_F(MenuBarTest, AnEnabledStateShowsInEveryWindowAtOnce) {
  DocWnd<1>& first = DocWnd<1>::Instance();
  DocWnd<2>& second = DocWnd<2>::Instance();
  QAction* printInFirst = first.QtWindow().menuBar()->actions()[0]->menu()->actions()[0];
  QAction* printInSecond = second.QtWindow().menuBar()->actions()[0]->menu()->actions()[0];

  Item("FilePrint").SetEnabled(false);
  EXPECT_FALSE(printInFirst->isEnabled());
  EXPECT_FALSE(printInSecond->isEnabled());

  Item("FilePrint").SetEnabled(true);
  EXPECT_TRUE(printInFirst->isEnabled());
  EXPECT_TRUE(printInSecond->isEnabled());
}

TEST_F(MenuBarTest, OnlyAutomaticallyEnabledItemsAreEnabledBeforeTheFrontWindowsEnableMenuItems) {
  DocWnd<1>& first = DocWnd<1>::Instance();
  DocWnd<2>& second = DocWnd<2>::Instance();
  Item("EditUndo").SetEnabled(true);

  // The window made last is in front, and DocWnd<2> has no EnableMenuItems.
  EXPECT_EQ(FrontWindow(), &second);
  // UpdateMenus disables the items not enabled automatically, even Undo, which was enabled just
  // before. It then lets the front window's EnableMenuItems turn items back on.
  UpdateMenus();
  EXPECT_TRUE(Item("FileQuit").Enabled());
  EXPECT_FALSE(Item("FilePrint").Enabled());
  EXPECT_FALSE(Item("EditUndo").Enabled());
  EXPECT_TRUE(Item("UntitledMenu2").Enabled());  // the menus themselves stay as they are

  // Showing the first window brings it to the front, so the next update runs its EnableMenuItems,
  // which enables Print only.
  first.Show();
  UpdateMenus();
  EXPECT_TRUE(Item("FilePrint").Enabled());
  EXPECT_TRUE(Item("FilePrint").QtAction()->isEnabled());
  EXPECT_FALSE(Item("EditCut").QtAction()->isEnabled());
}

TEST_F(MenuBarTest, EnableMenuItemsRunsWhenTheWindowBecomesActiveAndBeforeAMenuIsShown) {
  DocWnd<1>& window = DocWnd<1>::Instance();
  // Activation arrives through the event queue, so events are processed before the counts are
  // checked.
  ProcessEvents();
  EXPECT_EQ(window.activations, 1);
  EXPECT_TRUE(Item("FilePrint").Enabled());

  Item("FilePrint").SetEnabled(false);
  // The File menu's aboutToShow is emitted by hand, standing for the menu being opened, and it
  // runs EnableMenuItems again.
  emit window.QtWindow().menuBar()->actions()[0]->menu()->aboutToShow();
  EXPECT_TRUE(Item("FilePrint").Enabled());
}

TEST_F(MenuBarTest, AChosenItemRunsTheHandlerOfTheFrontWindow) {
  DocWnd<1>& first = DocWnd<1>::Instance();
  DocWnd<2>& second = DocWnd<2>::Instance();

  // A trigger runs the FilePrint handler of the front window only.
  Item("FilePrint").QtAction()->trigger();
  EXPECT_EQ(second.printed, 1);
  EXPECT_EQ(first.printed, 0);

  first.Show();
  Item("FilePrint").QtAction()->trigger();
  EXPECT_EQ(first.printed, 1);
  EXPECT_EQ(second.printed, 1);

  first.Hide();  // a hidden window is not in front
  Item("FilePrint").QtAction()->trigger();
  EXPECT_EQ(second.printed, 2);
}

TEST_F(MenuBarTest, AnExceptionInAMenuHandlerIsReportedAndTheApplicationGoesOn) {
  DocWnd<1>& window = DocWnd<1>::Instance();
  window.failPrinting = true;

  // The exception is caught around the handler and shown as a message, so the second trigger still
  // runs.
  Item("FilePrint").QtAction()->trigger();
  window.failPrinting = false;
  Item("FilePrint").QtAction()->trigger();

  EXPECT_EQ(window.printed, 2);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "An exception of class NilObjectException was not handled.\nMessage: no printer");
}

TEST_F(MenuBarTest, ChoosingQuitClosesEveryWindowAndEndsTheEventLoop) {
  DocWnd<1>::Instance();
  DocWnd<2>::Instance();

  QEventLoop loop;
  // The trigger is queued so that it runs inside the loop, which the quit must end; exec then
  // returns 0.
  QTimer::singleShot(0, Item("FileQuit").QtAction(), &QAction::trigger);
  const int exitCode = loop.exec();

  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(FrontWindow(), nullptr);
  // The closed window is no longer kept as its class's implicit window.
  EXPECT_EQ(GetImplicitWindow("DocWnd1.DocWnd1"), nullptr);
  // Qt ends every event loop started after a quit at once until the application's own
  // loop has run; run it briefly so that the tests after this one can wait for events.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QApplication::exec();
}

}  // namespace
}  // namespace framework
