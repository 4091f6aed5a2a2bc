// Registers the engine's own component types under the names content uses.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace engine {

// Fills the process-wide type table with the engine's own components, pairing each class with the
// name that content gives. It has to run before content naming these types is created, since an
// unregistered name yields nullptr.
void registerEngineComponents() {
    auto& types = ComponentTypes::instance();
    // The first name added stands for the whole list, which makes a repeat call harmless. If other
    // code registered "BoxCollider" earlier, none of the types below would be added.
    if (types.has("BoxCollider")) return;
    types.add<Collider>("BoxCollider");
    types.add<Rigidbody>("Rigidbody");
    types.add<Camera>("Camera");
    types.add<Renderer>("MeshRenderer");
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<AudioSource>("AudioSource");
    types.add<Light>("Light");
    types.add<ImageEffect>("ImageEffect");
    types.add<Canvas>("Canvas");
    // The name may differ from the class: nameOf on a UiRect gives "RectTransform".
    types.add<UiRect>("RectTransform");
    types.add<UiImage>("Image");
    types.add<UiText>("Text");
    types.add<Animator>("Animator");
    types.add<UiButton>("Button");
    types.add<UiSlider>("Slider");
    types.add<UiToggle>("Toggle");
}

} // namespace engine
