// The player program with the test template added, for end-to-end tests.
#include "apps/player/content_types.h"
#include "apps/player/player_main.h"
#include "tests/template/button_quiz_game_manager.h"

int main(int argc, char** argv) {
  player::AddContentTypes(&test_template::RegisterTestTemplate);
  return player::PlayerMain(argc, argv);
}
