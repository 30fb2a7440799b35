#include <cstdio>

int main() {
    std::puts("tarvix: the window is not built yet; running the headless frame loop.");
    return 0;
}
