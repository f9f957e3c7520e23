/*
 * Tests that a window class reached through ImplicitWindow is built by running its Layout,
 * CreateControls, AddMenuHandlers and Open events in that order, then shown, and that its controls
 * get their pictures, records, handlers, parents, lock behaviour and focus order. Each test window
 * binds its events once, in a static WindowClass, as member pointers in WindowEvents; SplashWnd
 * appends every event it sees to the shared Log so tests can compare the sequence. The fixture
 * runs the base SetUp and then empties the log, so each test reads only its own entries. The final
 * tests check the signature texts of events and that control and menu handlers whose signatures
 * don't match their event are refused.
 */
#include "framework/window.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/layout_record.h"
#include "framework/timer.h"
#include "window_test_support.h"

namespace framework {
namespace {

using windowtest::Click;
using windowtest::PressKey;
using windowtest::ProcessEvents;

// What the test windows did, in order.
std::vector<String>& Log() {
  // A function-local static, so it outlives every window and test; only WindowConstructionTest
  // clears it, in SetUp.
  static std::vector<String> log;
  return log;
}

// The 8-pixel width is what the backdrop test checks, to prove that the canvas record applied
// after SetBackdrop kept the picture.
PicturePtr SmallPicture() {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return std::make_shared<Picture>(image);
}

// A splash window like the program's first one: a picture, a label locked to all four
// edges, and handlers for keys and presses in the window.
class SplashWnd : public Window {
 public:
  // Built once, on first call; its name is the key GetImplicitWindow answers to. Events not given
  // here (Close, Activate, EnableMenuItems, Paint) are the ones IsEventImplemented reports as
  // absent.
  static const WindowClass& Class() {
    static const WindowClass windowClass(
        "SplashWnd.SplashWnd", WindowEvents<SplashWnd>{.Layout = &SplashWnd::Layout,
                                                       .CreateControls = &SplashWnd::CreateControls,
                                                       .AddMenuHandlers = &SplashWnd::AddMenuHandlers,
                                                       .Open = &SplashWnd::Event_Open,
                                                       .KeyDown = &SplashWnd::Event_KeyDown,
                                                       .MouseDown = &SplashWnd::Event_MouseDown});
    return windowClass;
  }
  // Gives the open implicit window, or builds a new one when none is open, as after a Close.
  static SplashWnd& Instance() { return ImplicitWindow<SplashWnd>(); }

  // Every construction takes the next value of the shared counter, so a rebuilt window has a new
  // serial while the same window keeps its own.
  SplashWnd() : Window(Class()), serial_(++serials_) {}
  int Serial() const { return serial_; }

  // ControlAs finds a control by name and class; the tests show it throws NilObjectException for
  // an unknown name and TypeMismatchException for the wrong class.
  Canvas& Canvas1() { return ControlAs<Canvas>("Canvas1"); }
  Label& StaticText1() { return ControlAs<Label>("StaticText1"); }
  Label& Inner() { return ControlAs<Label>("Inner"); }

  // Bound in CreateControls0 as the canvas's MouseEnter handler; the test sends a QEnterEvent and
  // expects this entry last in the log.
  void Canvas1_MouseEnter(Canvas&) { Log().push_back("Canvas1_MouseEnter"); }

 private:
  // The record is encoded once but applied on every build, so a window rebuilt after a Close gets
  // the same size, limits and title. Width 329 and Height 269 set the content size; the minimum
  // and maximum become the Qt window's limits plus the menu bar height.
  void Layout() {
    Log().push_back("Layout");
    static const LayoutRecord record = EncodeRecord<Window>(
        {{"Width", 329}, {"Height", 269}, {"MinimumWidth", 64}, {"MinimumHeight", 64}, {"MaximumWidth", 400},
         {"MaximumHeight", 400}, {"Type", 2}, {"Title", ""}, {"HasCloseButton", true}, {"HasMaximizeButton", true},
         {"HasMinimizeButton", true}, {"HasFullScreenButton", false}, {"Resizeable", true}, {"Composite", false},
         {"MacProcID", 0}, {"FullScreen", false}, {"DefaultLocation", 0}, {"Visible", true},
         {"HasBackgroundColor", true}, {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0}}, {"MenuBarVisible", true},
         {"LiveResize", false}});
    SetProperties(*this, record);
  }

