/*
 * Checks the conversion between plain structs and JSON in both directions. Each struct lists its
 * members in a static Fields() as pairs of a JSON name and a member pointer; ToJson writes them in
 * that order and FromJson reads them back by name. Structs nest directly or through vectors.
 * Writing is compared with exact text or checked with the nlohmann parser, while reading is
 * checked for values, for defaults that survive and for errors that name the place of the fault.
 */
#include "engine/core/json_record.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Like the other records here it has no constructor, so tests can fill it by position in braces. A
// new or moved member changes what those braces mean.
struct ScoreContract {
  int score = 0;
  static constexpr auto Fields() { return std::make_tuple(JsonField("score", &ScoreContract::score)); }
};

struct StageResult {
  int stageNum = 0;
  bool isUnderstand = true;
  static constexpr auto Fields() {
    return std::make_tuple(JsonField("stageNum", &StageResult::stageNum),
                           JsonField("isUnderstand", &StageResult::isUnderstand));
  }
};

// Declared against alphabetical order, so the output shows that declaration order is kept.
struct Assessment {
  std::string templateType;
  int stageCount = 0;
  std::vector<StageResult> gameResults;
  static constexpr auto Fields() {
    return std::make_tuple(JsonField("templateType", &Assessment::templateType),
                           JsonField("stageCount", &Assessment::stageCount),
                           JsonField("gameResults", &Assessment::gameResults));
  }
};

struct Answer {
  std::string contents;
  bool rightAnswer = false;
  int rank = -1;
  static constexpr auto Fields() {
    return std::make_tuple(JsonField("contents", &Answer::contents), JsonField("rightAnswer", &Answer::rightAnswer),
                           JsonField("rank", &Answer::rank));
  }
};

struct Question {
  // The defaults "none" and -1 differ from an empty string and 0, so a test can see that a missing
  // member was left alone and not cleared.
  std::string serial = "none";
  int rank = -1;
  std::string contents;
  std::vector<Answer> answers;
  static constexpr auto Fields() {
    return std::make_tuple(JsonField("serial", &Question::serial), JsonField("rank", &Question::rank),
                           JsonField("contents", &Question::contents), JsonField("answers", &Question::answers));
  }
};

struct QuestionList {
  std::vector<Question> questions;
  static constexpr auto Fields() { return std::make_tuple(JsonField("questions", &QuestionList::questions)); }
};

struct Lists {
  std::vector<int> ints;
  std::vector<std::string> texts;
  // A std::vector<bool> hands out proxy objects instead of references to bool, so its elements
  // cannot be handled exactly like those of the other lists.
  std::vector<bool> flags;
  std::vector<std::vector<std::int64_t>> grid;
  std::uint32_t count = 0;
  static constexpr auto Fields() {
    return std::make_tuple(JsonField("ints", &Lists::ints), JsonField("texts", &Lists::texts),
                           JsonField("flags", &Lists::flags), JsonField("grid", &Lists::grid),
                           JsonField("count", &Lists::count));
  }
};

struct Text {
  std::string text;
  static constexpr auto Fields() { return std::make_tuple(JsonField("text", &Text::text)); }
};

std::string Escaped(const std::string& text) {
  const std::string json = ToJson(Text{text});
  // The opening {"text":" has 9 characters and the closing "} has 2, which gives 11. For
  // {"text":"hi"}, 13 characters long, this takes 2 characters from position 9: hi.
  return json.substr(9, json.size() - 11);  // strips {"text":" and "}
}

TEST(JsonRecord, WritesMembersInDeclarationOrderWithoutWhiteSpace) {
  EXPECT_EQ(ToJson(ScoreContract{30}), R"({"score":30})");

  const Assessment assessment{"interactive_touch_v2", 3, {{1, true}, {2, false}, {3, true}}};
  EXPECT_EQ(ToJson(assessment),
            R"({"templateType":"interactive_touch_v2","stageCount":3,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
            R"({"stageNum":2,"isUnderstand":false},{"stageNum":3,"isUnderstand":true}]})");

  // The numbers sit at the edges of their types: 2147483647 is the largest int, 4000000000 fits
  // only an unsigned 32-bit value, and -9007199254740993 would be rounded if it passed through a
  // double. The empty string and the empty inner list must be written, not skipped.
  const Lists lists{{-1, 0, 2147483647}, {"a", ""}, {true, false}, {{}, {-9007199254740993}}, 4000000000u};
  EXPECT_EQ(ToJson(lists),
            R"({"ints":[-1,0,2147483647],"texts":["a",""],"flags":[true,false],"grid":[[],[-9007199254740993]],)"
            R"("count":4000000000})");
}

TEST(JsonRecord, EscapesQuotesBackslashesAndEveryControlCharacter) {
  struct Row {
    std::string text;
    std::string escaped;
  };
  const Row rows[] = {
      {"say \"hi\"", R"(say \"hi\")"},
      {"C:\\path", R"(C:\\path)"},
      {"\b\f\n\r\t", R"(\b\f\n\r\t)"},
      {std::string("\0", 1), R"(\u0000)"},
      {"\x01\x1f", R"(\u0001\u001f)"},
      {"a/b\x7f", "a/b\x7f"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // passes through
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.escaped);
    EXPECT_EQ(Escaped(row.text), row.escaped);
  }
  // Goes through all 32 characters below the space. None may appear raw in the output, and a
  // separate parser must get the original back, which also catches an escape that is valid but
  // stands for the wrong character.
  for (int c = 0; c < 0x20; ++c) {
    const std::string text(1, static_cast<char>(c));
    SCOPED_TRACE(c);
    const std::string json = ToJson(Text{text});
    for (const char ch : json) {
      // The cast matters where char is signed: a byte from 80 hex upward would otherwise compare
      // as negative.
      EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    }
    EXPECT_EQ(nlohmann::json::parse(json).at("text").get<std::string>(), text);
  }
}

