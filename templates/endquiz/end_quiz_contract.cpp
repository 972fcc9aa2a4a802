/*
 * Checks a loaded scene against the object names and components the battle looks up, and adds each
 * mismatch to the issue list instead of stopping at the first. CheckEndQuizContract finds the
 * object that holds the battle and passes it to a checker, which works down from the battle's root
 * through the interface to the fighters. Path finds an object and Needs a component; both report a
 * failure themselves and return null, so callers merely skip what depends on the missing part. The
 * scene is only read. The interface is checked before the fighters because the health check needs
 * the number of hearts counted there.
 */
#include "templates/endquiz/end_quiz_contract.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"
#include "templates/endquiz/end_quiz_player_dialog_box.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/end_quiz_unit.h"

namespace endQuizBattle {

namespace {

// Searches depth first, testing an object before its children, and returns the first holder of T
// or null. The pointer belongs to the scene.
template <class T>
const engine::SceneObject* Holder(const engine::SceneObject& object) {
  if (object.GetComponent<T>()) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = Holder<T>(*child)) return found;
  }
  return nullptr;
}

class EndQuizChecker {
 public:
  // The file name and the issue list are borrowed, so both must outlive the checker.
  EndQuizChecker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Run(const engine::SceneObject& manager) {
    const engine::SceneObject* root = manager.Parent().Get();
    // The later lookups start from this root, so a misplaced manager ends the check with a single
    // error rather than a list of parts sought in the wrong place. The root must itself have no
    // parent: an "EndQuizBattle" nested under another object is refused.
    if (manager.name != "GameManager" || !root || root->name != "EndQuizBattle" || root->Parent()) {
      Error(manager, "holds the EndQuizBattleSystem but is not \"EndQuizBattle/GameManager\", where the battle's parts look for it");
      return;
    }
    // An inactive root is reported, but the parts below it can still be checked.
    if (!root->ActiveSelf()) Error(*root, "is saved inactive, so the launcher does not see an end-quiz battle");
    Needs<engine::AudioSource>(manager, "AudioSource (the background music)");
    const engine::SceneObject* ui = Path(*root, "BattleUI");
    if (ui) {
      Needs<engine::Canvas>(*ui, "Canvas");
      Hud(Path(*ui, "PlayerHUD"), true);
      Hud(Path(*ui, "EnemyHUD"), false);
      for (const char* popUp : {"PopUp/Panel", "PopUp/TruePopUp", "PopUp/FalsePopUp"}) Path(*ui, popUp);
      Panel(Path(*ui, "QuestionUI"));
      Intro(Path(*ui, "IntroDialog"));
    }
    // Only the player's unit is kept, for the comparison with the hearts.
    m_player = Fighter(Path(*root, "PlayerBattleStation"));
    Fighter(Path(*root, "EnemyBattleStation"));
    // Compares only when both sides were found; m_hearts is still -1 if the player's "Health" was
    // missing. Five health with three hearts is an error, three with three passes.
    if (m_player && m_hearts >= 0 && m_player->maxHealth > m_hearts) {
      m_issues.Error(m_file, m_player->Object().Path(), "maxHealth",
                     std::to_string(m_player->maxHealth) + " health for " + std::to_string(m_hearts) + " hearts");
    }
  }

 private:
  void Error(const engine::SceneObject& object, const std::string& message) { m_issues.Error(m_file, object.Path(), {}, message); }

  // Follows a slash-separated path one child at a time and returns the last object, or null after
  // reporting the first step that fails. Some callers ignore the result and want just the report.
  const engine::SceneObject* Path(const engine::SceneObject& from, std::string_view path) {
    const engine::SceneObject* at = &from;
    std::size_t start = 0;
    // For "PopUp/Panel", 11 characters long, the first turn takes 0 to 5 and finds "PopUp", the
    // second takes 6 to 11 and finds "Panel"; start is then 12 and the loop ends.
    while (at && start <= path.size()) {
      // The last name has no slash after it, so find returns npos, the largest value, and min
      // brings it down to the path's length.
      const std::size_t end = std::min(path.find('/', start), path.size());
      const engine::Ref<engine::SceneObject> child = at->FindChild(path.substr(start, end - start));
      if (!child) {
        // The error is placed on the deepest object that exists, where the child has to be added,
        // and quotes the full path for context.
        Error(*at, "needs a child \"" + std::string(path.substr(start, end - start)) + "\" (the battle finds " +
                       from.name + "/" + std::string(path) + ")");
        return nullptr;
      }
      at = child.Get();
      start = end + 1;
    }
    return at;
  }

  // The returned pointer is borrowed from the scene and is null once the lack has been reported.
  template <class T>
  const T* Needs(const engine::SceneObject& object, const char* what) {
    if (const engine::Ref<T> found = object.GetComponent<T>()) return found.Get();
    Error(object, std::string("needs a ") + what);
    return nullptr;
  }

