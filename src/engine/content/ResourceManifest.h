// ResourceManifest: JSON files that register materials, sprites, sound clips and templates.
//
// A manifest maps resource paths to descriptions, every section optional:
//   {"materials": {"Default/Materials/bg": {"shader": "unlit", "color": "#336699",
//                   "texture": "Textures/bg", "transparent": false,
//                   "floats": {"_Fade": 0.5}, "vectors": {"_Offset": [0, 1, 0, 0]}}},
//    "sprites":   {"_icons/1": {"texture": "Textures/icons", "rect": [0, 0, 0.25, 0.25],
//                   "pixelsPerUnit": 100}},
//    "clips":     {"Sounds/roll": "../sounds/roll.wav"},
//    "templates": {"Prefabs/Rotate": {"components": [...], "children": [...]}}}
// Clip files are relative to the manifest's folder and decoded by extension (AudioDecoders).
// A template is a scene-file object (SceneFile.h); without a "name" it takes the last part of
// its path. Sections load in the order materials, sprites, clips, templates, so templates may
// use the manifest's own resources and earlier templates. A path registered twice is an
// error; a failed manifest registers nothing.
#pragma once

#include "engine/content/ContentError.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Resources;

// nullopt on success, else the first fault.
std::optional<ContentError> loadResourceManifest(const std::filesystem::path& file,
                                                 Resources& resources);
// `folder` is used for clip files; `sourceName` is what messages name.
std::optional<ContentError> parseResourceManifest(std::string_view text,
                                                  std::string_view sourceName,
                                                  const std::filesystem::path& folder,
                                                  Resources& resources);
// Every "*.json" directly in `folder`, in the byte order of their names; stops at the first
// fault (manifests loaded before it stay registered).
std::optional<ContentError> loadContentFolder(const std::filesystem::path& folder,
                                              Resources& resources);

} // namespace engine
