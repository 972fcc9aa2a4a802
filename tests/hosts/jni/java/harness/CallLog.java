package harness;

import java.util.ArrayList;
import java.util.List;

/** The host calls a stand-in activity received, in order, with the thread each came on. */
public final class CallLog {
  private final List<String> lines = new ArrayList<>();
  private final Thread mainThread;

  public CallLog(Thread mainThread) {
    this.mainThread = mainThread;
  }

  /**
   * Records one call as the command-line host prints it: {"call":NAME,"args":[...]}, strings as
   * JSON strings and ints as numbers; a call from another thread than the player's main thread
   * gets "thread":"other".
   */
  public synchronized void add(String method, Object... args) {
    StringBuilder line = new StringBuilder("{\"call\":");
    quote(line, method);
    line.append(",\"args\":[");
    for (int i = 0; i < args.length; i++) {
      if (i > 0) line.append(',');
      if (args[i] instanceof Integer) {
        line.append(args[i]);
      } else if (args[i] == null) {
        line.append("null");
      } else {
        quote(line, (String) args[i]);
      }
    }
    line.append(']');
    if (Thread.currentThread() != mainThread) line.append(",\"thread\":\"other\"");
    lines.add(line.append('}').toString());
  }

  public synchronized List<String> lines() {
    return new ArrayList<>(lines);
  }

  private static void quote(StringBuilder out, String text) {
    out.append('"');
    for (int i = 0; i < text.length(); i++) {
      char c = text.charAt(i);
      switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
          if (c < 0x20) {
            out.append(String.format("\\u%04x", (int) c));
          } else {
            out.append(c);
          }
      }
    }
    out.append('"');
  }
}
