#include <cstdio>

int main() {
    std::puts("tarvix-tools: no subcommands yet");
    return 0;
}
