#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/json_record.h"

// What the end-quiz battle exchanges with its host: the questions in (the game data), the events
// and the result out.
namespace endQuizBattleHandler {

struct Question {
  struct Answer {
    std::string contents;  // HTML
    bool rightAnswer = false;
    int rank = 0;  // its position in `answers`
    static constexpr auto Fields() {
      return std::make_tuple(engine::JsonField("contents", &Answer::contents), engine::JsonField("rightAnswer", &Answer::rightAnswer),
                             engine::JsonField("rank", &Answer::rank));
    }
  };

  std::string serial;    // the host's name for the question, echoed in events and results
  int rank = 0;          // its position in `questions`
  std::string contents;  // HTML
  std::vector<Answer> answers;
  static constexpr auto Fields() {
    return std::make_tuple(engine::JsonField("serial", &Question::serial), engine::JsonField("rank", &Question::rank),
                           engine::JsonField("contents", &Question::contents), engine::JsonField("answers", &Question::answers));
  }
};

/// The HTML of one question for both web view places.
struct WebviewContent {
  std::string questionHTML;
  std::string answersHTML;
  int rank = 0;
};

struct QuestionList {
  std::vector<Question> questions;
  static constexpr auto Fields() { return std::make_tuple(engine::JsonField("questions", &QuestionList::questions)); }
};

struct GameResult {
  struct Result {
    std::string questionSerial;
    bool correctAnswer = false;
    int answerRank = 0;
    static constexpr auto Fields() {
      return std::make_tuple(engine::JsonField("questionSerial", &Result::questionSerial),
                             engine::JsonField("correctAnswer", &Result::correctAnswer),
                             engine::JsonField("answerRank", &Result::answerRank));
    }
  };

  bool winGame = false;
  std::vector<Result> results;  // in the order the answers were given
  static constexpr auto Fields() {
    return std::make_tuple(engine::JsonField("winGame", &GameResult::winGame), engine::JsonField("results", &GameResult::results));
  }
};

struct QuestionStartTrack {
  std::string event_name = "question_start";
  std::string question_serial;
  static constexpr auto Fields() {
    return std::make_tuple(engine::JsonField("event_name", &QuestionStartTrack::event_name),
                           engine::JsonField("question_serial", &QuestionStartTrack::question_serial));
  }
};

struct AnswerClickTrack {
  std::string event_name = "answer_click";
  std::string question_serial;
  int answerRank = 0;
  bool rightAnswer = false;
  static constexpr auto Fields() {
    return std::make_tuple(engine::JsonField("event_name", &AnswerClickTrack::event_name),
                           engine::JsonField("question_serial", &AnswerClickTrack::question_serial),
                           engine::JsonField("answerRank", &AnswerClickTrack::answerRank),
                           engine::JsonField("rightAnswer", &AnswerClickTrack::rightAnswer));
  }
};

}  // namespace endQuizBattleHandler
