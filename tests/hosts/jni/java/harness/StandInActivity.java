package harness;

import android.content.Intent;
import java.util.Set;

/**
 * A stand-in for the host activity with every method the player may call. Each call is recorded;
 * a method named in {@code failing} throws after recording, as a broken host would.
 */
public class StandInActivity {
  private final Intent intent;
  private final CallLog log;
  private final Set<String> failing;

  public StandInActivity(Intent intent, CallLog log, Set<String> failing) {
    this.intent = intent;
    this.log = log;
    this.failing = failing;
  }

  public Intent getIntent() {
    return intent;
  }

  private void call(String method, Object... args) {
    log.add(method, args);
    if (failing.contains(method)) throw new IllegalStateException("the host refused " + method);
  }

  public void onPlayerInitialized() { call("onPlayerInitialized"); }
  public void onPreloadGame(String initialization, String catalog, String dependencies, String scene) {
    call("onPreloadGame", initialization, catalog, dependencies, scene);
  }
  public void getGameStatus(String status) { call("getGameStatus", status); }
  public void SetGameScore(String score) { call("SetGameScore", score); }
  public void GetGameAssestment(String assessment) { call("GetGameAssestment", assessment); }
  public void SetGBPScore(int wrongAnswers) { call("SetGBPScore", wrongAnswers); }
  public void onUnityStartupException(String message, String stacktrace) {
    call("onUnityStartupException", message, stacktrace);
  }
  public void onUnityException(String message, String stacktrace) { call("onUnityException", message, stacktrace); }
  public void BackButtonClick() { call("BackButtonClick"); }
  public void ReportButtonClick() { call("ReportButtonClick"); }
  public void onUnityEndQuizQuestionEvent(String json) { call("onUnityEndQuizQuestionEvent", json); }
  public void onUnityEndQuizAnswerEvent(String json) { call("onUnityEndQuizAnswerEvent", json); }
  public void ReceiveEndQuizGameResultJSON(String json) { call("ReceiveEndQuizGameResultJSON", json); }
  public void SetLanguage(String language) { call("SetLanguage", language); }
  public void OnStartListening() { call("OnStartListening"); }

  /** The message probe's echo (a test component, not a host method of the player). */
  public void onProbeMessage(String method, String arg) { call("onProbeMessage", method, arg); }
}