  void CreateControls() {
    Log().push_back("CreateControls");
    CreateControls0();
  }

  // Each control is finished before the next: picture, then record, then handlers.
  void CreateControls0() {
    // The backdrop is set before this record is applied, and the test checks that the record
    // leaves it in place.
    static const LayoutRecord canvasRecord = EncodeRecord<Canvas>(
        {{"InitialParent", ""}, {"Transparent", true}, {"Visible", true}, {"AllowFocus", false}, {"Height", 229},
         {"Width", 309}, {"Top", 10}, {"Left", 10}, {"Index", -2147483648LL}, {"Name", "Canvas1"}});
    AddControl("Canvas1", std::make_unique<Canvas>());
    Canvas1().SetBackdrop(SmallPicture());
    SetProperties(Canvas1(), canvasRecord);
    // Bound after the record is applied; a handler whose signature did not match MouseEnter would
    // throw TypeMismatchException here.
    Canvas1().AddEventHandler("MouseEnter", RuntimeCreateDelegate(this, &SplashWnd::Canvas1_MouseEnter));

    // Locked to all four edges, so a resize of 40 by 30 grows it from 325 by 14 to 365 by 44 while
    // its left and top stay at 3 and 245.
    static const LayoutRecord labelRecord = EncodeRecord<Label>(
        {{"InitialParent", ""}, {"Bold", true}, {"TextColor", Color{0xC2, 0, 0, 0}}, {"LockBottom", true},
         {"LockRight", true}, {"LockTop", true}, {"LockLeft", true}, {"Height", 14}, {"Width", 325}, {"Top", 245},
         {"Left", 3}, {"Name", "StaticText1"}, {"TextAlignment", 2}, {"Value", "\xC2\xA9 1999 the authors"},
         {"FontName", "System"}, {"FontSize", 11.0}, {"FontUnit", 0}});
    AddControl("StaticText1", std::make_unique<Label>());
    SetProperties(StaticText1(), labelRecord);

    // A label inside the canvas, given in the window's coordinates and locked to the bottom.
    static const LayoutRecord innerRecord = EncodeRecord<Label>(
        {{"Name", "Inner"}, {"Left", 30}, {"Top", 200}, {"Width", 50}, {"Height", 20}, {"LockBottom", true},
         {"Value", "inner"}, {"InitialParent", "Canvas1"}});
    AddControl("Inner", std::make_unique<Label>());
    SetProperties(Inner(), innerRecord);
  }

  // Receives the window as a parameter and casts it back to SplashWnd with RuntimeCheckCast before
  // binding the menu item.
  void AddMenuHandlers(Window& window) {
    Log().push_back("AddMenuHandlers");
    auto& self = RuntimeCheckCast<SplashWnd>(&window);
    self.AddMenuHandler("AboutMenuItem", RuntimeCreateDelegate(&self, &SplashWnd::AboutMenuItem_Action));
  }

  // The test expects "not shown yet" here, which shows Open runs after the controls have their
  // records but before the window is shown.
  void Event_Open() {
    Log().push_back("Open: " + StaticText1().Text() + (Visible() ? ", shown" : ", not shown yet"));
  }
  // Logs the key text; the test shows a left-arrow press, which has no text, arriving here as
  // "\x1c".
  bool Event_KeyDown(const String& key) {
    Log().push_back("KeyDown " + key);
    return false;
  }
  // Coordinates are in the window's content: a press at 2,3 on the label at 3,245 arrives as
  // 5,248, and one at 4,4 on the canvas at 10,10 as 14,14.
  bool Event_MouseDown(Integer x, Integer y) {
    Log().push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return false;
  }
  bool AboutMenuItem_Action() { return false; }

