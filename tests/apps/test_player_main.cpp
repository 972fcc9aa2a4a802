// The player program linked with the test template's family list, for end-to-end tests.
#include "apps/player/player_main.h"

int main(int argc, char** argv) { return player::PlayerMain(argc, argv); }
