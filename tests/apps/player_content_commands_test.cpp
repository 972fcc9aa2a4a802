// Runs `player validate`, `player inspect` and `player fields` on the example bundle of
// docs/content-format.md and on a bundle that shows each kind of content fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/player_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The files of the documented example: every code block marked "file=PATH", and the two binary
// assets it names.
fs::path MakeDocumentedBundle() {
  // Fills a garden folder under the test's own folder and returns it. The checks in here are
  // EXPECTs because ASSERT returns without a value, which a function that returns a path does not
  // allow; a failure is recorded and the bundle is still handed back.
  const fs::path root = TestFolder() / "garden";
  const std::string doc = ReadText(kSource / "docs/content-format.md");
  // Group 1 is the path after file=, group 2 the block's text. [\s\S] is needed because a dot does
  // not match a line break in this grammar. The lazy *? stops at the first closing fence; a greedy
  // match would run on to the last fence in the document.
  const std::regex block(R"(```\w+ file=(\S+)\n([\s\S]*?)```)");
  int files = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it, ++files) {
    fs::create_directories((root / (*it)[1].str()).parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // player reads it. Binary mode keeps the bytes as the document has them.
    std::ofstream(root / (*it)[1].str(), std::ios::binary) << (*it)[2].str();
  }
  // Guards the pattern as well as the document: if the fences changed and nothing matched, the
  // count would be 0 and fail here, not just as puzzling errors later.
  EXPECT_EQ(files, 5);
  fs::create_directories(root / "images");
  fs::copy_file(kSource / "tests/engine/content/fixtures/pixels_3x2.png", root / "images/apple.png");
  fs::create_directories(root / "sounds");
  // sox makes the sound from nothing (-n stands for no input file): 0.25 s at 8000 samples a
  // second is 2000 samples. A machine without sox on its path fails at the next line.
  const std::string sox = "sox -n -r 8000 '" + (root / "sounds/drop.wav").string() + "' synth 0.25 sine 600";
  EXPECT_EQ(std::system(sox.c_str()), 0);
  return root;
}

// The same command gives different counts for a folder and for one scene: 4 files for the bundle,
// 1 for the scene alone. The whole output is compared, so a single extra warning fails the test.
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
  // "rror" matches both "Error" and "error", so one search covers either spelling.
  EXPECT_EQ(run.err.find("rror"), std::string::npos) << run.err;
}

// The text is compared whole, so it pins the order, the indentation and the value formats. A link
// to an object prints as its path in angle brackets, a link to a component adds a colon and the
// component's type, and templates follow the scene's own tree.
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

// The expected list adds up to its last line: one error for the image, eight for Stage/Item and
// one for the malformed scene make 10, and the missing script is the 1 warning. A fault added to
// the fixture must change both the list and the total.
TEST(PlayerValidate, ABrokenBundleShowsEachFaultAndFails) {
  const fs::path broken = kSource / "tests/apps/fixtures/broken_bundle";
  const PlayerRun run = Player("validate '" + broken.string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  const std::string item = "error: scenes/broken.json: Stage/Item: ";
  // The order counts too. The faults of counter and wheel come after the SampleSpinner's although
  // they belong to the SampleBasket: plain values are reported first, links to scene objects after
  // them.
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
  // rfind from position 0 can match only at the very start, so this asks whether the error output
  // begins with the message.
  EXPECT_EQ(inspect.err.rfind("error: scenes/malformed.json: malformed JSON at line 5, column 5", 0), 0u) << inspect.err;

  const PlayerRun inspectBroken = Player("inspect '" + (broken / "scenes/broken.json").string() + "'");
  EXPECT_EQ(inspectBroken.exitCode, 1) << "the tree is printed, and its faults fail the command";
  EXPECT_NE(inspectBroken.out.find("    capacity: 3\n"), std::string::npos) << "the default stays";
  EXPECT_NE(inspectBroken.err.find("SampleBasket.capacity: expected an integer"), std::string::npos);

  // A path that does not exist gives exit code 2, apart from the 1 for content that was found and
  // has faults.
  const PlayerRun missing = Player("validate '" + (broken / "scenes/none.json").string() + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("no such file or folder"), std::string::npos);
}

// The page is compared with the command's output byte for byte, so a hand edit of the page fails
// just as a changed field does.
TEST(PlayerFields, TheCommittedReferenceIsUpToDate) {
  const PlayerRun run = Player("fields");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadText(kSource / "docs/component-fields.md"))
      << "regenerate it: ./run player fields > docs/component-fields.md";
}

}  // namespace

