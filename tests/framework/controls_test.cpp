#include "framework/controls.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/files.h"
#include "framework/printing.h"
#include "framework/timer.h"
#include "support/colours.h"
#include "support/temp_dir.h"
#include "window_test_support.h"

namespace framework {
namespace {

using windowtest::Click;
using windowtest::FocusReasonSpy;
using windowtest::ProcessEvents;
using windowtest::RunEventLoopFor;
using windowtest::RunEventLoopUntil;
using windowtest::TypeKey;
using windowtest::TypeTab;

// A window with two radio buttons, as the main window has them.
class ChoiceWnd : public Window {
 public:
  static const WindowClass& Class() {
    static const WindowClass windowClass("ChoiceWnd.ChoiceWnd",
                                         WindowEvents<ChoiceWnd>{.CreateControls = &ChoiceWnd::CreateControls});
    return windowClass;
  }
  ChoiceWnd() : Window(Class()) {}

  RadioButton& Raw() { return ControlAs<RadioButton>("Raw"); }
  RadioButton& Center() { return ControlAs<RadioButton>("Center"); }

 private:
  void CreateControls() {
    for (const char* name : {"Raw", "Center"}) {
      AddControl(name, std::make_unique<RadioButton>());
      SetProperties(ControlAs<RadioButton>(name),
                    EncodeRecord<RadioButton>({{"Caption", name}, {"Width", 90}, {"Height", 20}, {"Value", false}}));
    }
  }
};

// What a radio button's MouseDown handler does in each case.
enum class OnPress { Nothing, SwitchOff, ReturnTrue, Throw };

struct PressCase {
  const char* name;
  OnPress handlerDoes;
  bool onAfterClick;
};

class RadioPress {
 public:
  explicit RadioPress(OnPress does) : does_(does) {}
  bool MouseDown(RadioButton& button, Integer, Integer) {
    ++calls;
    valueDuringHandler = button.Value();
    switch (does_) {
      case OnPress::Nothing:
        return false;
      case OnPress::SwitchOff:
        button.SetValue(false);
        return false;
      case OnPress::ReturnTrue:
        return true;
      case OnPress::Throw:
        throw NilObjectException("no data");
    }
    return false;
  }
  bool valueDuringHandler = true;
  int calls = 0;

 private:
  OnPress does_;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// A way in which the user switches a radio button on.
struct PressWay {
  const char* name;
  std::function<void(QWidget&)> press;
};

void PrintTo(const PressWay& way, std::ostream* os) { *os << way.name; }

const PressWay kPressWays[] = {
    {"Mouse", [](QWidget& button) { Click(button, QPoint(5, 10)); }},
    {"Space", [](QWidget& button) { TypeKey(button, Qt::Key_Space, " "); }},
    {"Select", [](QWidget& button) { TypeKey(button, Qt::Key_Select, ""); }},
    // As an accessibility action, or anything else that clicks the button, does.
    {"Click", [](QWidget& button) { static_cast<QAbstractButton&>(button).click(); }},
};

class RadioButtonPressTest : public windowtest::WindowTest,
                             public testing::WithParamInterface<std::tuple<PressCase, PressWay>> {};

TEST_P(RadioButtonPressTest, MouseDownRunsOnceBeforeThePressTakesEffect) {
  const auto& [pressCase, way] = GetParam();
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.Show();
  RadioPress press(pressCase.handlerDoes);
  window.Raw().AddEventHandler("MouseDown", RuntimeCreateDelegate(&press, &RadioPress::MouseDown));
  window.Raw().Widget().setFocus();

  way.press(window.Raw().Widget());

  EXPECT_EQ(press.calls, 1);
  EXPECT_FALSE(press.valueDuringHandler);
  EXPECT_EQ(window.Raw().Value(), pressCase.onAfterClick);
  EXPECT_EQ(static_cast<QRadioButton&>(window.Raw().Widget()).isChecked(), pressCase.onAfterClick);
  EXPECT_FALSE(static_cast<QRadioButton&>(window.Raw().Widget()).isDown());
  EXPECT_FALSE(window.Center().Value());
}

INSTANTIATE_TEST_SUITE_P(Handlers, RadioButtonPressTest,
                         testing::Combine(testing::Values(PressCase{"HandlerLeavesIt", OnPress::Nothing, true},
                                                          PressCase{"HandlerSwitchesItOff", OnPress::SwitchOff, false},
                                                          PressCase{"HandlerReturnsTrue", OnPress::ReturnTrue, false},
                                                          PressCase{"HandlerFails", OnPress::Throw, false}),
                                          testing::ValuesIn(kPressWays)),
                         [](const testing::TestParamInfo<std::tuple<PressCase, PressWay>>& info) {
                           return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
                         });

// A press released off the button clicks nothing and uses up its MouseDown: a click that
// comes afterwards raises MouseDown anew.
TEST_F(RadioButtonPressTest, APressReleasedOffTheButtonLeavesTheNextClickItsOwnMouseDown) {
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.Show();
  RadioPress press(OnPress::Nothing);
  window.Raw().AddEventHandler("MouseDown", RuntimeCreateDelegate(&press, &RadioPress::MouseDown));
  QWidget& button = window.Raw().Widget();

  QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 10), button.mapToGlobal(QPointF(5, 10)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(500, 500), button.mapToGlobal(QPointF(500, 500)),
                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &up);
  EXPECT_EQ(press.calls, 1);
  EXPECT_FALSE(window.Raw().Value());

