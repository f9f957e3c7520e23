#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace testsupport {

// The number of pages in the PDF file at `path`.
inline int PdfPageCount(const std::string& path) {
  std::stringstream pdf;
  pdf << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string bytes = pdf.str();
  const std::regex pageObject("/Type /Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pageObject), std::sregex_iterator()));
}

}  // namespace testsupport
