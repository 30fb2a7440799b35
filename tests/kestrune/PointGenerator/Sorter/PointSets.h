#pragma once

// Point sets that stress the road sorter's decisions: rounding at the near-point threshold, points on one
// line, copies and near copies, heights, and coordinates that are not finite.

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace PointGeneratorTesting {

enum class PointSetKind { Scattered, JitteredGrid, OnLines, Copies, Raised, NotFinite };

inline const char* Name(PointSetKind kind) {
    switch (kind) {
        case PointSetKind::Scattered: return "Scattered";
        case PointSetKind::JitteredGrid: return "JitteredGrid";
        case PointSetKind::OnLines: return "OnLines";
        case PointSetKind::Copies: return "Copies";
        case PointSetKind::Raised: return "Raised";
        case PointSetKind::NotFinite: return "NotFinite";
    }
    return "?";
}

inline float Uniform(std::mt19937& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

// count points of the given kind; threshold is the near-point distance the set is meant for.
inline std::vector<engine::math::Vector3> RandomPointSet(std::mt19937& random, PointSetKind kind, int count,
                                                         float threshold) {
    using engine::math::Vector3;
    std::vector<Vector3> points;
    switch (kind) {
        case PointSetKind::Scattered:
            for (int i = 0; i < count; ++i) points.push_back({Uniform(random, -4, 4), 0, Uniform(random, -7, 7)});
            break;
        case PointSetKind::JitteredGrid: {
            // A road-like grid, some points shifted to lie about threshold away from the line of two others.
            const float xStep = Uniform(random, 1.0f, 2.5f), zStep = Uniform(random, 1.5f, 3.0f);
            for (int i = 0; i < count; ++i) {
                Vector3 p{xStep * static_cast<float>(i % 3 - 1), 0, zStep * static_cast<float>(i / 3)};
                if (random() % 3 == 0) p.x += (random() % 2 == 0 ? 1.0f : -1.0f) * threshold * Uniform(random, 0.999f, 1.001f);
                points.push_back(p);
            }
            break;
        }
        case PointSetKind::OnLines:
            // Points on a few lines, so that candidates pass through others and edges overlap.
            for (int i = 0; i < count; ++i) {
                float t = static_cast<float>(random() % 9) * 0.5f;
                switch (random() % 3) {
                    case 0: points.push_back({t, 0, 0}); break;
                    case 1: points.push_back({t, 0, t}); break;
                    default: points.push_back({2, 0, t - 2}); break;
                }
            }
            break;
        case PointSetKind::Copies:
            // Exact copies, copies within the approximate equality and copies just outside it.
            for (int i = 0; i < count; ++i) {
                if (i > 0 && random() % 3 == 0) {
                    Vector3 p = points[random() % points.size()];
                    const float offsets[] = {0.0f, 2e-6f, 9e-6f, 1.2e-5f, -0.0f};
                    p.x += offsets[random() % 5];
                    points.push_back(p);
                } else {
                    points.push_back({Uniform(random, -3, 3), 0, Uniform(random, -3, 3)});
                }
            }
            break;
        case PointSetKind::Raised:
            for (int i = 0; i < count; ++i)
                points.push_back({Uniform(random, -4, 4), Uniform(random, -1, 1), Uniform(random, -7, 7)});
            break;
        case PointSetKind::NotFinite: {
            const float special[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(), 1e30f, -0.0f};
            for (int i = 0; i < count; ++i) {
                Vector3 p{Uniform(random, -4, 4), 0, Uniform(random, -4, 4)};
                if (random() % 4 == 0) p[static_cast<int>(random() % 3)] = special[random() % 5];
                points.push_back(p);
            }
            break;
        }
    }
    return points;
}

// The same bits, so that NaN coordinates compare too.
inline bool SameBits(const engine::math::Vector3& a, const engine::math::Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameBits(const std::vector<engine::math::Vector3>& a, const std::vector<engine::math::Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

}  // namespace PointGeneratorTesting
