// Mirrun's entry point. The window, the scenes and the command line are being built; until then the
// program says what it will be and exits cleanly.
#include <cstdio>

int main() {
    std::puts("Mirrun: the game window and its command line are coming; the board model is in place.");
    return 0;
}