// Broken bytes are replaced by U+FFFD and never copied, so the result is still accepted as JSON
// whatever the string held.
TEST(JsonRecord, ReplacesInvalidUtf8SoOutputStaysValid) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Row {
    const char* name;
    std::string text;
    std::string escaped;
  };
  // A sequence that starts correctly and breaks off costs one replacement, so E2 82 before "A"
  // gives one. Bytes that cannot begin or continue a valid sequence cost one each: two for the
  // overlong form, three for the surrogate, four above U+10FFFF. Literals such as "a\xFF" "b" are
  // split because the hex escape would otherwise swallow the b.
  const Row rows[] = {
      {"stray byte", "a\xFF" "b", "a" + fffd + "b"},
      {"truncated sequence", "\xE2\x82" "A", fffd + "A"},
      {"truncated at end", "x\xF0\x9F\x98", "x" + fffd},
      {"overlong", "\xC0\xAF", fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"lone continuation", "\x80", fffd},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Escaped(row.text), row.escaped);
    EXPECT_TRUE(nlohmann::json::accept(ToJson(Text{row.text})));
  }
}

// The input mixes members that are present, missing, null and unknown, some of them nested.
// Unknown ones are skipped whatever they contain, and both missing and null leave the default.
TEST(JsonRecord, ReadsNestedListsKeepingDefaultsAndIgnoringUnknownMembers) {
  const auto list = FromJson<QuestionList>(R"({
    "questions": [
      {"serial": "q-1", "rank": 0, "contents": "<p>2+2?<\/p>", "extra": {"deep": [1, 2]},
       "answers": [{"contents": "4", "rightAnswer": true, "rank": 0}, {"contents": "5", "rank": 1}]},
      {"rank": 1, "contents": null, "answers": []}
    ],
    "version": 3
  })");
  // Must hold before the elements are indexed, so it stops the test on failure.
  ASSERT_EQ(list.questions.size(), 2u);
  const Question& first = list.questions[0];
  EXPECT_EQ(first.serial, "q-1");
  // The escaped slash in the input is read as a plain one.
  EXPECT_EQ(first.contents, "<p>2+2?</p>");
  ASSERT_EQ(first.answers.size(), 2u);
  EXPECT_TRUE(first.answers[0].rightAnswer);
  EXPECT_FALSE(first.answers[1].rightAnswer);
  EXPECT_EQ(first.answers[1].rank, 1);
  EXPECT_EQ(list.questions[1].serial, "none");  // missing: default kept
  EXPECT_EQ(list.questions[1].contents, "");     // null: default kept
  EXPECT_TRUE(list.questions[1].answers.empty());

  // Writes a record and reads it back, with a line break, a quote, a non-ASCII letter and integers
  // at the limits. The 64-bit value in grid would come back changed if the reader used a double.
  const Lists lists{{-1, 0, 2147483647}, {"a\n\"", "\xC3\xA9"}, {true, false}, {{}, {-9007199254740993}}, 4000000000u};
  const Lists back = FromJson<Lists>(ToJson(lists));
  EXPECT_EQ(back.ints, lists.ints);
  EXPECT_EQ(back.texts, lists.texts);
  EXPECT_EQ(back.flags, lists.flags);
  EXPECT_EQ(back.grid, lists.grid);
  EXPECT_EQ(back.count, lists.count);
}

TEST(JsonRecord, ReaderReportsWhatIsWrongAndWhere) {
  struct Row {
    const char* json;
    const char* mentions;
  };
  // Paths start at $ for the whole document and add names and zero-based indexes, so answers[1] is
  // the second answer. In the raw literal "a\xFF" the backslash reaches the parser as written and
  // is an unknown escape, not a bad byte. 3000000000 is a proper integer but above the int limit
  // of 2147483647.
  const Row rows[] = {
      {"", "invalid JSON"},
      {R"({"questions": [)", "invalid JSON"},
      {R"({"questions": [{"serial": "a\xFF"}]})", "invalid JSON"},
      {R"({"questions": [{"rank": 1E400}]})", "invalid JSON"},  // too large for a double
      {"[1]", "$: expected an object, got array"},
      {R"({"questions": {}})", "$.questions: expected an array, got object"},
      {R"({"questions": [7]})", "$.questions[0]: expected an object, got number"},
      {R"({"questions": [{"serial": 5}]})", "$.questions[0].serial: expected a string"},
      {R"({"questions": [{"answers": [{}, {"rank": "2"}]}]})", "$.questions[0].answers[1].rank: expected an integer"},
      {R"({"questions": [{"rank": 1.5}]})", "$.questions[0].rank: expected an integer, got number 1.5"},
      {R"({"questions": [{"rank": 3000000000}]})", "$.questions[0].rank: 3000000000 is out of range"},
      {R"({"questions": [{"answers": [{"rightAnswer": 1}]}]})", "$.questions[0].answers[0].rightAnswer: expected true or false"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json);
    try {
      FromJson<QuestionList>(row.json);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(row.mentions), std::string::npos) << e.what();
    }
  }
  // A negative number for an unsigned member must be refused, not wrapped round to 4294967295.
  EXPECT_THROW(FromJson<Lists>(R"({"count": -1})"), JsonError);
}

}  // namespace
}  // namespace engine
