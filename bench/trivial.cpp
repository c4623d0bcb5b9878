// The baseline for peak memory: a trivial C++ program that writes one line.
#include <iostream>

int main() {
    std::cout << "The answer to your equation is 5.\n";
    return 0;
}
