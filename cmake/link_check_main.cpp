// Linked with every object of one engine library and only the libraries below it: a call that
// runs upward has no definition here and fails the link.
int main() { return 0; }
