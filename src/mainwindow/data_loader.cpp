#include "mainwindow/data_loader.h"

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/score_sums.h"
#include "framework/date.h"
#include "framework/dialogs.h"
#include "framework/exceptions.h"
#include "framework/files.h"
#include "framework/text.h"
#include "mainwindow/module1.h"

using framework::Integer;
using framework::Str;
using framework::String;
using Module1::AppendRightAligned;

namespace {

constexpr Integer kMostCases = 9999;
constexpr Integer kFewestCases = 3;
constexpr int kGroupCodes = 9;  // groups 1..9; code 0 is no group
// Far longer than any line of three numbers; a longer line is no case, and reading stops.
constexpr std::size_t kLongestLine = 65536;
// Far more lines, blank ones included, than any data file holds; reading stops after them,
// so that no file, such as one of nothing but line ends, keeps the window busy for long.
constexpr Integer kMostLines = 1'000'000;
// Far larger than any data file. A larger one is refused before it is read: lines of nothing
// but spaces, up to the most lines, could otherwise keep the window busy for many seconds.
constexpr Integer kLargestFileMegabytes = 64;
constexpr std::size_t kLargestFileBytes = kLargestFileMegabytes * 1024 * 1024;
// How much of an offending text a message shows.
constexpr Integer kShownCharacters = 40;

const String kTab = framework::Chr(9);
const String kCaseForm = " Each case needs a group code, an X score and a Y score, separated by tabs.";

// Ends the load with its message: a line of the file that is not a case.
struct RefusedLine {
  String message;
};

// What reading a data file found. Blank lines are not cases.
struct CasesRead {
  Integer cases = 0;
  bool linesWithMoreThanThreeFields = false;
  // The file's line number of each case stored, from case 1 on.
  std::vector<Integer> lineOfCase;
};

// `text` as a message quotes it: a long text shortened, and every character that cannot be
// seen or that would turn the message around written out.
String Quoted(const String& text) {
  if (framework::Len(text) <= kShownCharacters) return "\"" + framework::ShowInvisibleCharacters(text) + "\"";
  return "\"" + framework::ShowInvisibleCharacters(framework::Left(text, kShownCharacters)) + "...\"";
}

// The file's name as a message quotes it: whole, with what cannot be seen written out.
String QuotedName(const String& fileName) { return "\"" + framework::ShowInvisibleCharacters(fileName) + "\""; }

// The refusal of line `lineNumber`: `text` quoted, then what is wrong with it.
RefusedLine Refusal(Integer lineNumber, const String& text, const String& fault) {
  return {"Line " + Str(lineNumber) + ": " + Quoted(text) + " " + fault + kCaseForm};
}

// One field of a case line as a number, or the refusal that names the line.
double FieldValue(const String& line, Integer lineNumber, Integer field) {
  const String text = framework::NthField(line, kTab, field);
  if (text.find_first_not_of(' ') == String::npos) throw Refusal(lineNumber, line, "has an empty field.");
  const std::optional<framework::ReadNumber> number = framework::WholeNumber(text);
  if (!number) throw Refusal(lineNumber, text, "is not a number.");
  // Each message names its bound by the shortest text that reads back as it; a number that
  // rounds beyond the bound lies beyond that text too.
  if (number->range == framework::NumberRange::TooLarge) {
    throw Refusal(lineNumber, text,
                  "is too large a number: it lies further from zero than the largest double, 1.7976931348623157e308.");
  }
  // A double holds so small a number with fewer digits, or as 0: scores that differ would
  // load as one value.
  if (number->range == framework::NumberRange::TooSmall) {
    throw Refusal(lineNumber, text,
                  "is too small a number: it lies nearer to zero than the smallest normal double, "
                  "2.2250738585072014e-308, where a double holds it with fewer digits, or as 0.");
  }
  return number->value;
}

// Reads the file line by line into rows 1.. of gArray (group code, X, Y). Stops once more
// than 9999 cases are seen, when the answer is already known, and after the most lines a
// data file holds. Throws RefusedLine for a line that is not a case, the case after the
// 9999th included, and for a file of too many lines; throws FileTooLargeException for a file
// of too many bytes, and IOException when the file cannot be opened or read.
CasesRead ReadCases(const framework::FolderItem& file) {
  CasesRead read;
  const auto stream = file.OpenAsTextFile(kLargestFileBytes);
  Integer lineNumber = 0;
  do {
    if (++lineNumber > kMostLines) {
      throw RefusedLine{"The file " + QuotedName(file.Name()) + " has more than " + Str(kMostLines) +
                        " lines, counting blank ones: far too many for a data file of at most " + Str(kMostCases) +
                        " cases."};
    }
    String line;
    try {
      line = stream->ReadLine(kLongestLine);
    } catch (const framework::LineTooLongException&) {
      // A UTF-16 file's lines are measured as their text takes them in UTF-8.
      throw RefusedLine{"Line " + Str(lineNumber) + " is longer than " + Str(static_cast<Integer>(kLongestLine)) +
                        (stream->IsUtf16() ? " bytes in UTF-8" : " bytes") + ", too long to be a case." +
                        kCaseForm};
    }
    if (line.find_first_not_of(" \t") == String::npos) continue;
    const Integer fields = framework::CountFields(line, kTab);
    if (fields < 3) throw Refusal(lineNumber, line, "does not hold three fields.");
    if (fields > 3) read.linesWithMoreThanThreeFields = true;
    // The case after the 9999th is checked too: a line that is no case is named wherever it stands.
    const double code = FieldValue(line, lineNumber, 1);
    const double x = FieldValue(line, lineNumber, 2);
    const double y = FieldValue(line, lineNumber, 3);
    ++read.cases;
    if (read.cases > kMostCases) break;
    read.lineOfCase.push_back(lineNumber);
    Module1::gArray(read.cases, 1) = code;
    Module1::gArray(read.cases, 2) = x;
    Module1::gArray(read.cases, 3) = y;
  } while (!stream->Eof());
  stream->Close();
  return read;
}

// Counts the cases of each group into gN. A code that truncates to a value outside 0..9 is
// reported, with its case and line, and ends the count with false.
bool CountGroups(const CasesRead& read) {
  using Module1::gArray;
  for (int g = 1; g <= kGroupCodes; ++g) Module1::gN(g) = 0;
  for (Integer i = 1; i <= read.cases; ++i) {
    const double code = std::trunc(gArray(i, 1));
    if (!(code >= 0 && code <= kGroupCodes)) {
      framework::MsgBox("Group codes must lie between 0 and 9: case " + Str(i) + ", on line " +
                        Str(read.lineOfCase[static_cast<std::size_t>(i - 1)]) + " of the file, has the code " +
                        Str(gArray(i, 1)) + ".");
      return false;
    }
    const auto g = static_cast<int>(code);
    if (g > 0) Module1::gN(g) += 1;
  }
  return true;
}

Integer GroupsWithCases() {
  Integer groups = 0;
  for (int g = 1; g <= kGroupCodes; ++g) {
    if (Module1::gN(g) > 0) ++groups;
  }
  return groups;
}

// The header (date and time, file name, column heading) and one 30-character line per
// case, built as one text so that the report takes a single append.
String CaseListing(const String& fileName, Integer cases) {
  using Module1::gArray;
  using Module1::kEOL;
  const framework::Date now;
  String listing = "Date: " + now.ShortDate() + "  " + now.ShortTime() + kEOL;
  // Written out as messages write it, so that the name keeps to its line.
  listing += "File: " + framework::ShowInvisibleCharacters(fileName) + kEOL;
  listing += " Case   Category    X        Y" + kEOL;
  for (Integer i = 1; i <= cases; ++i) {
    AppendRightAligned(listing, Str(i) + ".", 5);
    AppendRightAligned(listing, Str(gArray(i, 1)), 7);
    AppendRightAligned(listing, Str(gArray(i, 2)), 9);
    AppendRightAligned(listing, Str(gArray(i, 3)), 9);
    listing += kEOL;
  }
  return listing;
}

// One warning line for each group whose X, then whose Y scores sum to 0 or less. The sums
// are exact, as the analysis takes them: scores of -0.25, 0.23 and 0.02 sum to 0, and 1e16,
// 1 and -1e16 to 1.
void AppendSumWarnings(framework::TextArea& report, Integer cases) {
  const BiasAnalysis::ScoreSumsByGroup sums = BiasAnalysis::SumScores(Module1::gArray, cases);
  const String ending = " sum to 0. Check your data for accuracy." + Module1::kEOL;
  for (int g = 1; g <= kGroupCodes; ++g) {
    if (Module1::gN(g) == 0) continue;
    // Each sum is an integer times a positive power of ten, so it has the sign of the integer.
    const BiasAnalysis::ScoreSums& group = sums.group[static_cast<std::size_t>(g)];
    if (sgn(group.x) <= 0) Module1::AppendToReport(report, "The X scores for category #" + Str(g) + ending);
    if (sgn(group.y) <= 0) Module1::AppendToReport(report, "The Y scores for category #" + Str(g) + ending);
  }
}

}  // namespace

