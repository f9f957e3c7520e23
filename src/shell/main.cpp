#include <iostream>

int main() {
  std::cout << "Verimond has no window yet: the windows are still being built.\n";
  return 0;
}