  // Shared by all SplashWnd instances and never reset, so serials stay distinct across tests too.
  static inline int serials_ = 0;
  int serial_;
};

// A window class whose control creation fails half-way.
class BrokenWnd : public Window {
 public:
  static const WindowClass& Class() {
    static const WindowClass windowClass("BrokenWnd.BrokenWnd",
                                         WindowEvents<BrokenWnd>{.CreateControls = &BrokenWnd::CreateControls});
    return windowClass;
  }
  BrokenWnd() : Window(Class()) {}

 private:
  // Asking for the Label just added as a PushButton throws part-way through the build; the test
  // expects that exception to leave ImplicitWindow and no window to be registered.
  void CreateControls() {
    AddControl("First", std::make_unique<Label>());
    ControlAs<PushButton>("First");  // the wrong class
  }
};

// A form whose buttons take the focus in another order than they were created in.
class FormWnd : public Window {
 public:
  static const WindowClass& Class() {
    static const WindowClass windowClass("FormWnd.FormWnd",
                                         WindowEvents<FormWnd>{.CreateControls = &FormWnd::CreateControls});
    return windowClass;
  }
  FormWnd() : Window(Class()) {}

  // Returns the Qt widget so tests can follow Qt's focus chain and focus policy.
  QWidget& Button(const String& name) { return ControlAs<PushButton>(name).Widget(); }

 private:
  // TabIndex 4, 5 and 13 with TabStop make the chain Clear, Print, Raw, unlike the creation order;
  // Help, without a tab stop, gets only click focus.
  void CreateControls() {
    struct Tab {
      const char* name;
      int index;
      bool stop;
    };
    // Records are encoded per loop pass, not held static, because each button's values differ.
    for (const Tab tab : {Tab{"Print", 5, true}, Tab{"Help", 6, false}, Tab{"Clear", 4, true}, Tab{"Raw", 13, true}}) {
      AddControl(tab.name, std::make_unique<PushButton>());
      SetProperties(ControlAs<PushButton>(tab.name),
                    EncodeRecord<PushButton>({{"TabIndex", tab.index}, {"TabStop", tab.stop}}));
    }
  }
};

class WindowConstructionTest : public windowtest::WindowTest {
 protected:
  // The base SetUp runs first, then the log is cleared so entries from earlier tests don't leak
  // into this one.
  void SetUp() override {
    WindowTest::SetUp();
    Log().clear();
  }
};

TEST_F(WindowConstructionTest, BuildingRaisesLayoutCreateControlsAddMenuHandlersOpenThenShows) {
  SplashWnd& window = SplashWnd::Instance();

  EXPECT_EQ(Log(), (std::vector<String>{"Layout", "CreateControls", "AddMenuHandlers",
                                        "Open: \xC2\xA9 1999 the authors, not shown yet"}));
  EXPECT_TRUE(window.Visible());
}

TEST_F(WindowConstructionTest, ControlsAreRegisteredInOrderWithPictureRecordAndHandler) {
  SplashWnd& window = SplashWnd::Instance();

  std::vector<String> names;
  for (Control* control : window.Controls()) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<String>{"Canvas1", "StaticText1", "Inner"}));
  // The record applied after the picture left it in place.
  ASSERT_TRUE(window.Canvas1().Backdrop());
  EXPECT_EQ(window.Canvas1().Backdrop()->Width(), 8);
  EXPECT_EQ(window.Canvas1().Widget().geometry(), QRect(10, 10, 309, 229));
  // Later controls lie above earlier ones.
  EXPECT_EQ(window.ContentWidget().children().indexOf(&window.Canvas1().Widget()),
            window.ContentWidget().children().indexOf(&window.StaticText1().Widget()) - 1);

  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&window.Canvas1().Widget(), &enter);
  EXPECT_EQ(Log().back(), "Canvas1_MouseEnter");
}