namespace {

const fs::path kBucketSample = kSource / "examples" / "bucket";

// The player run from inside `folder`, so that relative paths are taken from there.
PlayerRun PlayerIn(const fs::path& folder, const std::string& arguments) {
  // These paths and PLAYER_BINARY have to be absolute: the shell opens the redirects and starts
  // the program after the cd, so a relative path would be taken from the given folder. If the cd
  // fails, the && keeps the player from running in the wrong place.
  const fs::path out = TestFolder() / "out", err = TestFolder() / "err";
  const std::string command = "cd '" + folder.string() + "' && '" + std::string(PLAYER_BINARY) + "' " + arguments +
                              " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after a normal exit. Otherwise the result is -1, which no exit
  // code can equal, so a test that expects 0 or 1 fails.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

TEST(PlayerValidate, TheSampleSceneValidatesAndInspectsCleanlyFromAnyPathAUserGives) {
  struct Row {
    fs::path folder;
    std::string scene;
  };
  // One scene by four routes: from the source root, from its own folder, from a sibling folder
  // through "..", and by its full path from an unrelated folder.
  const Row rows[] = {
      {kSource, "examples/bucket/bucket/scenes/main.json"},
      {kBucketSample / "bucket" / "scenes", "main.json"},
      {kBucketSample / "bucket" / "images", "../scenes/main.json"},
      {TestFolder(), (kBucketSample / "bucket" / "scenes" / "main.json").string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    const PlayerRun validate = PlayerIn(row.folder, "validate '" + row.scene + "'");
    EXPECT_EQ(validate.exitCode, 0) << validate.out << validate.err;
    EXPECT_EQ(validate.out, "1 file checked: 0 errors, 0 warnings\n");
    const PlayerRun inspect = PlayerIn(row.folder, "inspect '" + row.scene + "'");
    EXPECT_EQ(inspect.exitCode, 0) << inspect.err;
    EXPECT_EQ(inspect.err, "");
  }
  // A scene whose files are missing is no longer inspected as if all were well.
  fs::create_directories(TestFolder() / "alone");
  // The scene is copied without the files it names, so its references lead nowhere and inspect has
  // to fail.
  fs::copy_file(kBucketSample / "bucket" / "scenes" / "main.json", TestFolder() / "alone" / "main.json");
  const PlayerRun inspect = Player("inspect '" + (TestFolder() / "alone" / "main.json").string() + "'");
  EXPECT_EQ(inspect.exitCode, 1);
  EXPECT_NE(inspect.err.find("error: "), std::string::npos);
}

// A copy of the bucket sample in this test's folder, with its scene changed by `change`.
fs::path SampleCopy(const std::function<void(nlohmann::json& scene)>& change) {
  const fs::path root = TestFolder() / "copy";
  // The catalog and stage tests call this once per table row, so the copy the last row spoiled
  // must go first. fs::copy without an overwrite option would also fail on files that are already
  // there.
  fs::remove_all(root);
  fs::copy(kBucketSample, root, fs::copy_options::recursive);
  const fs::path scene = root / "bucket" / "scenes" / "main.json";
  nlohmann::json json = nlohmann::json::parse(ReadText(scene));
  if (!change) return root;  // unchanged, so it still matches its catalog
  change(json);
  // A rewritten scene need no longer match what its catalog states, so the test that passes a
  // change validates the bundle folder and not catalog.json.
  Write(scene, json.dump(1));
  return root;
}

TEST(PlayerValidate, CatalogsAreCheckedWithTheirBundlesAndScenes) {
  struct Row {
    const char* name;
    std::function<void(const fs::path& root)> spoil;
    const char* says;  // in an error line; none: no error
  };
  // Replaces the first match alone. ASSERT_NE returns from this lambda, not from the test, so when
  // the text is missing the row goes on with an unedited catalog and fails at its exit code as
  // well.
  const auto catalogEdit = [](const fs::path& root, const std::string& from, const std::string& to) {
    std::string text = ReadText(root / "catalog.json");
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(root / "catalog.json", text.replace(at, from.size(), to));
  };
  // The first row is the control: it shows that the later ones fail because of their edit. The
  // size row puts a 1 in front of the digits, so 500 would become 1500, which is still valid JSON
  // but wrong for the bundle.
  const Row rows[] = {
      {"the sample as it is", [](const fs::path&) {}, nullptr},
      {"a bundle of another size", [&](const fs::path& root) { catalogEdit(root, "\"size\": ", "\"size\": 1"); },
       "bundle 'bucket'"},
      {"a changed file", [](const fs::path& root) { Write(root / "bucket" / "sounds" / "drop.wav", "x"); }, "bundle 'bucket'"},
      {"a missing bundle", [](const fs::path& root) { fs::remove_all(root / "bucket"); }, "bundle 'bucket'"},
      {"no entry point", [&](const fs::path& root) { catalogEdit(root, "examples/build/bucket/main.unity", "bucket/main"); },
       "no entry point"},
      {"a key's scene missing", [&](const fs::path& root) { catalogEdit(root, "scenes/main.json", "scenes/other.json"); },
       "no scene scenes/other.json in bundle 'bucket'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path root = SampleCopy(nullptr);
    row.spoil(root);
    const PlayerRun run = Player("validate '" + (root / "catalog.json").string() + "'");
    // A null says marks the row that must pass. Its output may still hold warnings, since the
    // search is for "error: ".
    if (!row.says) {
      EXPECT_EQ(run.exitCode, 0) << run.out;
      EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
  }
  // The bundle's scenes are validated too.
  const fs::path faulty = WriteCatalog(TestFolder() / "faulty", R"({"format": 1, "objects": [{"name": "A", "active": 3}]})");
  // The JSON itself is well formed; the fault is a 3 where active takes true or false. Finding it
  // shows that the check goes on from the catalog into the scene.
  const PlayerRun inner = Player("validate '" + faulty.string() + "'");
  EXPECT_EQ(inner.exitCode, 1);
  EXPECT_NE(inner.out.find("error: scenes/main.json: A"), std::string::npos) << inner.out;

  // Neither file is content: one is a script, the other is JSON without a scene in it. The list
  // holds just paths, so hello.json need not exist until the command runs, and the loop writes it
  // before that.
  for (const fs::path& notContent : {kBucketSample / "win.script", TestFolder() / "hello.json"}) {
    Write(TestFolder() / "hello.json", "{\"hello\": 1}");
    const PlayerRun run = Player("validate '" + notContent.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("not a content file"), std::string::npos) << run.out;
  }
}

// The sample has three stages, so each rename gives a known set of numbers: the second as Stage4
// leaves 1, 3 and 4, a count of 3 with no 2, and the third as Stage2 leaves 1, 2 and 2. The edits
// go by index, so reordering the sample's objects, its stages or the HUD's children breaks these
// rows.
TEST(PlayerValidate, AGameSceneNeedsNumberedStagesStage1ShownAndATaggedCamera) {
  struct Row {
    const char* name;
    std::function<void(nlohmann::json& scene)> spoil;
    const char* says;
  };
  // The sample's objects: [0] Main Camera, [1] Game, [2] HUD, [3] Stage.
  const Row rows[] = {
      {"a stage named StageTwo", [](nlohmann::json& s) { s["objects"][3]["children"][1]["name"] = "StageTwo"; },
       "Stage/StageTwo: a child of \"Stage\" must be named"},
      {"a gap", [](nlohmann::json& s) { s["objects"][3]["children"][1]["name"] = "Stage4"; }, "Stage: has 3 stages but no Stage2"},
      {"a repeat", [](nlohmann::json& s) { s["objects"][3]["children"][2]["name"] = "Stage2"; }, "Stage/Stage2: stage number 2 is used twice"},
      {"Stage1 saved inactive", [](nlohmann::json& s) { s["objects"][3]["children"][0]["active"] = false; },
       "Stage/Stage1: is saved inactive"},
      {"an untagged camera", [](nlohmann::json& s) { s["objects"][0].erase("tag"); }, "Main Camera: the scene's camera needs the tag \"MainCamera\""},
      {"the timer saved inactive", [](nlohmann::json& s) { s["objects"][2]["children"][0]["active"] = false; },
       "HUD/Timer: is saved inactive"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path root = SampleCopy(row.spoil);
    const PlayerRun run = Player("validate '" + (root / "bucket").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // The prefix is joined to says, so the message must follow the file name directly: the
    // object's path has to be right, not just the wording.
    EXPECT_NE(run.out.find(std::string("error: scenes/main.json: ") + row.says), std::string::npos) << run.out;
  }
}

}  // namespace
