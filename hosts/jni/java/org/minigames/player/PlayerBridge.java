package org.minigames.player;

/**
 * The native player inside an Android app. The app creates one bridge per activity on its main
 * thread, calls {@link #step()} once per frame on that thread, and closes it when the activity
 * finishes. The player calls the activity's host methods (onPlayerInitialized, SetGameScore, ...)
 * and reads its intent extras through getIntent(); messages for scene objects may come from any
 * thread and are delivered between frames on the main thread.
 */
public final class PlayerBridge implements AutoCloseable {
  /** Pointer actions for {@link #pointer}. */
  public static final int POINTER_DOWN = 0;
  public static final int POINTER_MOVE = 1;
  public static final int POINTER_UP = 2;

  static {
    System.loadLibrary(System.getProperty("org.minigames.player.library", "player_jni"));
  }

  private final Object lock = new Object();
  private final Thread mainThread;
  private long handle;

  /**
   * Starts the player: the launcher scene loads and the first frames read the intent extras.
   *
   * @param activity the host activity (null: every host call fails and is reported as such)
   * @param dataFolder a writable folder for preferences and the content cache
   * @throws IllegalStateException when the player cannot start
   */
  public PlayerBridge(Object activity, String dataFolder) {
    mainThread = Thread.currentThread();
    handle = nativeStart(activity, dataFolder);
  }

  /** Runs one frame; false once the player has quit. Main thread only. */
  public boolean step() {
    return nativeStep(mainHandle());
  }

  /** True once the game scene has loaded. Main thread only. */
  public boolean isGameRunning() {
    return nativeIsGameRunning(mainHandle());
  }

  /** The player's exit code once it has quit: 0 for a game that ended, 1 for a failed start. */
  public int exitCode() {
    return nativeExitCode(mainHandle());
  }

  /**
   * Calls {@code method} with {@code arg} on the components of the active scene object named
   * {@code object} (for example "SpeechToText", "GetSpeechResult", the recognised text). Any
   * thread; delivered before the next frame. A null {@code arg} is an empty text.
   */
  public void sendMessage(String object, String method, String arg) {
    synchronized (lock) {
      nativeSendMessage(openHandle(), object, method, arg);
    }
  }

  /** A touch: pointer id, one of the POINTER_ actions, view pixels from the top left. Any thread. */
  public void pointer(int pointerId, int action, float x, float y) {
    synchronized (lock) {
      nativePointer(openHandle(), pointerId, action, x, y);
    }
  }

  /** The size of the view the player draws into, in pixels. Any thread. */
  public void setScreenSize(int width, int height) {
    synchronized (lock) {
      nativeSetScreenSize(openHandle(), width, height);
    }
  }

  /**
   * Plays a play script (the JSON format of the player program's --script) on the main thread,
   * running the frames itself; true when the player quit within {@code maxSeconds} of frame time.
   *
   * @throws IllegalArgumentException when the script does not parse
   */
  public boolean playScript(String script, double maxSeconds) {
    return nativePlayScript(mainHandle(), script, maxSeconds);
  }

  /** Quits a player that still runs (its results go to the host) and frees it. Main thread only. */
  @Override
  public void close() {
    checkMainThread();
    synchronized (lock) {
      if (handle == 0) return;
      long closing = handle;
      handle = 0;
      nativeStop(closing);
    }
  }

  private long mainHandle() {
    checkMainThread();
    return openHandle();
  }

  private long openHandle() {
    if (handle == 0) throw new IllegalStateException("the player is closed");
    return handle;
  }

  private void checkMainThread() {
    if (Thread.currentThread() != mainThread) {
      throw new IllegalStateException("the player runs on the thread that created it");
    }
  }

  private static native long nativeStart(Object activity, String dataFolder);
  private static native boolean nativeStep(long handle);
  private static native boolean nativeIsGameRunning(long handle);
  private static native int nativeExitCode(long handle);
  private static native void nativeSendMessage(long handle, String object, String method, String arg);
  private static native void nativePointer(long handle, int pointerId, int action, float x, float y);
  private static native void nativeSetScreenSize(long handle, int width, int height);
  private static native boolean nativePlayScript(long handle, String script, double maxSeconds);
  private static native void nativeStop(long handle);
}
