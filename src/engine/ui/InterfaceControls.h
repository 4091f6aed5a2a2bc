// What the pointer and the gamepad's focus agree on: which elements are controls, which catch
// the pointer, and which control a hit on an element reaches.
#pragma once

namespace engine {

class SceneObject;

// A button, slider or toggle.
bool isInterfaceControl(const SceneObject& o);
// An enabled raycast-target image, or a control: a press on it stops there.
bool catchesPointer(const SceneObject& o);
// The control a hit on `element` reaches: its own, or its nearest ancestor's within the canvas.
SceneObject* controlOf(SceneObject* element);
bool isInteractable(const SceneObject& control);

} // namespace engine