void LoadBtn_Action(MainWindowControls& window) {
  Module1::dirtyc = "no";
  Module1::dirtyData = "no";
  window.CenterRadioButton().SetValue(false);
  window.RawRadioButton().SetValue(false);
  Module1::gArray.Redim(-1, -1);
  Module1::gArray.Redim(kMostCases, 3);

  const std::optional<framework::FolderItem> file = framework::GetOpenFolderItem("text");
  if (!file || !file->Exists()) return;
  const String fileName = file->Name();

  CasesRead read;
  try {
    read = ReadCases(*file);
  } catch (const RefusedLine& refusal) {
    framework::MsgBox(refusal.message);
    return;
  } catch (const framework::FileTooLargeException&) {
    framework::MsgBox("The file " + QuotedName(fileName) + " is larger than " + Str(kLargestFileMegabytes) +
                      " MB: far too large for a data file of at most " + Str(kMostCases) + " cases.");
    return;
  } catch (const framework::NotTextException&) {
    framework::MsgBox("The file " + QuotedName(fileName) +
                      " is not a plain-text file. Save the data as tab-delimited text, one case to a line, and "
                      "load that file.");
    return;
  } catch (const framework::NotAFileException& error) {
    framework::MsgBox("The file " + QuotedName(fileName) + " cannot be read as a data file: it is " + error.Message() +
                      ".");
    return;
  } catch (const framework::IOException& error) {
    framework::MsgBox("The file " + QuotedName(fileName) + " could not be read: " + error.Message() + ".");
    return;
  }

  if (read.linesWithMoreThanThreeFields) {
    framework::MsgBox("Some cases had more than 3 variables. Please check data for accuracy.");
  }
  const Integer cases = read.cases;
  if (cases < kFewestCases || cases > kMostCases) {
    framework::MsgBox("Number of cases must be 3-9999");
    return;
  }

  if (!CountGroups(read)) return;
  const Integer groups = GroupsWithCases();
  if (groups < 2) {
    framework::MsgBox("Number of categories must be 2-9");
    return;
  }

  Module1::gNoCases = cases;
  Module1::gNoCategories = groups;
  Module1::gArray.Redim(cases, 3);

  Module1::AppendToReport(window.OutFld(), CaseListing(fileName, cases));
  AppendSumWarnings(window.OutFld(), cases);
  Module1::dirtyData = "yes";
}
