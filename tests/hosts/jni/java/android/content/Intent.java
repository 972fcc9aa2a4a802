package android.content;

import java.util.HashMap;
import java.util.Map;

/** A stand-in for the platform's intent: string and int extras, as an activity is started with. */
public class Intent {
  private final Map<String, Object> extras = new HashMap<>();

  public Intent putExtra(String name, String value) {
    extras.put(name, value);
    return this;
  }

  public Intent putExtra(String name, int value) {
    extras.put(name, value);
    return this;
  }

  /** The string extra, or null when it is absent or not a string. */
  public String getStringExtra(String name) {
    Object value = extras.get(name);
    return value instanceof String ? (String) value : null;
  }

  /** The int extra, or {@code defaultValue} when it is absent or not an int. */
  public int getIntExtra(String name, int defaultValue) {
    Object value = extras.get(name);
    return value instanceof Integer ? (Integer) value : defaultValue;
  }
}