  static_cast<QAbstractButton&>(button).click();
  EXPECT_EQ(press.calls, 2);
  EXPECT_TRUE(window.Raw().Value());
}

// The arrow keys move the focus between the buttons, and switch none of them on.
TEST_F(RadioButtonPressTest, TheArrowKeysSwitchNoButtonOn) {
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.Show();
  RadioPress raw(OnPress::Nothing);
  RadioPress center(OnPress::Nothing);
  window.Raw().AddEventHandler("MouseDown", RuntimeCreateDelegate(&raw, &RadioPress::MouseDown));
  window.Center().AddEventHandler("MouseDown", RuntimeCreateDelegate(&center, &RadioPress::MouseDown));

  for (const int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
    for (RadioButton* button : {&window.Raw(), &window.Center()}) {
      button->Widget().setFocus();
      TypeKey(button->Widget(), key, "");
    }
  }

  EXPECT_EQ(raw.calls + center.calls, 0);
  EXPECT_FALSE(window.Raw().Value());
  EXPECT_FALSE(window.Center().Value());
}

using RadioButtonTest = windowtest::WindowTest;

TEST_F(RadioButtonTest, OneOnSwitchesTheOtherOffAndBothMayBeOff) {
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();

  Click(window.Raw().Widget(), QPoint(5, 10));
  EXPECT_TRUE(window.Raw().Value());
  Click(window.Raw().Widget(), QPoint(5, 10));  // a click never switches a button off
  EXPECT_TRUE(window.Raw().Value());

  Click(window.Center().Widget(), QPoint(5, 10));
  EXPECT_TRUE(window.Center().Value());
  EXPECT_FALSE(window.Raw().Value());

  window.Raw().SetValue(true);
  EXPECT_FALSE(window.Center().Value());

  window.Raw().SetValue(false);
  EXPECT_FALSE(window.Raw().Value());
  EXPECT_FALSE(window.Center().Value());
  EXPECT_FALSE(static_cast<QRadioButton&>(window.Raw().Widget()).isChecked());
}

// Counts the MouseEnter and MouseExit events of a canvas.
struct PointerWatch {
  void Enter(Canvas&) { ++enters; }
  void Exit(Canvas&) { ++exits; }
  int enters = 0;
  int exits = 0;
};

struct LabelOverCanvasCase {
  const char* name;
  std::vector<RecordEntry> label;  // besides its place and its text
  bool canvasKeepsPointer;
};

class LabelOverCanvasTest : public windowtest::WindowTest, public testing::WithParamInterface<LabelOverCanvasCase> {};

// A label covers the lower half of a canvas. The pointer moves from outside the window
// onto the canvas, then onto the part that the label covers, and Qt sends enter and leave
// to the widget under it.
TEST_P(LabelOverCanvasTest, OnlyAPlainLabelLeavesThePointerToTheCanvasUnderIt) {
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.Show();
  QCursor::setPos(window.ContentWidget().mapToGlobal(QPoint(-50, -50)));
  ProcessEvents();
  PointerWatch watch;
  window.AddControl("Banner", std::make_unique<Canvas>());
  Canvas& banner = window.ControlAs<Canvas>("Banner");
  SetProperties(banner, EncodeRecord<Canvas>({{"Left", 100}, {"Top", 100}, {"Width", 100}, {"Height", 50}}));
  banner.AddEventHandler("MouseEnter", RuntimeCreateDelegate(&watch, &PointerWatch::Enter));
  banner.AddEventHandler("MouseExit", RuntimeCreateDelegate(&watch, &PointerWatch::Exit));
  window.AddControl("Credit", std::make_unique<Label>());
  Label& credit = window.ControlAs<Label>("Credit");
  SetProperties(credit, EncodeRecord<Label>(
                            {{"Left", 100}, {"Top", 125}, {"Width", 100}, {"Height", 50}, {"Value", "credit"}}));
  SetProperties(credit, EncodeRecord<Label>(GetParam().label));

  for (const QPoint point : {QPoint(150, 110), QPoint(150, 140)}) {
    QCursor::setPos(window.ContentWidget().mapToGlobal(point));
    ProcessEvents();
  }

  EXPECT_EQ(watch.enters, 1);
  EXPECT_EQ(watch.exits == 0, GetParam().canvasKeepsPointer);
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelOverCanvasTest,
                         testing::Values(LabelOverCanvasCase{"Plain", {}, true},
                                         LabelOverCanvasCase{"Selectable", {{"Selectable", true}}, false},
                                         LabelOverCanvasCase{"WithTooltip", {{"Tooltip", "Who made it"}}, false}),
                         [](const testing::TestParamInfo<LabelOverCanvasCase>& info) { return info.param.name; });

// Free-standing controls keep their state without a window, and without a Qt widget.
TEST(FreeStandingControlTest, KeepsItsStateWithoutAWidget) {
  TextArea report;
  RadioButton button;
  Label label;

  report.SetText("line 1\rline 2\r");
  report.SetText(report.Text() + "line 3\r");
  button.SetValue(true);
  label.SetVisible(false);

  EXPECT_EQ(report.Text(), "line 1\rline 2\rline 3\r");
  EXPECT_TRUE(button.Value());
  EXPECT_FALSE(label.Visible());
  EXPECT_FALSE(report.HasWidget());
  EXPECT_FALSE(button.HasWidget());
  EXPECT_FALSE(label.HasWidget());
}

TEST(TextAreaTest, ShowsCrLinesAsLinesAndGivesTheTextBackUnchanged) {
  TextArea area;
  area.SetText("first\rsecond\r\nthird\nfourth");

  const QTextDocument& document = area.Document();

  EXPECT_EQ(document.blockCount(), 4);
  EXPECT_EQ(document.findBlockByNumber(1).text(), "second");
  EXPECT_EQ(area.Text(), "first\rsecond\r\nthird\nfourth");
}

TEST(TextAreaTest, TextEditedByTheUserComesBackWithCrBetweenLines) {
  TextArea area;
  area.SetText("alpha\rbeta");

  QTextCursor cursor(&area.Document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText("\ngamma \xC3\xA9");

  EXPECT_EQ(area.Text(), "alpha\rbeta\rgamma \xC3\xA9");
  area.SetText(area.Text() + "\r");
  EXPECT_EQ(area.Text(), "alpha\rbeta\rgamma \xC3\xA9\r");
}

struct AppendCase {
  const char* name;
  String before;
  String typed;  // typed by the user at the end of the text before the append
  String appended;
  bool withWidget;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class TextAreaAppend : public testing::TestWithParam<AppendCase> {};

// Appending gives what setting the whole text to the text so far plus the appended text
// gives: the same text, and on screen the same lines.
TEST_P(TextAreaAppend, GivesWhatSettingTheWholeTextGives) {
  const AppendCase& c = GetParam();
  TextArea appended;
  TextArea set;
  for (TextArea* area : {&appended, &set}) {
    area->SetText(c.before);
    if (c.withWidget) {
      QTextCursor cursor(&area->Document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(QString::fromStdString(c.typed));
    }
  }
  appended.AppendText(c.appended);
  set.SetText(set.Text() + c.appended);

  EXPECT_EQ(appended.Text(), set.Text());
  EXPECT_EQ(appended.HasWidget(), c.withWidget);
  if (c.withWidget) {
    EXPECT_EQ(appended.Document().toRawText(), set.Document().toRawText());
    EXPECT_EQ(appended.Document().blockCount(), set.Document().blockCount());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextAreaAppend,
    testing::Values(AppendCase{"OntoAnEmptyArea", "", "", "Date: x\r", true},
                    AppendCase{"OntoTextWithoutALineEnd", "typed by hand", "", "Date: x\rFile: y\r", true},
                    AppendCase{"AfterTheUserTyped", "alpha\rbeta\r", "gamma\ndelta \xC3\xA9", "Number\r", true},
                    AppendCase{"CrLineEnds", "a\r", "", "b\r\rc\r", true},
                    AppendCase{"CrThenLfMakeOneLineEnd", "a\r", "", "\nb\r", true},
                    AppendCase{"WithoutAWidget", "x\r", "", "y\r", false}),
    [](const testing::TestParamInfo<AppendCase>& info) { return info.param.name; });

// A shown text area of `lines` lines of 120 x's, 200 by 100 pixels, that does not wrap,
// scrolled to its bottom right with the cursor in its third line.
void ShowLongText(TextArea& area, int lines, bool wraps = false) {
  String text;
  for (int line = 0; line < lines; ++line) text += String(120, 'x') + "\r";
  SetProperties(area, EncodeRecord<TextArea>({{"HasHorizontalScrollbar", !wraps}}));
  area.SetText(text);
  auto& editor = static_cast<QTextEdit&>(area.Widget());
  editor.resize(200, 100);
  editor.show();
  ProcessEvents();
  QTextCursor cursor(&area.Document());
  cursor.setPosition(250);
  editor.setTextCursor(cursor);
  editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
  editor.horizontalScrollBar()->setValue(editor.horizontalScrollBar()->maximum());
}

// The position of the text at the top left corner of the area's view.
int PositionAtTopLeft(TextArea& area) {
  return static_cast<QTextEdit&>(area.Widget()).cursorForPosition(QPoint(1, 1)).position();
}

// The number of the line (block) at the top of the area's view.
int LineAtTop(TextArea& area) {
  return static_cast<QTextEdit&>(area.Widget()).cursorForPosition(QPoint(1, 1)).blockNumber();
}

// The first line of an append stands at the top of the view, scrolled to the left edge,
// with the cursor at its start; the text is as SetText would make it.
TEST(TextAreaTest, AnAppendShowsItsFirstLineAtTheTopLeft) {
  TextArea area;
  ShowLongText(area, 200);
  String appended = "Date: x\rFile: y\r";
  for (int line = 0; line < 40; ++line) appended += "  " + std::to_string(line) + ".   1   99   100\r";

  area.AppendText(appended);
  ProcessEvents();

  const auto& editor = static_cast<QTextEdit&>(area.Widget());
  const int start = area.Document().findBlockByNumber(200).position();
  EXPECT_EQ(LineAtTop(area), 200);
  EXPECT_EQ(PositionAtTopLeft(area), start);
  EXPECT_EQ(editor.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(editor.textCursor().position(), start);
  EXPECT_FALSE(editor.textCursor().hasSelection());
  // The line above it lies wholly above the view.
  const QRectF above = area.Document().documentLayout()->blockBoundingRect(area.Document().findBlockByNumber(199));
  EXPECT_LE(above.bottom(), editor.verticalScrollBar()->value());
  EXPECT_EQ(area.Text().size(), 200 * 121 + appended.size());
}

// Near the end of the text the view goes as far down as it can: the appended lines show
// at the bottom of the area, the first of them as high as the end allows.
TEST(TextAreaTest, AShortAppendAtTheEndShowsAsMuchOfItAsTheEndAllows) {
  TextArea area;
  ShowLongText(area, 200);
  area.AppendText("Number of cases:  9\rNumber of groups: 2\r");
  ProcessEvents();

  const auto& editor = static_cast<QTextEdit&>(area.Widget());
  EXPECT_EQ(editor.verticalScrollBar()->value(), editor.verticalScrollBar()->maximum());
  EXPECT_EQ(editor.horizontalScrollBar()->value(), 0);
  EXPECT_LT(LineAtTop(area), 200);
  const QRectF first = area.Document().documentLayout()->blockBoundingRect(area.Document().findBlockByNumber(200));
  EXPECT_GE(first.top(), editor.verticalScrollBar()->value());
  EXPECT_LE(first.bottom(), editor.verticalScrollBar()->value() + editor.viewport()->height());
}

// The appends made before control returns to the event loop form one run, whose first
// line stays at the top; the next run starts at its own first line.
TEST(TextAreaTest, AppendsBeforeTheEventLoopRunsShowTheFirstOfThem) {
  TextArea area;
  ShowLongText(area, 100);
  String part;
  for (int line = 0; line < 30; ++line) part += "part line\r";

  area.AppendText(part);
  area.AppendText(part);
  area.AppendText(part);
  EXPECT_EQ(LineAtTop(area), 100);
  ProcessEvents();
  EXPECT_EQ(LineAtTop(area), 100);

  area.AppendText(part);
  area.AppendText(part);
  ProcessEvents();
  EXPECT_EQ(LineAtTop(area), 190);
}

// Text appended to a line without a line end starts within that line, which goes to the
// top; in an area that wraps, the wrapped line that holds the first appended character.
TEST(TextAreaTest, AnAppendOntoAnOpenLineShowsTheLineItStartsIn) {
  for (const bool wraps : {false, true}) {
    SCOPED_TRACE(wraps ? "wraps" : "does not wrap");
    TextArea area;
    ShowLongText(area, 100, wraps);
    area.AppendText(String(300, 'y'));  // an open line, several rows high where it wraps
    ProcessEvents();
    const int start = area.Document().characterCount() - 1;
    area.AppendText("zz\r");
    for (int line = 0; line < 60; ++line) area.AppendText("after\r");
    ProcessEvents();

    const auto& editor = static_cast<QTextEdit&>(area.Widget());
    EXPECT_EQ(LineAtTop(area), 100);
    EXPECT_EQ(editor.textCursor().position(), start);
    EXPECT_EQ(editor.horizontalScrollBar()->value(), 0);
    const QTextLine row = area.Document().findBlockByNumber(100).layout()->lineForTextPosition(300);
    const QRectF block = area.Document().documentLayout()->blockBoundingRect(area.Document().findBlockByNumber(100));
    const int rowTop = qFloor(block.top() + row.y());
    EXPECT_EQ(editor.verticalScrollBar()->value(), rowTop);
    if (wraps) {
      EXPECT_GT(row.lineNumber(), 0);
    }
  }
}

// Whether the area's view shows selected text: a pixel in the selection's colour.
bool ShowsASelection(TextArea& area) {
  auto& editor = static_cast<QTextEdit&>(area.Widget());
  const QImage view = editor.viewport()->grab().toImage();
  const QRgb selection = editor.palette().color(QPalette::Active, QPalette::Highlight).rgb();
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      if (view.pixel(x, y) == selection) return true;
    }
  }
  return false;
}

struct SelectionCase {
  const char* name;
  bool hideSelection;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class TextAreaSelectionTest : public windowtest::WindowTest, public testing::WithParamInterface<SelectionCase> {};

// The selection shows while the area has the focus; without it, only when the area does
// not hide its selection. The selection itself stays.
TEST_P(TextAreaSelectionTest, ShowsTheSelectionWithTheFocus) {
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.AddControl("Report", std::make_unique<TextArea>());
  auto& area = window.ControlAs<TextArea>("Report");
  SetProperties(area, EncodeRecord<TextArea>({{"Top", 40}, {"Width", 250}, {"Height", 100},
                                              {"HideSelection", GetParam().hideSelection},
                                              {"Value", "Number of cases:  9\rNumber of groups: 2\r"}}));
  window.Show();
  ProcessEvents();
  area.SetSelStart(0);
  area.SetSelLength(15);

  for (const bool focused : {true, false, true}) {
    QWidget& focus = focused ? area.Widget() : window.Raw().Widget();
    focus.setFocus();
    ProcessEvents();
    ASSERT_TRUE(focus.hasFocus());
    EXPECT_EQ(ShowsASelection(area), focused || !GetParam().hideSelection) << (focused ? "focused" : "not focused");
    EXPECT_EQ(area.SelLength(), 15);
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, TextAreaSelectionTest,
                         testing::Values(SelectionCase{"HidingItsSelection", true},
                                         SelectionCase{"ShowingItsSelection", false}),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                           return std::string(info.param.name);
                         });

bool IsBold(QTextDocument& document, int position) {
  QTextCursor cursor(&document);
  cursor.setPosition(position + 1);  // the format of the character before the cursor
  return cursor.charFormat().fontWeight() == QFont::Bold;
}

TEST(TextAreaTest, SelBoldMakesTheSelectedCharactersBold) {
  TextArea area;
  area.SetText("Verimond Regression Bias Analysis\r\rText");

  area.SetSelStart(0);
  area.SetSelLength(29);
  area.SetSelBold(true);

  EXPECT_EQ(area.SelStart(), 0);
  EXPECT_EQ(area.SelLength(), 29);
  EXPECT_TRUE(IsBold(area.Document(), 0));
  EXPECT_TRUE(IsBold(area.Document(), 28));
  EXPECT_FALSE(IsBold(area.Document(), 29));
  EXPECT_EQ(area.Text(), "Verimond Regression Bias Analysis\r\rText");
}

TEST(TextAreaTest, SelectionCountsCharactersAndStaysWithinTheText) {
  TextArea area;
  area.SetText("\xF0\x9D\x84\x9E" "abc");  // a character outside the Basic Multilingual Plane, then abc

  area.SetSelStart(1);
  area.SetSelLength(1);
  EXPECT_EQ(static_cast<QTextEdit&>(area.Widget()).textCursor().selectedText(), "a");

  area.SetSelStart(2);
  area.SetSelLength(100);
  EXPECT_EQ(area.SelStart(), 2);
  EXPECT_EQ(area.SelLength(), 2);
}

TEST(TextAreaTest, ItsStyledTextPrinterPrintsTheText) {
  testsupport::TempDir dir;
  const String path = (dir.Path() / "report.pdf").string();
  TextArea area;
  area.SetText("Number of cases:  9\rNumber of groups: 2\r");
  {
    Graphics graphics(std::make_unique<QPdfWriter>(QString::fromStdString(path)));
    std::unique_ptr<StyledTextPrinter> printer = area.styledTextPrinter(graphics, 540);
    ASSERT_FALSE(printer->Eof());
    printer->DrawBlock(36, 36, 720);
    EXPECT_TRUE(printer->Eof());
  }
  EXPECT_TRUE(FolderItem(path).Exists());
}

TEST(TextAreaTest, ARecordSetsTextAndBehaviour) {
  TextArea area;
  SetProperties(area, EncodeRecord<TextArea>({{"Value", "x"}, {"ReadOnly", true}, {"HasBorder", false},
                                              {"HasHorizontalScrollbar", true}, {"AllowTabs", false},
                                              {"BackgroundColor", Color{0xFF, 0xFF, 0xFF, 0}}}));

  const auto& editor = static_cast<QTextEdit&>(area.Widget());
  EXPECT_EQ(area.Text(), "x");
  EXPECT_TRUE(editor.isReadOnly());
  EXPECT_EQ(editor.frameShape(), QFrame::NoFrame);
  EXPECT_EQ(editor.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_TRUE(editor.tabChangesFocus());
  EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(Qt::white));
}

// Counts the handler calls of buttons and timers.
struct Counter {
  void OnPush(PushButton&) { ++calls; }
  void OnBevel(BevelButton&) { ++calls; }
  void OnTimer(Timer&) { ++calls; }
  void OnTimerFail(Timer&) {
    ++calls;
    throw std::runtime_error("timer went wrong");
  }
  void OnPushFail(PushButton&) {
    ++calls;
    throw NilObjectException("no such item");
  }
  int calls = 0;
};

TEST(ButtonTest, AClickRaisesAction) {
  Counter counter;
  PushButton push;
  BevelButton bevel;
  push.AddEventHandler("Action", RuntimeCreateDelegate(&counter, &Counter::OnPush));
  bevel.AddEventHandler("Action", RuntimeCreateDelegate(&counter, &Counter::OnBevel));

  static_cast<QAbstractButton&>(push.Widget()).click();
  static_cast<QAbstractButton&>(bevel.Widget()).click();

  EXPECT_EQ(counter.calls, 2);
}

TEST(ButtonTest, ABevelButtonShowsItsIconBesideItsCaption) {
  BevelButton bevel;
  QImage image(16, 12, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  bevel.SetIcon(std::make_shared<Picture>(image));
  SetProperties(bevel, EncodeRecord<BevelButton>({{"Caption", "Load Data"}, {"CaptionPosition", 2}}));

  const auto& button = static_cast<QPushButton&>(bevel.Widget());
  EXPECT_EQ(button.text(), "Load Data");
  EXPECT_FALSE(button.icon().isNull());
  EXPECT_EQ(button.iconSize(), QSize(16, 12));
  EXPECT_EQ(button.layoutDirection(), Qt::RightToLeft);  // the caption left of the icon
}

// A window with two default push buttons, as the main window has them.
class ButtonsWnd : public Window {
 public:
  static const WindowClass& Class() {
    static const WindowClass windowClass("ButtonsWnd.ButtonsWnd",
                                         WindowEvents<ButtonsWnd>{.CreateControls = &ButtonsWnd::CreateControls});
    return windowClass;
  }
  ButtonsWnd() : Window(Class()) {}

  QPushButton& Clear() { return static_cast<QPushButton&>(ControlAs<PushButton>("Clear").Widget()); }
  QPushButton& Print() { return static_cast<QPushButton&>(ControlAs<PushButton>("Print").Widget()); }

 private:
  void CreateControls() {
    Integer left = 20;
    Integer tabIndex = 4;
    for (const char* name : {"Clear", "Print"}) {
      AddControl(name, std::make_unique<PushButton>());
      SetProperties(ControlAs<PushButton>(name),
                    EncodeRecord<PushButton>({{"Caption", name}, {"Left", left}, {"Top", 10}, {"Width", 90},
                                              {"Height", 30}, {"TabIndex", tabIndex++}, {"TabStop", true},
                                              {"Default", true}, {"FontName", "Times"}, {"FontSize", 14.0f},
                                              {"Bold", true}}));
      left += 130;
    }
  }
};

// A way in which a push button takes the focus.
struct FocusWay {
  const char* name;
  Qt::FocusReason reason;
  std::function<void(ButtonsWnd&)> focusPrint;  // puts the focus on Print
};

void PrintTo(const FocusWay& way, std::ostream* os) { *os << way.name; }

const FocusWay kFocusWays[] = {
    {"Tab", Qt::TabFocusReason,
     [](ButtonsWnd& window) {
       window.Clear().setFocus();
       TypeTab(false);
     }},
    {"Backtab", Qt::BacktabFocusReason,
     [](ButtonsWnd& window) {
       window.Clear().setFocus();
       TypeTab(true);  // round to the last button
     }},
    // Qt gives the focus to a widget that the mouse itself presses, before the press; it
    // does not for a press that a test sends, so the test gives it as Qt does.
    {"Click", Qt::MouseFocusReason,
     [](ButtonsWnd& window) {
       window.Print().setFocus(Qt::MouseFocusReason);
       Click(window.Print(), QPoint(45, 15));
     }},
    {"Program", Qt::OtherFocusReason, [](ButtonsWnd& window) { window.Print().setFocus(); }},
};

class PushButtonFocusTest : public windowtest::WindowTest, public testing::WithParamInterface<FocusWay> {};

// However a default push button takes the focus, it shows a frame all round in its
// palette's highlight colour, which goes when the focus goes.
TEST_P(PushButtonFocusTest, AFocusedDefaultButtonShowsAFrameInTheHighlightColour) {
  ButtonsWnd& window = ImplicitWindow<ButtonsWnd>();
  window.Show();
  ProcessEvents();
  ASSERT_EQ(QApplication::activeWindow(), &window.QtWindow());
  QPushButton& print = window.Print();
  ASSERT_TRUE(print.isDefault());
  const QImage unfocused = print.grab().toImage();

  FocusReasonSpy spy(print);
  GetParam().focusPrint(window);
  ProcessEvents();
  ASSERT_TRUE(print.hasFocus());
  ASSERT_EQ(spy.reason, GetParam().reason);

  const QImage focused = print.grab().toImage();
  const QColor highlight = print.palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_GE(testsupport::DifferingPixels(unfocused, focused), 2 * (print.width() + print.height()));
  EXPECT_TRUE(testsupport::HasFrameIn(focused, highlight));
  EXPECT_FALSE(testsupport::HasFrameIn(unfocused, highlight));

  window.Clear().setFocus();
  ProcessEvents();
  EXPECT_EQ(print.grab().toImage(), unfocused);
}

INSTANTIATE_TEST_SUITE_P(Ways, PushButtonFocusTest, testing::ValuesIn(kFocusWays),
                         [](const testing::TestParamInfo<FocusWay>& info) { return std::string(info.param.name); });

// Without the focus a push button looks as its style draws a Qt push button: the frame is
// all that the framework adds.
TEST_F(PushButtonFocusTest, AnUnfocusedButtonIsDrawnByItsStyleAlone) {
  ButtonsWnd& window = ImplicitWindow<ButtonsWnd>();
  window.Show();
  ProcessEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QApplication::focusWidget()->clearFocus();
  for (QPushButton* button : {&window.Print(), &window.Clear()}) {
    QPushButton plain(button->text(), button->parentWidget());
    plain.setStyle(button->style());
    plain.setFont(button->font());
    plain.setPalette(button->palette());
    plain.setDefault(button->isDefault());
    plain.setGeometry(button->geometry());
    plain.show();
    ProcessEvents();
    ASSERT_FALSE(button->hasFocus());
    EXPECT_EQ(button->grab().toImage(), plain.grab().toImage()) << button->text().toStdString();
  }
}

using TimerTest = windowtest::WindowTest;

// Records when a timer's handler runs, in milliseconds since the log was made.
struct FiringLog {
  FiringLog() { clock.start(); }
  void OnTimer(Timer&) { firedAt.push_back(clock.elapsed()); }
  QElapsedTimer clock;
  std::vector<qint64> firedAt;
};

// Qt's coarse timers may fire up to 5% before their period is over.
constexpr qint64 EarliestFiring(qint64 period) { return period * 95 / 100; }

TEST_F(TimerTest, RunModeOneFiresOnceAfterThePeriodAndTurnsItselfOff) {
  FiringLog log;
  Timer timer;
  timer.AddEventHandler("Action", RuntimeCreateDelegate(&log, &FiringLog::OnTimer));
  SetProperties(timer, EncodeRecord<Timer>({{"Period", 50}, {"RunMode", 1}}));

  ASSERT_TRUE(RunEventLoopUntil([&] { return !log.firedAt.empty(); }));
  RunEventLoopFor(150);

  ASSERT_EQ(log.firedAt.size(), 1u);
  EXPECT_GE(log.firedAt[0], EarliestFiring(50));
  EXPECT_EQ(timer.RunMode(), Timer::kOff);
}

TEST_F(TimerTest, RunModeTwoFiresEveryPeriodUntilItIsOff) {
  FiringLog log;
  Timer timer;
  timer.AddEventHandler("Action", RuntimeCreateDelegate(&log, &FiringLog::OnTimer));
  timer.SetPeriod(10);
  timer.SetRunMode(Timer::kMultiple);

  ASSERT_TRUE(RunEventLoopUntil([&] { return log.firedAt.size() >= 3; }));
  timer.SetRunMode(Timer::kOff);
  const size_t firings = log.firedAt.size();
  RunEventLoopFor(40);

  EXPECT_GE(log.firedAt[0], EarliestFiring(10));
  EXPECT_EQ(log.firedAt.size(), firings);
}

TEST_F(TimerTest, TheTimerOfAClosedWindowDoesNotFire) {
  Counter counter;
  ChoiceWnd& window = ImplicitWindow<ChoiceWnd>();
  window.AddControl("Timer1", std::make_unique<Timer>());
  auto& timer = window.ControlAs<Timer>("Timer1");
  timer.AddEventHandler("Action", RuntimeCreateDelegate(&counter, &Counter::OnTimer));
  SetProperties(timer, EncodeRecord<Timer>({{"Period", 10}, {"RunMode", 1}}));

  window.Close();
  RunEventLoopFor(60);

  EXPECT_EQ(counter.calls, 0);
}

// An exception that leaves a handler is reported and goes no further: the next event is
// handled as usual.
using UnhandledExceptionTest = windowtest::WindowTest;

TEST_F(UnhandledExceptionTest, AnExceptionInAControlHandlerIsReportedAndTheApplicationGoesOn) {
  Counter counter;
  PushButton button;
  button.AddEventHandler("Action", RuntimeCreateDelegate(&counter, &Counter::OnPushFail));

  static_cast<QAbstractButton&>(button.Widget()).click();
  static_cast<QAbstractButton&>(button.Widget()).click();

  EXPECT_EQ(counter.calls, 2);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0], "An exception of class NilObjectException was not handled.\nMessage: no such item");
}

TEST_F(UnhandledExceptionTest, AnExceptionInATimerHandlerIsReportedUnderItsCppClass) {
  Counter counter;
  Timer timer;
  timer.AddEventHandler("Action", RuntimeCreateDelegate(&counter, &Counter::OnTimerFail));
  timer.SetPeriod(5);
  timer.SetRunMode(Timer::kSingle);

  ASSERT_TRUE(RunEventLoopUntil([&] { return !dialogs.messages.empty(); }));
  RunEventLoopFor(20);

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "An exception of class std::runtime_error was not handled.\nMessage: timer went wrong");
}

}  // namespace
}  // namespace framework
