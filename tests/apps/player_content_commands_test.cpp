// Runs `player validate`, `player inspect` and `player fields` on the example bundle of
// docs/content-format.md and on a bundle that shows each kind of content fault.
#include <gtest/gtest.h>

#include "tests/apps/player_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The files of the documented example: every code block marked "file=PATH", and the two binary
// assets it names.
fs::path MakeDocumentedBundle() {
  const fs::path root = TestFolder() / "garden";
  const std::string doc = ReadText(kSource / "docs/content-format.md");
  const std::regex block(R"(```\w+ file=(\S+)\n([\s\S]*?)```)");
  int files = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it, ++files) {
    fs::create_directories((root / (*it)[1].str()).parent_path());
    std::ofstream(root / (*it)[1].str(), std::ios::binary) << (*it)[2].str();
  }
  EXPECT_EQ(files, 5);
  fs::create_directories(root / "images");
  fs::copy_file(kSource / "tests/engine/content/fixtures/pixels_3x2.png", root / "images/apple.png");
  fs::create_directories(root / "sounds");
  const std::string sox = "sox -n -r 8000 '" + (root / "sounds/drop.wav").string() + "' synth 0.25 sine 600";
  EXPECT_EQ(std::system(sox.c_str()), 0);
  return root;
}

TEST(PlayerValidate, TheDocumentedExampleIsClean) {
  const fs::path root = MakeDocumentedBundle();
  const PlayerRun bundle = Player("validate '" + root.string() + "'");
  EXPECT_EQ(bundle.exitCode, 0) << bundle.out << bundle.err;
  EXPECT_EQ(bundle.out, "4 files checked: 0 errors, 0 warnings\n");
  const PlayerRun scene = Player("validate '" + (root / "scenes/garden.json").string() + "'");
  EXPECT_EQ(scene.exitCode, 0);
  EXPECT_EQ(scene.out, "1 file checked: 0 errors, 0 warnings\n");
}

TEST(PlayerValidate, TheBucketSampleKeepsTheBucketContract) {
  const PlayerRun run = Player("validate '" + (kSource / "examples" / "bucket" / "bucket").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "1 file checked: 0 errors, 0 warnings\n");
}

TEST(PlayerValidate, TheAnimationExampleLoadsAndPlaysWithoutFaults) {
  const fs::path example = kSource / "examples" / "animation";
  const PlayerRun check = Player("validate '" + (example / "animation").string() + "'");
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_EQ(check.out, "5 files checked: 0 errors, 0 warnings\n");
  const PlayerRun run = Player("run '" + (example / "catalog.json").string() + "' --data '" +
                               (TestFolder() / "data").string() + "' --max-seconds 2");
  EXPECT_EQ(run.out.find("Exception"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("rror"), std::string::npos) << run.err;
}

TEST(PlayerInspect, PrintsTheTreeWithEveryFieldValue) {
  const fs::path root = MakeDocumentedBundle();
  const PlayerRun run = Player("inspect '" + (root / "scenes/garden.json").string() + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "scene Garden (scenes/garden.json)\n"
            "- Basket [tag Basket] position [0, -3, 0]\n"
            "  + SampleBasket\n"
            "    capacity: 2\n"
            "    mode: \"OneKind\"\n"
            "    tint: \"#FFCC00FF\"\n"
            "    size: [2.5, 1]\n"
            "    quotas: [{\"fruit\": \"Apple\", \"count\": 2}]\n"
            "    counter: <Basket/Counter>\n"
            "    wheel: <Wheel:SampleSpinner>\n"
            "    dropSound: \"sounds/drop.wav\"\n"
            "    fruitTemplate: \"#Apple\"\n"
            "    favourite: \"data/apple.json\"\n"
            "    thanks: \"texts/thanks.txt\"\n"
            "  - Counter [inactive]\n"
            "- Wheel position [3, 2, 0] scale [0.5, 0.5, 1]\n"
            "  + SampleSpinner\n"
            "    degreesPerSecond: -45\n"
            "template #Apple\n"
            "- Apple\n"
            "  + SampleSpinner (disabled)\n"
            "    degreesPerSecond: 90\n"
            "  - Stem position [0, 0.4, 0]\n");
}

TEST(PlayerValidate, ABrokenBundleShowsEachFaultAndFails) {
  const fs::path broken = kSource / "tests/apps/fixtures/broken_bundle";
  const PlayerRun run = Player("validate '" + broken.string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  const std::string item = "error: scenes/broken.json: Stage/Item: ";
  EXPECT_EQ(run.out,
            "error: images/broken.png: PNG image does not decode (IDAT: invalid block type)\n"
            "warning: scenes/broken.json: Stage/Item: The referenced script (RocketLauncher) on this Behaviour is missing!\n" +
                item + "SampleBasket.capacity: expected an integer, got \"two\"\n" + item +
                "SampleBasket.cpacity: unknown field (SampleBasket has capacity, mode, tint, size, quotas, counter, "
                "wheel, dropSound, fruitTemplate, favourite, thanks)\n" +
                item + "SampleBasket.mode: expected one of AnyFruit, OneKind, got \"Sideways\"\n" + item +
                "SampleBasket.dropSound: sounds/missing.wav: file not found\n" + item +
                "SampleBasket.thanks: '../outside.txt': path leads outside the bundle ('..')\n" + item +
                "SampleSpinner.degreesPerSecond: expected a number, got \"fast\"\n" + item +
                "SampleBasket.counter: no object at 'Stage/Conter'\n" + item +
                "SampleBasket.wheel: 'Stage' has no SampleSpinner\n"
                "error: scenes/malformed.json: malformed JSON at line 5, column 5: syntax error while parsing object - "
                "unexpected '{'; expected '}'\n"
                "4 files checked: 10 errors, 1 warning\n");

  const PlayerRun inspect = Player("inspect '" + (broken / "scenes/malformed.json").string() + "'");
  EXPECT_EQ(inspect.exitCode, 1) << "the scene could not be loaded";
  EXPECT_EQ(inspect.out, "");
  EXPECT_EQ(inspect.err.rfind("error: scenes/malformed.json: malformed JSON at line 5, column 5", 0), 0u) << inspect.err;

  const PlayerRun inspectBroken = Player("inspect '" + (broken / "scenes/broken.json").string() + "'");
  EXPECT_EQ(inspectBroken.exitCode, 0) << "faults are shown, the scene still loads";
  EXPECT_NE(inspectBroken.out.find("    capacity: 3\n"), std::string::npos) << "the default stays";
  EXPECT_NE(inspectBroken.err.find("SampleBasket.capacity: expected an integer"), std::string::npos);

  const PlayerRun missing = Player("validate '" + (broken / "scenes/none.json").string() + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("no such file or folder"), std::string::npos);
}

TEST(PlayerFields, TheCommittedReferenceIsUpToDate) {
  const PlayerRun run = Player("fields");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadText(kSource / "docs/component-fields.md"))
      << "regenerate it: ./run player fields > docs/component-fields.md";
}

}  // namespace
