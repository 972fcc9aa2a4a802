#pragma once

// The window lives in a module of its own (`<program>_window.so`, next to the program) so that the
// headless commands never load SDL and its libraries; `player play` loads it on demand.

namespace player {

struct PlayOptions;

/// Raised whenever `PlayOptions` or the entry point changes, so a stale module is refused.
inline constexpr int kWindowModuleVersion = 1;
/// What the entry point returns to a program of another version.
inline constexpr int kWindowModuleMismatch = -1;

/// Plays in a window; the module's side of `PlayInWindow`.
int PlayInThisWindowModule(const PlayOptions& options);

}  // namespace player

extern "C" {
/// Looked up by name with dlsym; returns `PlayInWindow`'s exit code, or `kWindowModuleMismatch`.
int PlayerWindowPlay(const player::PlayOptions* options, int abiVersion);
}
