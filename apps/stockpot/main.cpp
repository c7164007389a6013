#include <cstdio>

int main() {
    std::puts("stockpot: the window is not built yet");
    return 0;
}
