package harness;

import android.content.Intent;

/** An activity that only takes error reports: every other host method is missing. */
public class ReportsOnlyActivity {
  private final Intent intent;
  private final CallLog log;

  public ReportsOnlyActivity(Intent intent, CallLog log) {
    this.intent = intent;
    this.log = log;
  }

  public Intent getIntent() {
    return intent;
  }

  public void onUnityStartupException(String message, String stacktrace) {
    log.add("onUnityStartupException", message, stacktrace);
  }

  public void onUnityException(String message, String stacktrace) {
    log.add("onUnityException", message, stacktrace);
  }
}
