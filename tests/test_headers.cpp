// Only here to compile the test programs' shared precompiled headers.
int main() { return 0; }
