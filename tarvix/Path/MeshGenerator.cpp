/*
 * Builds a textured road strip along a path and rebuilds it when the path generator reports a
 * change. OnPathChanged keeps a fixed order: the holder and its components come first, because the
 * material step writes to meshRenderer and the mesh step fills the mesh given to the filter.
 * Holder and mesh are kept between rebuilds and refilled.
 */
#include "tarvix/Path/MeshGenerator.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Tarvix::Path {

using engine::math::Vector2;
using engine::math::Vector3;

void MeshGenerator::OnEnable() {
    // pathGenerator is read only on enabling, so one assigned later is not heard until the
    // component is enabled again.
    if (pathGenerator) subscriptions_.Add(pathGenerator->OnPathChanged, [this] { OnPathChanged(); });
}

void MeshGenerator::OnDisable() { subscriptions_.Clear(); }

void MeshGenerator::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(pathMeshHolder);
    map.Remap(pathGenerator);
    map.Remap(pathComponent);
    map.Remap(meshRenderer);
}

void MeshGenerator::OnPathChanged() {
    if (!pathComponent) return;
    AssignMeshComponents();
    AssignMaterials();
    CreatePathMesh();
}

void MeshGenerator::AssignMeshComponents() {
    if (!pathMeshHolder) pathMeshHolder = engine::core::Ref(&gameObject().scene().CreateGameObject("Path Mesh Holder"));
    // Path points become vertex positions unchanged, so the holder has to stay at the origin,
    // unrotated and unscaled; otherwise the road would shift against them.
    engine::core::Transform& t = pathMeshHolder->transform();
    t.SetPosition(Vector3::zero());
    t.SetRotation(engine::math::Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    auto* filter = pathMeshHolder->GetComponent<engine::render::MeshFilter>();
    if (filter == nullptr) filter = &pathMeshHolder->AddComponent<engine::render::MeshFilter>();
    auto* renderer = pathMeshHolder->GetComponent<engine::render::MeshRenderer>();
    if (renderer == nullptr) renderer = &pathMeshHolder->AddComponent<engine::render::MeshRenderer>();
    meshRenderer = engine::core::Ref(renderer);
    if (!mesh) mesh = std::make_shared<engine::render::Mesh>();
    filter->sharedMesh = mesh;
}

void MeshGenerator::AssignMaterials() {
    if (!roadMaterial) return;
    meshRenderer->SetSharedMaterial(roadMaterial);
    // This changes the material itself, so other objects sharing it get the same tiling. A length
    // of 40, a textureTiling of 1 and a roadWidth of 4 give 10 repeats along the road.
    roadMaterial->mainTextureScale = {1.0f, path().length() * textureTiling / roadWidth};
}

void MeshGenerator::CreatePathMesh() {
    const engine::path::VertexPath& p = path();
    const int n = p.NumPoints();
    const bool closed = p.isClosedLoop();
    std::vector<Vector3> verts(static_cast<std::size_t>(8 * n));
    std::vector<Vector2> uvs(static_cast<std::size_t>(8 * n));
    std::vector<Vector3> normals(static_cast<std::size_t>(8 * n));
    const int triCount = closed ? 6 * n : 6 * (n - 1);
    // An open path without points would give a count of -6, which is held at 0 before it becomes a
    // size.
    std::vector<std::int32_t> tris(static_cast<std::size_t>(triCount > 0 ? triCount : 0));
    // Offsets from 8 * i: 0 and 1 are this point's left and right edge, 8 and 9 the next point's,
    // so two triangles cover the stretch between them. The stride has to match the array sizes and
    // v below.
    static constexpr int TRIANGLE_MAP[6] = {0, 8, 1, 1, 8, 9};
    // This is the offset to each side, so the road spans twice the value. Dropping the sign keeps
    // a negative roadWidth from swapping the edges and turning the triangles over.
    const float width = std::fabs(roadWidth);
    for (int i = 0; i < n; ++i) {
        Vector3 point = p.GetPoint(i);
        Vector3 tangent = p.GetTangent(i);
        Vector3 localUp, localRight;
        // In xyz space one up vector serves the whole path and the sideways direction follows from
        // it; otherwise the point's normal is the sideways direction and up follows.
        if (p.space() == engine::path::PathSpace::xyz) {
            localUp = p.up();
            localRight = Vector3::Cross(localUp, tangent);
        } else {
            localUp = Vector3::Cross(tangent, p.GetNormal(i));
            localRight = p.GetNormal(i);
        }
        auto v = static_cast<std::size_t>(8 * i);
        verts[v] = point - localRight * width;
        verts[v + 1] = point + localRight * width;
        float t = p.times()[static_cast<std::size_t>(i)];
        uvs[v] = {0.0f, t};
        uvs[v + 1] = {1.0f, t};
        normals[v] = localUp;
        normals[v + 1] = localUp;
        // An open path has no stretch after its last point. On a closed loop the modulo joins the
        // end to the start: with n = 4 and i = 3, offset 8 gives 32 % 32 = 0.
        if (i < n - 1 || closed) {
            for (int k = 0; k < 6; ++k)
                tris[static_cast<std::size_t>(6 * i + k)] = (8 * i + TRIANGLE_MAP[k]) % (8 * n);
        }
    }
    // Clearing first drops the old triangles, which could otherwise point past the end of a
    // shorter vertex array.
    mesh->Clear();
    mesh->SetVertices(std::move(verts));
    mesh->SetUVs(std::move(uvs));
    mesh->SetNormals(std::move(normals));
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::move(tris), 0);
    mesh->RecalculateBounds();
}

}  // namespace Tarvix::Path
