/*
 * Checks that generated meshes face the right way and have the size asked for. The cross product
 * of a triangle's edges, taken in its corner order, gives the side it is drawn from, and the tests
 * compare that with the stored normal, the direction from the centre or a wanted direction.
 * Ready-made shapes are tested first, then the builder that joins meshes and turns faces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace engine::render::test {
namespace {

using engine::math::Matrix4x4;
using engine::math::Vector3;

// One row of the table. The mesh comes from a function so that it is built inside the loop, where
// a failure is reported under the shape's name; size is the full extent expected of its bounds.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
};

// Every face of a closed shape around the origin looks outward: its stored normal (the lit side) and
// its corner order (the drawn side, clockwise from the front) agree, point away from the centre and
// are of unit length.
TEST(Primitives, ClosedShapesFaceOutwardWithTheirFrontsAndNormalsAndFillTheirSize) {
    // The capsule's length leaves out its round ends: 1 + 2 * 0.5 = 2 high.
    const Shape shapes[] = {
        {"box", [] { return Primitives::Box({2, 1, 3}); }, {2, 1, 3}},
        {"sphere", [] { return Primitives::Sphere(0.5f, 1); }, {1, 1, 1}},
        // An icosahedron's corners stand off the axes: it spans 2 x 0.8507 of its radius each way.
        {"coarse sphere", [] { return Primitives::Sphere(1.0f, 0); }, {1.7013f, 1.7013f, 1.7013f}},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 8); }, {1, 2, 1}},
        {"cone", [] { return Primitives::Cone(0.5f, 1, 7); }, {1, 1, 1}},
        {"capsule", [] { return Primitives::Capsule(0.5f, 1, 8, 3); }, {1, 2, 1}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& tris = mesh->GetTriangles(0);
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->uv().size(), v.size());
        ASSERT_GT(tris.size(), 0u);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            Vector3 a = v[static_cast<std::size_t>(tris[i])], b = v[static_cast<std::size_t>(tris[i + 1])],
                    c = v[static_cast<std::size_t>(tris[i + 2])];
            Vector3 front = Vector3::Cross(b - a, c - a);
            // Without an area there is no direction to normalise or compare.
            if (front.sqrMagnitude() < 1e-12f) continue;  // a sliver at a pole
            Vector3 centre = (a + b + c) / 3.0f;
            // Enough for these shapes because they are convex and lie around the origin: the way
            // from the origin to a face's centre is also the way out.
            EXPECT_GT(Vector3::Dot(front, centre), 0.0f) << "face " << i / 3 << " is drawn from inside";
            Vector3 normal = n[static_cast<std::size_t>(tris[i])];
            EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
            // A cosine of 0.999 allows about 2.5 degrees, far too little for a normal smoothed
            // over neighbouring faces of such coarse shapes.
            EXPECT_GT(Vector3::Dot(normal, Vector3::Normalize(front)), 0.999f) << "flat: the face's own normal";
        }
        Vector3 size = mesh->bounds().size;
        // The slack is for round shapes made of few sides. Seven corners on a circle of radius 0.5
        // span as little as 0.5 * (1 + cos(pi / 7)) = 0.95 one way, not 1.
        EXPECT_NEAR(size.x, s.size.x, 0.05f);
        EXPECT_NEAR(size.y, s.size.y, 0.05f);
        EXPECT_NEAR(size.z, s.size.z, 0.05f);
        EXPECT_NEAR(mesh->bounds().center.y, 0.0f, 0.05f) << "centred on the origin";
    }
}

TEST(Primitives, APlaneIsTwoTrianglesFacingUpWithTheTextureAcrossIt) {
    auto plane = Primitives::Plane(4, 2);
    ASSERT_EQ(plane->GetTriangles(0).size(), 6u);
    for (std::size_t i = 0; i < 6; i += 3) {
        const auto& v = plane->vertices();
        // Takes the vertices in threes without the index list, so it relies on them being stored
        // triangle by triangle.
        Vector3 front = Vector3::Cross(v[i + 1] - v[i], v[i + 2] - v[i]);
        EXPECT_GT(front.y, 0.0f);
    }
    for (const auto& uv : plane->uv()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    EXPECT_NEAR(plane->bounds().size.x, 4.0f, 1e-5f);
    EXPECT_NEAR(plane->bounds().size.z, 2.0f, 1e-5f);
}

TEST(MeshBuilder, AppendingThroughAMirrorKeepsTheFacesLookingOut) {
    MeshBuilder b;
    // The right-hand matrix works first: the box moves to x = 3 and is then mirrored to -3. The
    // mirror also reverses the corner order as seen from outside, so Append has to swap corners to
    // keep the faces drawn from there.
    b.Append(*Primitives::Box({1, 1, 1}), Matrix4x4::Scale({-1, 1, 1}) * Matrix4x4::Translate({3, 0, 0}));
    auto mesh = b.Build("Mirrored");
    const auto& v = mesh->vertices();
    Vector3 centre = mesh->bounds().center;
    EXPECT_NEAR(centre.x, -3.0f, 1e-5f);
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector3 front = Vector3::Cross(v[i + 1] - v[i], v[i + 2] - v[i]);
        // The box is away from the origin, so its own centre is subtracted to get the way out.
        EXPECT_GT(Vector3::Dot(front, (v[i] + v[i + 1] + v[i + 2]) / 3.0f - centre), 0.0f);
    }
}

TEST(MeshBuilder, AFaceAskedToLookSomeWayLooksThatWay) {
    MeshBuilder b;
    // In the order given, the edges' cross product is (0, -1, 0), facing down. The first call
    // therefore has to override the order, while the second agrees with it.
    b.AddTriangleFacing({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, Vector3::up());
    b.AddTriangleFacing({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, Vector3::down());
    auto mesh = b.Build("Two");
    EXPECT_GT(mesh->normals()[0].y, 0.99f);
    // Triangles do not share vertices here, so the second one starts at index 3.
    EXPECT_LT(mesh->normals()[3].y, -0.99f);
    EXPECT_EQ(b.triangleCount(), 2);
}

}  // namespace
}  // namespace engine::render::test