TEST_F(WindowConstructionTest, TheWindowRecordSetsSizeLimitsTitleAndBackground) {
  SplashWnd& window = SplashWnd::Instance();
  ProcessEvents();

  EXPECT_EQ(window.Title(), "");
  EXPECT_EQ(window.ContentWidget().size(), QSize(329, 269));
  EXPECT_EQ(window.Width(), 329);
  EXPECT_EQ(window.Height(), 269);
  // The Qt window is taller than the 269-pixel content by the menu bar, and that same amount is
  // added to both size limits.
  const int menuBarHeight = window.QtWindow().height() - 269;
  EXPECT_EQ(window.QtWindow().minimumSize(), QSize(64, 64 + menuBarHeight));
  EXPECT_EQ(window.QtWindow().maximumSize(), QSize(400, 400 + menuBarHeight));
  EXPECT_TRUE(window.ContentWidget().autoFillBackground());
  EXPECT_EQ(window.ContentWidget().palette().color(QPalette::Window), QColor(Qt::white));

  // Resizeable false pins both limits to the current size: the new width 560 and the unchanged
  // content height 269, plus the menu bar.
  SetProperties(window, EncodeRecord<Window>({{"Title", "Verimond"}, {"Width", 560}, {"Resizeable", false}}));
  EXPECT_EQ(window.Title(), "Verimond");
  EXPECT_EQ(window.QtWindow().minimumSize(), QSize(560, 269 + menuBarHeight));
  EXPECT_EQ(window.QtWindow().maximumSize(), QSize(560, 269 + menuBarHeight));
  EXPECT_FALSE(window.QtWindow().windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowConstructionTest, ControlRecordsShowInTheirWidgets) {
  SplashWnd& window = SplashWnd::Instance();
  auto& label = static_cast<QLabel&>(window.StaticText1().Widget());

  EXPECT_EQ(label.text(), QString::fromUtf8("\xC2\xA9 1999 the authors"));
  EXPECT_TRUE(label.alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(label.font().bold());
  EXPECT_EQ(label.font().pixelSize(), 11);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0xC2, 0, 0));
  EXPECT_EQ(label.geometry(), QRect(3, 245, 325, 14));
}

TEST_F(WindowConstructionTest, AControlInsideAnotherIsPlacedInItInWindowCoordinates) {
  SplashWnd& window = SplashWnd::Instance();

  EXPECT_EQ(window.Inner().Widget().parentWidget(), &window.Canvas1().Widget());
  EXPECT_EQ(window.Inner().Widget().geometry(), QRect(20, 190, 50, 20));
}

TEST_F(WindowConstructionTest, LockedControlsFollowAResizeOfTheWindow) {
  SplashWnd& window = SplashWnd::Instance();
  ProcessEvents();

  // Growing the Qt window by 40 by 30 grows the content from 329 by 269 to 369 by 299.
  window.QtWindow().resize(window.QtWindow().width() + 40, window.QtWindow().height() + 30);

  EXPECT_EQ(window.ContentWidget().size(), QSize(369, 299));
  // Locked to all four edges: grows with the window.
  EXPECT_EQ(window.StaticText1().Widget().geometry(), QRect(3, 245, 365, 44));
  // Unlocked: stays.
  EXPECT_EQ(window.Canvas1().Widget().geometry(), QRect(10, 10, 309, 229));
  // Locked to the bottom only: moves down, inside its unmoved parent.
  EXPECT_EQ(window.Inner().Top(), 230);
  // Top reads 230 in window coordinates, while the widget, placed in the canvas at top 10, sits at
  // 220.
  EXPECT_EQ(window.Inner().Widget().geometry(), QRect(20, 220, 50, 20));
}

TEST_F(WindowConstructionTest, TheImplicitInstanceIsTheSameWindowWhileItIsOpenShownOrHidden) {
  SplashWnd& first = SplashWnd::Instance();
  EXPECT_EQ(&SplashWnd::Instance(), &first);

  first.Hide();
  EXPECT_FALSE(first.Visible());
  EXPECT_EQ(&SplashWnd::Instance(), &first);
  EXPECT_EQ(GetImplicitWindow("SplashWnd.SplashWnd"), &first);

  first.Show();
  EXPECT_TRUE(first.Visible());
  EXPECT_EQ(SplashWnd::Instance().Serial(), first.Serial());
}

