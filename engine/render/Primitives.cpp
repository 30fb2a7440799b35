/*
 * Works out corner points for each shape and feeds them to a MeshBuilder face by face, with a
 * vector saying which way each face should look. That vector settles the facing, so the corner
 * lists only need to go round a face, in either direction. Round shapes are swept from Ring points
 * in steps of one side, except Sphere, which splits an icosahedron. Each shape ends in Build,
 * which hands back a named mesh.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace engine::render {

using engine::math::Vector2;
using engine::math::Vector3;

namespace {

Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c) { return (a + b + c) / 3.0f; }

// The face's middle, seen from the origin, doubles as its outward direction; this holds only for
// convex shapes around the origin.
void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2) { b.AddTriangleFacing(p0, p1, p2, Centroid(p0, p1, p2)); }

void Quad(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    b.AddQuadFacing(p0, p1, p2, p3, (p0 + p1 + p2 + p3) * 0.25f);
}

// With 8 sides, i = 2 gives a quarter turn, (0, y, radius); i = sides comes back to the start,
// closing the ring.
Vector3 Ring(float radius, float y, int i, int sides) {
    float a = engine::math::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(sides);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size) {
    MeshBuilder b;
    Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i pick the positive x, y and z side: corner 6 is (-h.x, h.y, h.z).
    auto corner = [&](int i) { return Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}; };
    // Each face: four corners in order around it and its outward axis.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const Vector3 out[6] = {Vector3::left(), Vector3::right(), Vector3::down(), Vector3::up(), Vector3::back(),
                            Vector3::forward()};
    for (int f = 0; f < 6; ++f)
        b.AddQuadFacing(corner(faces[f][0]), corner(faces[f][1]), corner(faces[f][2]), corner(faces[f][3]), out[f]);
    return b.Build("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int detail) {
    detail = std::clamp(detail, 0, 3);
    // The golden ratio places these twelve points as an icosahedron's corners; normalising puts
    // them on the unit sphere.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : v) p = Vector3::Normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int d = 0; d < detail; ++d) {
        std::vector<std::array<int, 3>> next;
        for (const auto& f : faces) {
            int m[3];
            for (int e = 0; e < 3; ++e) {
                // Pushing the edge's midpoint out to the sphere is what rounds the shape; an edge
                // shared by two faces gets its midpoint twice, so 12 points become 72 after one
                // pass.
                v.push_back(Vector3::Normalize((v[static_cast<std::size_t>(f[e])] + v[static_cast<std::size_t>(f[(e + 1) % 3])]) * 0.5f));
                m[e] = static_cast<int>(v.size()) - 1;
            }
            // m[0], m[1] and m[2] lie on edges 0-1, 1-2 and 2-0: three corner triangles, then the
            // middle one.
            next.push_back({f[0], m[0], m[2]});
            next.push_back({f[1], m[1], m[0]});
            next.push_back({f[2], m[2], m[1]});
            next.push_back({m[0], m[1], m[2]});
        }
        faces = std::move(next);
    }
    MeshBuilder b;
    for (const auto& f : faces)
        Face(b, v[static_cast<std::size_t>(f[0])] * radius, v[static_cast<std::size_t>(f[1])] * radius,
             v[static_cast<std::size_t>(f[2])] * radius);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    MeshBuilder b;
    float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        Vector3 a0 = Ring(radius, -h, i, sides), a1 = Ring(radius, -h, i + 1, sides);
        Vector3 b0 = Ring(radius, h, i, sides), b1 = Ring(radius, h, i + 1, sides);
        Quad(b, a0, b0, b1, a1);
        b.AddTriangleFacing({0, h, 0}, b0, b1, Vector3::up());
        b.AddTriangleFacing({0, -h, 0}, a0, a1, Vector3::down());
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    MeshBuilder b;
    float h = height * 0.5f;
    Vector3 tip{0, h, 0};
    for (int i = 0; i < sides; ++i) {
        Vector3 a0 = Ring(radius, -h, i, sides), a1 = Ring(radius, -h, i + 1, sides);
        Vector3 side = (a0 + a1) * 0.5f;
        side.y = 0.0f;
        // A slope's normal leans up by radius over height: radius 1 and height 2 give about (1,
        // 0.5). The floor on height avoids dividing by zero.
        b.AddTriangleFacing(tip, a0, a1, side + Vector3{0, radius * radius / std::max(height, 1e-4f), 0});
        b.AddTriangleFacing({0, -h, 0}, a0, a1, Vector3::down());
    }
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth) {
    MeshBuilder b;
    float w = width * 0.5f, d = depth * 0.5f;
    // Texture coordinates: u along x, v along z.
    b.AddTriangleFacing({-w, 0, -d}, {-w, 0, d}, {w, 0, d}, Vector3::up(), {0, 0}, {0, 1}, {1, 1});
    // Repeats the diagonal's corners with the same texture coordinates, so the picture crosses it
    // unbroken.
    b.AddTriangleFacing({-w, 0, -d}, {w, 0, d}, {w, 0, -d}, Vector3::up(), {0, 0}, {1, 1}, {1, 0});
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int sides, int rings) {
    sides = std::max(sides, 3);
    rings = std::max(rings, 1);
    MeshBuilder b;
    float h = height * 0.5f;
    // Latitude rings from the bottom pole to the top pole; the two middle rings bound the cylinder.
    std::vector<float> ys, rs;
    // Angle 0 is the pole, a quarter turn the widest ring: with 2 rings the radii are 0, about
    // 0.71 and 1 times radius.
    for (int i = 0; i <= rings; ++i) {
        float a = engine::math::Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        ys.push_back(-h - radius * std::cos(a));
        rs.push_back(radius * std::sin(a));
    }
    // Runs backwards so the ring at h follows the one at -h, and the band between them forms the
    // straight wall.
    for (int i = rings; i >= 0; --i) {
        float a = engine::math::Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        ys.push_back(h + radius * std::cos(a));
        rs.push_back(radius * std::sin(a));
    }
    for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
        for (int i = 0; i < sides; ++i) {
            Vector3 a0 = Ring(rs[r], ys[r], i, sides), a1 = Ring(rs[r], ys[r], i + 1, sides);
            Vector3 b0 = Ring(rs[r + 1], ys[r + 1], i, sides), b1 = Ring(rs[r + 1], ys[r + 1], i + 1, sides);
            Vector3 mid = (a0 + a1 + b0 + b1) * 0.25f;
            // Outward from the nearest point of the axis segment.
            Vector3 out = mid - Vector3{0, std::clamp(mid.y, -h, h), 0};
            // At a pole one ring shrinks to a point, so a quad would have two equal corners; a
            // triangle is used instead.
            if (rs[r] <= 0.0f) b.AddTriangleFacing(a0, b0, b1, out);
            else if (rs[r + 1] <= 0.0f) b.AddTriangleFacing(a0, b0, a1, out);
            else b.AddQuadFacing(a0, b0, b1, a1, out);
        }
    }
    return b.Build("Capsule");
}

}  // namespace engine::render
