#include <cstdio>
int main() {
    std::fprintf(stderr, "qm8300-radio: not built yet\n");
    return 1;
}