  void Hud(const engine::SceneObject* hud, bool player) {
    if (!hud) return;
    Needs<EndQuizHUD>(*hud, "EndQuizHUD");
    if (const engine::SceneObject* name = Path(*hud, "Name")) Needs<engine::Text>(*name, "Text");
    const engine::SceneObject* health = Path(*hud, "Health");
    if (!health) return;
    // The enemy has a slider and a stunned caption where the player has hearts. Returning here
    // also keeps m_hearts from being set by the enemy's side.
    if (!player) {
      Needs<engine::Slider>(*health, "Slider (the enemy's health bar)");
      if (const engine::SceneObject* fill = Path(*health, "HealthBar")) Needs<engine::Image>(*fill, "Image");
      if (const engine::SceneObject* status = Path(*health, "StatusText")) Needs<engine::Text>(*status, "Text (the stunned caption)");
      return;
    }
    // Every child of "Health" counts as a heart, whatever its name, so an extra decorative child
    // would raise the limit and be checked as a heart too.
    m_hearts = static_cast<int>(health->ChildCount());
    for (const auto& heart : health->Children()) {
      Needs<engine::Image>(*heart, "Image");
      Needs<engine::Animator>(*heart, "Animator (the heart breaking)");
      Path(*heart, "HeartDamaged");
    }
  }

  void Panel(const engine::SceneObject* panel) {
    if (!panel) return;
    if (const EndQuiz_QuizSystem* quiz = Needs<EndQuiz_QuizSystem>(*panel, "EndQuiz_QuizSystem")) {
      // The enemy's bar starts at the number of questions less two, so three questions give it 1
      // and two would give it 0.
      if (quiz->questionSet.size() < 3) {
        m_issues.Warning(m_file, panel->Path(), "questionSet",
                         std::to_string(quiz->questionSet.size()) +
                             " questions of its own: without the host's, a battle needs three or more");
      }
    }
    if (const engine::SceneObject* number = Path(*panel, "QuizStatus/QuizNumber")) Needs<engine::Text>(*number, "Text");
    if (const engine::SceneObject* text = Path(*panel, "EnemyDialog/DialogBox/Text")) Needs<engine::Text>(*text, "Text");
    Path(*panel, "PlayerDialog/Webview");
    if (const engine::SceneObject* button = Path(*panel, "PlayerDialog/AnswerButton")) Needs<engine::Button>(*button, "Button");
    if (const engine::SceneObject* boxes = Path(*panel, "PlayerDialog/DialogBox")) {
      Needs<EndQuizPlayerDialogBoxController>(*boxes, "EndQuizPlayerDialogBoxController");
      // Each child is held to the full set of parts of an answer box; there is no filter by name.
      for (const auto& box : boxes->Children()) {
        Needs<EndQuizPlayerSingleDialogBox>(*box, "EndQuizPlayerSingleDialogBox");
        Path(*box, "ActiveImage");
        Path(*box, "Text");
      }
    }
  }

  void Intro(const engine::SceneObject* intro) {
    if (!intro) return;
    if (const EndQuizIntroDialogueManager* manager = Needs<EndQuizIntroDialogueManager>(*intro, "EndQuizIntroDialogueManager")) {
      // This needs the component's data, so it is checked only when the component was found.
      if (manager->dialogOptions.empty()) m_issues.Error(m_file, intro->Path(), "dialogOptions", "needs one intro dialogue or more");
    }
    if (const engine::SceneObject* box = Path(*intro, "DialogBox")) Needs<engine::Animator>(*box, "Animator (its \"Pop\")");
    for (const char* part : {"DialogBox/TextBox/Name/Text", "DialogBox/TextBox/Text"}) {
      if (const engine::SceneObject* label = Path(*intro, part)) Needs<engine::Text>(*label, "Text");
    }
    if (const engine::SceneObject* box = Path(*intro, "DialogBox/TextBox")) Needs<engine::Button>(*box, "Button");
    if (const engine::SceneObject* pointer = Path(*intro, "DialogBox/TextBox/Pointer")) Needs<engine::Animator>(*pointer, "Animator");
    Path(*intro, "DialogBox/Ava");
  }

  const EndQuizUnit* Fighter(const engine::SceneObject* station) {
    if (!station) return nullptr;
    if (const engine::SceneObject* effect = Path(*station, "OpponetAttackEffect")) Needs<engine::Animator>(*effect, "Animator (the hit effect)");
    const engine::SceneObject* unit = Path(*station, "Unit");
    if (!unit) return nullptr;
    Needs<engine::Animator>(*unit, "Animator");
    std::size_t sounds = 0;
    // Counts the sources on the unit and on all its ancestors, so three on the unit and two on its
    // station are enough. The music on "GameManager" does not count, because that object lies
    // beside the stations and not above them. Just the number is checked, not which sound each
    // source holds.
    for (const engine::SceneObject* at = unit; at; at = at->Parent().Get()) sounds += at->GetComponents<engine::AudioSource>().size();
    if (sounds < 5) Error(*unit, "needs five AudioSources: attack, damage, win, lose, status");
    return Needs<EndQuizUnit>(*unit, "EndQuizUnit");
  }

  std::string_view m_file;
  engine::ContentIssues& m_issues;
  const EndQuizUnit* m_player = nullptr;
  // Stays -1 until the player's hearts are counted, which sets "not found" apart from a "Health"
  // with no children.
  int m_hearts = -1;
};

}  // namespace

void CheckEndQuizContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  if (!content.scene) return;
  // The check ends with the first battle found; a scene without one, or content without a scene,
  // adds no issues.
  for (const auto& root : content.scene->Roots()) {
    if (const engine::SceneObject* manager = Holder<EndQuizBattleSystem>(*root)) {
      EndQuizChecker(file, issues).Run(*manager);
      return;
    }
  }
}

}  // namespace endQuizBattle
