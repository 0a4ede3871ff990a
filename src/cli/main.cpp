#include <cstdio>
int main() { std::puts("vendax-cli"); return 0; }