TEST_F(WindowConstructionTest, AfterACloseTheNextCallBuildsANewWindowFromItsRecords) {
  SplashWnd& first = SplashWnd::Instance();
  const int firstSerial = first.Serial();
  first.StaticText1().SetText("changed");

  // Close unregisters the window at once, before its destruction.
  first.Close();
  EXPECT_EQ(GetImplicitWindow("SplashWnd.SplashWnd"), nullptr);
  ProcessEvents();  // the closed window is destroyed

  SplashWnd& second = SplashWnd::Instance();
  EXPECT_NE(second.Serial(), firstSerial);
  // The new window is built from the records again, so the text changed on the first window does
  // not carry over.
  EXPECT_EQ(second.StaticText1().Text(), "\xC2\xA9 1999 the authors");
}

TEST_F(WindowConstructionTest, ClosingByTheCloseButtonForgetsTheWindow) {
  SplashWnd& window = SplashWnd::Instance();

  // Closing through Qt, as with the close button, marks the window closed and unregisters it just
  // as Close does.
  window.QtWindow().close();

  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(GetImplicitWindow("SplashWnd.SplashWnd"), nullptr);
}

TEST_F(WindowConstructionTest, AFailedBuildPassesItsExceptionOnAndLeavesNoWindow) {
  EXPECT_THROW(ImplicitWindow<BrokenWnd>(), TypeMismatchException);
  EXPECT_EQ(GetImplicitWindow("BrokenWnd.BrokenWnd"), nullptr);
  // A second attempt throws again, so the failed build was not kept as the implicit window.
  EXPECT_THROW(ImplicitWindow<BrokenWnd>(), TypeMismatchException);
}

TEST_F(WindowConstructionTest, ControlsWithTabStopTakeTheFocusInTheOrderOfTheirTabIndex) {
  FormWnd& window = ImplicitWindow<FormWnd>();

  EXPECT_EQ(window.Button("Clear").nextInFocusChain(), &window.Button("Print"));
  EXPECT_EQ(window.Button("Print").nextInFocusChain(), &window.Button("Raw"));
  EXPECT_EQ(window.Button("Help").focusPolicy(), Qt::ClickFocus);
}

TEST_F(WindowConstructionTest, ControlsAreFoundByNameAndClass) {
  SplashWnd& window = SplashWnd::Instance();

  EXPECT_EQ(window.ControlByName("Nothing"), nullptr);
  EXPECT_THROW(window.ControlAs<Label>("Nothing"), NilObjectException);
  EXPECT_THROW(window.ControlAs<TextArea>("StaticText1"), TypeMismatchException);
  // A second control under an existing name is refused with RuntimeException.
  EXPECT_THROW(window.AddControl("Canvas1", std::make_unique<Canvas>()), RuntimeException);
}

TEST_F(WindowConstructionTest, IsEventImplementedAnswersForTheEventsTheClassBinds) {
  SplashWnd& window = SplashWnd::Instance();

  for (const char* implemented : {"Layout", "CreateControls", "AddMenuHandlers", "Open", "KeyDown", "MouseDown"}) {
    EXPECT_TRUE(window.IsEventImplemented(implemented)) << implemented;
  }
  for (const char* left : {"Close", "Activate", "EnableMenuItems", "Paint"}) {
    EXPECT_FALSE(window.IsEventImplemented(left)) << left;
  }
}

TEST_F(WindowConstructionTest, KeysAndPressesThatNoControlTakesReachTheWindow) {
  SplashWnd& window = SplashWnd::Instance();

  PressKey(window.QtWindow(), Qt::Key_A, "a");
  PressKey(window.QtWindow(), Qt::Key_Left, "");
  Click(window.ContentWidget(), QPoint(5, 250));
  Click(window.StaticText1().Widget(), QPoint(2, 3));  // a label takes no press
  Click(window.Canvas1().Widget(), QPoint(4, 4));      // nor a canvas without a MouseDown handler

  // Only the last five entries are compared, since building the window logged its own events
  // first.
  EXPECT_EQ(std::vector<String>(Log().end() - 5, Log().end()),
            (std::vector<String>{"KeyDown a", "KeyDown \x1c", "MouseDown 5,250", "MouseDown 5,248",
                                 "MouseDown 14,14"}));
}

