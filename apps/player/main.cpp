/*
 * Hands the command line to PlayerMain and returns its exit code.
 */
#include "apps/player/player_main.h"

int main(int argc, char** argv) { return player::PlayerMain(argc, argv); }
