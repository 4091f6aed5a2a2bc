// Uploading meshes.
#include "platform/gl/GlMesh.h"

#include <cstddef>

namespace platform::gl {

namespace {
// Copies a mesh into GL buffers once and records its vertex layout in a vertex array, so drawing
// needs only that array and the kept index count. The destructor deletes all three GL objects, so
// both ends of a mesh's life need a current context.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
} // namespace

GlMesh::GlMesh(const MeshData& data)
    : indexCount_(static_cast<GLsizei>(data.indices.size())), radius_(data.boundingRadius()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    // This binding is stored in the vertex array, which therefore has to be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, u)));
    // The colour sits at location 10, and the shader's input must use the same number.
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, r)));
    // Unbound so that later buffer bindings elsewhere can't alter this mesh's index buffer.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

} // namespace platform::gl
