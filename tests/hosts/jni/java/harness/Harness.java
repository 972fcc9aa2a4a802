package harness;

import android.content.Intent;
import java.io.File;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.minigames.player.PlayerBridge;

/**
 * Starts the native player through PlayerBridge as an app would, with a stand-in activity, and
 * writes the host calls it recorded, one JSON line each, as the command-line host prints them: to
 * the file named by the property org.minigames.player.calls, else to standard output (where the
 * VM may print diagnostics of its own at any moment).
 *
 * <pre>
 *   play CATALOG SCRIPT|- DATA [--activity full|reports-only|none] [--fail METHOD]... [--max-seconds S]
 *   messages CATALOG DATA    sends the three speech messages to "SpeechToText" from another thread
 *   touch CATALOG DATA       sets an 800 x 600 view and touches it at (100, 150), releasing at (120, 170)
 * </pre>
 *
 * The process exits with the player's exit code, 3 when it was still running at the time bound.
 */
public final class Harness {
  private static final int FRAMES_PER_SECOND = 60;

  public static void main(String[] args) throws Exception {
    PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
    if (args.length < 3) {
      System.err.println("harness: play CATALOG SCRIPT|- DATA [options] | messages CATALOG DATA");
      System.exit(2);
    }
    CallLog log = new CallLog(Thread.currentThread());
    Intent intent = intentFor(new File(args[1]));
    int code;
    if (args[0].equals("messages")) {
      code = messages(new StandInActivity(intent, log, Set.of()), args[2]);
    } else if (args[0].equals("touch")) {
      code = touch(new StandInActivity(intent, log, Set.of()), args[2]);
    } else {
      code = play(intent, log, args);
    }
    String callsFile = System.getProperty("org.minigames.player.calls");
    if (callsFile != null) {
      Files.write(new File(callsFile).toPath(), log.lines(), StandardCharsets.UTF_8);
    } else {
      for (String line : log.lines()) out.println(line);
    }
    System.exit(code);
  }

  // A sample that needs the host's game data keeps it beside its catalog, in gameDataJSON.json.
  private static Intent intentFor(File catalog) throws Exception {
    File absolute = catalog.getAbsoluteFile();
    Intent intent = new Intent()
        .putExtra("catalogURL", absolute.getPath())
        .putExtra("catalogDir", absolute.getParent());
    File gameData = new File(absolute.getParentFile(), "gameDataJSON.json");
    if (gameData.isFile()) {
      intent.putExtra("gameDataJSON", new String(Files.readAllBytes(gameData.toPath()), StandardCharsets.UTF_8));
    }
    return intent;
  }

  private static int play(Intent intent, CallLog log, String[] args) throws Exception {
    String activityKind = "full";
    Set<String> failing = new HashSet<>();
    double maxSeconds = 120;
    for (int i = 4; i + 1 < args.length; i += 2) {
      switch (args[i]) {
        case "--activity": activityKind = args[i + 1]; break;
        case "--fail": failing.add(args[i + 1]); break;
        case "--max-seconds": maxSeconds = Double.parseDouble(args[i + 1]); break;
        default: throw new IllegalArgumentException("unknown option " + args[i]);
      }
    }
    Object activity;
    switch (activityKind) {
      case "full": activity = new StandInActivity(intent, log, failing); break;
      case "reports-only": activity = new ReportsOnlyActivity(intent, log); break;
      case "none": activity = null; break;
      default: throw new IllegalArgumentException("unknown activity " + activityKind);
    }
    try (PlayerBridge bridge = new PlayerBridge(activity, args[3])) {
      boolean ended;
      if (args[2].equals("-")) {
        ended = run(bridge, (long) (maxSeconds * FRAMES_PER_SECOND));
      } else {
        String script = new String(Files.readAllBytes(new File(args[2]).toPath()), StandardCharsets.UTF_8);
        ended = bridge.playScript(script, maxSeconds);
      }
      if (!ended) System.err.println("harness: still running after " + maxSeconds + " s; closing");
      return ended ? bridge.exitCode() : 3;
    }
  }

  private static int messages(StandInActivity activity, String data) throws Exception {
    try (PlayerBridge bridge = new PlayerBridge(activity, data)) {
      if (!startGame(bridge)) return bridge.exitCode();
      // As a speech recogniser does: its results come on a thread of its own.
      Thread recogniser = new Thread(() -> {
        bridge.sendMessage("SpeechToText", "GetSpeechResult", "satu dua tiga \u2014 \u00e9\u263a \ud83d\ude00");
        bridge.sendMessage("SpeechToText", "OnSpeechError", null);
        bridge.sendMessage("SpeechToText", "OnRMSChange", "0.25");
      }, "recogniser");
      recogniser.start();
      recogniser.join();
      boolean ended = run(bridge, 10 * FRAMES_PER_SECOND);
      return ended ? bridge.exitCode() : 3;
    }
  }

  // As a view's touch listener does, on the UI thread while the player steps.
  private static int touch(StandInActivity activity, String data) throws Exception {
    try (PlayerBridge bridge = new PlayerBridge(activity, data)) {
      if (!startGame(bridge)) return bridge.exitCode();
      Thread view = new Thread(() -> {
        bridge.setScreenSize(800, 600);
        bridge.pointer(3, PlayerBridge.POINTER_DOWN, 100, 150);
        bridge.pointer(3, PlayerBridge.POINTER_MOVE, 110, 160);
        bridge.pointer(3, PlayerBridge.POINTER_UP, 120, 170);
      }, "view");
      view.start();
      view.join();
      boolean ended = run(bridge, 10 * FRAMES_PER_SECOND);
      return ended ? bridge.exitCode() : 3;
    }
  }

  // Steps until the game scene runs; false when the player quit first.
  private static boolean startGame(PlayerBridge bridge) {
    for (int frame = 0; !bridge.isGameRunning() && frame < 30 * FRAMES_PER_SECOND; frame++) {
      if (!bridge.step()) return false;
    }
    return true;
  }

  // Steps until the player quits or `frames` have run; true when it quit.
  private static boolean run(PlayerBridge bridge, long frames) {
    for (long frame = 0; frame < frames; frame++) {
      if (!bridge.step()) return true;
    }
    return false;
  }
}