// The signature texts of the events, as handlers state them.
TEST(SignatureTextTest, EachEventStatesItsHandlersSignature) {
  EXPECT_EQ(SignatureText<Timer::ActionEvent>::Get(), "( Timer )");
  EXPECT_EQ(SignatureText<PushButton::ActionEvent>::Get(), "( PushButton )");
  EXPECT_EQ(SignatureText<BevelButton::ActionEvent>::Get(), "( BevelButton )");
  EXPECT_EQ(SignatureText<Canvas::MouseDownEvent>::Get(), "( Canvas, Integer, Integer ) as Boolean");
  EXPECT_EQ(SignatureText<RadioButton::MouseDownEvent>::Get(), "( RadioButton, Integer, Integer ) as Boolean");
  EXPECT_EQ(SignatureText<Canvas::MouseEvent>::Get(), "( Canvas )");
  // An empty parameter list is written with two spaces between the parentheses.
  EXPECT_EQ(SignatureText<bool()>::Get(), "(  ) as Boolean");
  EXPECT_EQ(SignatureText<bool(const String&)>::Get(), "( String ) as Boolean");
}

// Handlers whose signature does not match, for a control event or a menu item.
struct Handlers {
  // Each handler matches some event or none; the tests below pair them with the wrong ones.
  void OnCanvas(Canvas&) {}
  bool OnCanvasPress(Canvas&, Integer, Integer) { return false; }
  void OnButton(PushButton&) {}
  void OnTimer(Timer&) {}
  void OnMenu() {}
};

TEST(HookTest, AHandlerWhoseSignatureDoesNotMatchItsEventIsRefused) {
  Handlers handlers;
  Canvas canvas;
  PushButton button;
  Timer timer;

  EXPECT_THROW(canvas.AddEventHandler("MouseDown", RuntimeCreateDelegate(&handlers, &Handlers::OnCanvas)),
               TypeMismatchException);
  EXPECT_THROW(canvas.AddEventHandler("MouseEnter", RuntimeCreateDelegate(&handlers, &Handlers::OnCanvasPress)),
               TypeMismatchException);
  EXPECT_THROW(button.AddEventHandler("Action", RuntimeCreateDelegate(&handlers, &Handlers::OnTimer)),
               TypeMismatchException);
  EXPECT_THROW(timer.AddEventHandler("Action", RuntimeCreateDelegate(&handlers, &Handlers::OnButton)),
               TypeMismatchException);
  // A Timer has no MouseDown event, so this fails as RuntimeException rather than as a signature
  // mismatch.
  EXPECT_THROW(timer.AddEventHandler("MouseDown", RuntimeCreateDelegate(&handlers, &Handlers::OnTimer)),
               RuntimeException);

  EXPECT_NO_THROW(canvas.AddEventHandler("MouseDown", RuntimeCreateDelegate(&handlers, &Handlers::OnCanvasPress)));
  // The first matching handler was accepted; a second one for the same event is refused.
  EXPECT_THROW(canvas.AddEventHandler("MouseDown", RuntimeCreateDelegate(&handlers, &Handlers::OnCanvasPress)),
               RuntimeException);
}

TEST_F(WindowConstructionTest, AMenuHandlerMustTakeNothingAndReturnABoolean) {
  SplashWnd& window = SplashWnd::Instance();
  Handlers handlers;

  try {
    window.AddMenuHandler("FilePrint", RuntimeCreateDelegate(&handlers, &Handlers::OnMenu));
    FAIL() << "the handler was bound";
  } catch (const TypeMismatchException& error) {
    // The message states the handler's signature and the one the menu item needs, a call with no
    // arguments returning a Boolean.
    EXPECT_EQ(error.Message(), "A handler (  ) cannot serve the menu item FilePrint, which takes (  ) as Boolean.");
  }
  // The refused handler was never bound, so running the menu item gives false.
  EXPECT_FALSE(window.RunMenuHandler("FilePrint"));
}

}  // namespace
}  // namespace framework
