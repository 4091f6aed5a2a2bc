// GlMesh: a mesh uploaded to the GPU, ready for instanced drawing.
#pragma once

#include "platform/gl/MeshData.h"

#include <epoxy/gl.h>

namespace platform::gl {

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Binds the mesh's vertex arrays; the caller points the instance attributes (3..8).
    void bind() const { glBindVertexArray(vao_); }
    GLsizei indexCount() const { return indexCount_; }
    float boundingRadius() const { return radius_; }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    float radius_ = 0;
};

} // namespace platform::gl
