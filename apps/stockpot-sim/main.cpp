#include <cstdio>

int main() {
    std::puts("stockpot-sim");
    return 0;
}
