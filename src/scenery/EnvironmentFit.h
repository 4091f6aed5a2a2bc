// EnvironmentFit: sizes a level's scenery to its board. Scenery is laid out around a board
// of up to six cells across; a larger board spreads it further out, so no tree or rock ever
// stands on the board and the camera, which frames the board, still sees it around the edge.
#pragma once

#include "engine/scene/Behaviour.h"

namespace scenery {

class EnvironmentFit : public engine::Behaviour {
public:
    float designRadius = 3.75f; // content: the board radius the scenery was laid out for
    // How far the contact shadow (a child "ContactShadow") reaches past a board's width, in
    // cells: its soft edge fades out there.
    static constexpr float CONTACT_MARGIN = 3.0f;

    // The scale for a board whose tiles span `spanX` by `spanZ` cell centres.
    static float scaleFor(float spanX, float spanZ, float designRadius);

    void onCreate() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
