/*
 * Declares engine types by name only, so headers can refer to them without including their
 * definitions.
 */
#pragma once

namespace engine {

class Component;
class EngineObject;
class LogStream;
class MethodTable;
class PreferenceStore;
class RandomSource;
class Routine;
class Scene;
class SceneObject;
class Transform;
class World;
class WorldSystem;
struct PointerEvent;
struct Time;
template <class T>
class Ref;

}  // namespace engine
