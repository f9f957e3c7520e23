#pragma once

// What a PDF file holds, read back with poppler's command-line tools (Debian's
// poppler-utils, which scripts/install-deps installs): its text and its pages as pictures.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace testsupport {

// Runs a shell command and returns what it writes to its standard output; a command that
// cannot be run or that fails fails the test.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "could not run: " << command;
    return output;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << "failed (status " << status << "): " << command
                  << "\n(poppler-utils missing? scripts/install-deps installs it)";
  }
  return output;
}

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// All the text of the PDF file at `path`, in the order it was drawn, page after page (each
// page ended by a form feed): every glyph the file holds, whether it shows on its page or
// is clipped out of sight, as a search in the file or copying from it finds it.
inline std::string PdfText(const std::string& path) {
  return CommandOutput("pdftotext -raw -enc UTF-8 " + ShellQuoted(path) + " -");
}

// The words of a text, in order: its runs of characters other than spaces, tabs and line
// and page ends, with the ligatures that a PDF's fonts draw for "fi", "fl" and the like
// spelled out in their letters.
inline std::vector<std::string> Words(const std::string& text) {
  static const std::pair<std::string, std::string> kLigatures[] = {
      {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"},
      {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"}};
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    bool ligature = false;
    for (const auto& [glyph, letters] : kLigatures) {
      if (text.compare(i, glyph.size(), glyph) == 0) {
        word += letters;
        i += glyph.size() - 1;
        ligature = true;
        break;
      }
    }
    if (!ligature) word += c;
  }
  return words;
}

// The characters of a text but its blanks (spaces, tabs, line and page ends), in order,
// with ligatures spelled out as in Words: what a printed copy must hold, however its lines
// were broken.
inline std::string WithoutBlanks(const std::string& text) {
  std::string joined;
  for (const std::string& word : Words(text)) joined += word;
  return joined;
}

// Whether `actual` holds the words of `expected`, each once and in order; if not, says
// where they first part.
inline testing::AssertionResult SameWords(const std::vector<std::string>& actual,
                                          const std::vector<std::string>& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  auto around = [i](const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t j = i < 5 ? 0 : i - 5; j < std::min(words.size(), i + 6); ++j) {
      text += (j == i ? "[" : "") + words[j] + (j == i ? "] " : " ");
    }
    return text;
  };
  return testing::AssertionFailure() << actual.size() << " words printed, " << expected.size()
                                     << " in the text; they part at word " << i << ":\n  printed: "
                                     << around(actual) << "\n  text:    " << around(expected);
}

// The pages of the PDF file at `path` as pictures, `dpi` pixels to the inch, drawn without
// anti-aliasing: each pixel shows what is painted at its centre, so that a pixel row that
// a clip's edge cuts through shows only what is painted inside the clip, and not a blend
// with ink clipped away beyond the edge.
inline std::vector<QImage> PdfPageImages(const std::string& path, int dpi) {
  const TempDir dir;
  CommandOutput("pdftoppm -aa no -aaVector no -r " + std::to_string(dpi) + " " + ShellQuoted(path) + " " +
                ShellQuoted((dir.Path() / "page").string()));
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());  // pdftoppm pads the page numbers to one width
  std::vector<QImage> pages;
  for (const std::string& file : files) pages.emplace_back(QString::fromStdString(file));
  return pages;
}

// The number of pixels in which two pictures of one size differ (all of them when the
// sizes differ).
inline long long DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return static_cast<long long>(std::max(a.width() * a.height(), b.width() * b.height()));
  const QImage left = a.convertToFormat(QImage::Format_RGB32);
  const QImage right = b.convertToFormat(QImage::Format_RGB32);
  long long differing = 0;
  for (int y = 0; y < left.height(); ++y) {
    const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
    const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
    for (int x = 0; x < left.width(); ++x) differing += l[x] != r[x];
  }
  return differing;
}

// Whether the PDF file at `printed` has the pages of the one at `expected` but the blank
// pages at its end, which a printer would put out as blank sheets: as many pages, each the
// same to the pixel when rasterised at `dpi`, and none of them blank.
inline testing::AssertionResult SamePages(const std::string& printed, const std::string& expected, int dpi) {
  const std::vector<QImage> pages = PdfPageImages(printed, dpi);
  std::vector<QImage> expectedPages = PdfPageImages(expected, dpi);
  if (expectedPages.empty()) return testing::AssertionFailure() << "no pages expected";
  QImage blank(expectedPages[0].size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  while (!expectedPages.empty() && DifferingPixels(expectedPages.back(), blank) == 0) expectedPages.pop_back();
  if (pages.size() != expectedPages.size()) {
    return testing::AssertionFailure() << pages.size() << " pages printed, " << expectedPages.size() << " expected";
  }
  testing::AssertionResult result = testing::AssertionSuccess();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (DifferingPixels(expectedPages[i], blank) == 0) {
      return testing::AssertionFailure() << "expected page " << i + 1 << " is blank";
    }
    if (const long long differing = DifferingPixels(pages[i], expectedPages[i]); differing != 0) {
      if (result) result = testing::AssertionFailure();
      result << "page " << i + 1 << ": " << differing << " pixels differ; ";
    }
  }
  return result;
}

}  // namespace testsupport
