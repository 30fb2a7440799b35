/*
 * Parses the whole command line into a request before the first road is generated, so a bad option
 * anywhere leaves out without a line. The request holds spans of seeds and one field shared by
 * them all; without corners on the command line the field is the one measured from the game scene.
 * The run walks the spans in order, generates one road per seed and builds its JSON in a string
 * before writing, so a seed that throws leaves no half line. The first such seed ends the run, and
 * lines already written stay.
 */
#include "app/tools/RoadCommand.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "app/cli/OutputCheck.h"
#include "app/cli/WholeNumber.h"
#include "app/tools/DefaultRoadBounds.h"
#include "engine/math/Vector3.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

namespace Tarvix::App {

using engine::math::Vector3;
using Kestrune::PathGenerator::Model::PathCoordinates;

namespace {

constexpr int BAD_USAGE = 2;
constexpr int GENERATION_FAILED = 1;

// The default of 14 points is spelled out here, while the value used is
// PathCoordinates::NUM_WAYPOINTS; a change there has to be carried into this text by hand.
constexpr const char* USAGE =
    "usage: tarvix-tools road --seed N [--seed M ...] [--range A B] [--min X,Z --max X,Z] [--points N]\n"
    "  prints one JSON line per seed: {\"seed\":N,\"valid\":...,\"start\":[x,y,z],\"end\":[x,y,z],\"route\":[...]}\n"
    "  --seed N       a seed (32-bit signed integer); may be repeated\n"
    "  --range A B    every seed from A to B inclusive\n"
    "  --min X,Z      lower corner of the field (with --max; default: the game scene's field)\n"
    "  --max X,Z      upper corner of the field\n"
    "  --points N     points asked of the spawner (at least 1; default 14)\n"
    "usage: tarvix-tools road --field\n"
    "  prints the game scene's measured field: {\"min\":[x,y,z],\"max\":[x,y,z]}\n";

// Once ParseRequest has returned one, seeds is not empty, both corners are set with min not above
// max in x and z, and points is at least 1. RunRoadCommand dereferences the corners relying on
// that.
struct RoadRequest {
    // Seeds in the order the command line gives them; a range is expanded when the roads are written.
    struct SeedSpan {
        // Both ends are part of the span: --seed 7 is stored as {7, 7}, --range 3 5 as {3, 5},
        // which gives three roads.
        std::int32_t first;
        std::int32_t last;
    };
    std::vector<SeedSpan> seeds;
    std::optional<Vector3> min;
    std::optional<Vector3> max;
    int points = PathCoordinates::NUM_WAYPOINTS;
};

// The whole text has to be one number: "1.5m" is refused because parsing stops before its end.
// std::from_chars also reads "inf" and "nan", which the isfinite test then turns away.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "X,Z" as a point on the ground.
std::optional<Vector3> ParseCorner(std::string_view text) {
    // The split is at the first comma, so "1,2,3" leaves "2,3" for z, and ParseFloat refuses that
    // because it stops at the second comma.
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<float> x = ParseFloat(text.substr(0, comma));
    std::optional<float> z = ParseFloat(text.substr(comma + 1));
    if (!x || !z) return std::nullopt;
    return Vector3{*x, 0.0f, *z};
}

// Reads the command line; on a fault writes the reason and returns nothing.
std::optional<RoadRequest> ParseRequest(const std::vector<std::string>& args, std::ostream& err) {
    RoadRequest request;
    // Returns std::nullopt, which converts to the empty request, so "return fail(...)" both
    // reports and ends the parse.
    auto fail = [&err](const std::string& reason) {
        err << "road: " << reason << "\n" << USAGE;
        return std::nullopt;
    };
    auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        std::size_t valuesNeeded = option == "--range" ? 2 : 1;
        bool known = option == "--seed" || option == "--range" || option == "--min" || option == "--max" ||
                     option == "--points";
        if (!known) return fail("unknown option " + quoted(option));
        // i is below args.size(), so the subtraction cannot wrap. With "--range 5" alone, 2 - 0 -
        // 1 = 1 is less than 2 and is refused; past this test args[i + 1], and args[i + 2] for a
        // range, exist.
        if (args.size() - i - 1 < valuesNeeded)
            return fail(option + " needs " + (valuesNeeded == 2 ? "two values" : "a value"));
        if (option == "--seed" || option == "--range") {
            constexpr WholeNumber seed;
            std::optional<std::int32_t> first = seed.Parse(args[i + 1]);
            // A single seed becomes a span of one by copying first.
            std::optional<std::int32_t> last = valuesNeeded == 2 ? seed.Parse(args[i + 2]) : first;
            // Goes through the values in order so that the message quotes the one that failed, the
            // first if both did.
            for (std::size_t v = 1; v <= valuesNeeded; ++v)
                if (!(v == 1 ? first : last)) return fail(seed.Refusal(option, args[i + v]));
            if (*first > *last)
                return fail("--range " + args[i + 1] + " " + args[i + 2] + ": the first seed is after the last");
            request.seeds.push_back({*first, *last});
        } else if (option == "--min" || option == "--max") {
            // A repeated --min or --max replaces the earlier corner, whereas repeated seeds add
            // up.
            std::optional<Vector3> corner = ParseCorner(args[i + 1]);
            if (!corner) return fail(option + ": " + quoted(args[i + 1]) + " is not two finite numbers X,Z");
            (option == "--min" ? request.min : request.max) = corner;
        } else {
            constexpr WholeNumber pointCount(1);
            std::optional<std::int32_t> points = pointCount.Parse(args[i + 1]);
            if (!points) return fail(pointCount.Refusal(option, args[i + 1]));
            request.points = *points;
        }
        // Skips the values; the loop's own ++i then steps over the option.
        i += valuesNeeded;
    }
    if (request.seeds.empty()) return fail("no seed given (--seed N or --range A B)");
    // Has to come before the defaults are filled in: from here on a missing min means that both
    // corners are missing.
    if (request.min.has_value() != request.max.has_value()) return fail("--min and --max go together");
    // The game scene is measured only when no corners were given.
    if (!request.min) {
        request.min = DefaultRoadBounds::Min();
        request.max = DefaultRoadBounds::Max();
    }
    // Equal corners pass, so a field may have no width or no depth.
    if (request.min->x > request.max->x || request.min->z > request.max->z)
        return fail("--min must not exceed --max in x or in z");
    // Two finite corners can still be too far apart: from -3e38 to 3e38 is 6e38, beyond the
    // largest single-precision value of about 3.4e38, and the difference becomes infinite.
    if (!std::isfinite(request.max->x - request.min->x) || !std::isfinite(request.max->z - request.min->z))
        return fail("the field between --min and --max is too large");
    return request;
}

// Nine significant digits read back to the same single-precision value.
void WriteNumber(std::string& line, float value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    // The longest result has the shape of "-1.23456789e-38", 15 characters, so the text is never
    // cut and length stays within the buffer.
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    line.append(buffer, static_cast<std::size_t>(length));
}

void WritePoint(std::string& line, const Vector3& point) {
    line += '[';
    WriteNumber(line, point.x);
    line += ',';
    WriteNumber(line, point.y);
    line += ',';
    WriteNumber(line, point.z);
    line += ']';
}

// An invalid road is printed like a valid one, with "valid":false; an empty route gives
// "route":[].
std::string RoadLine(std::int32_t seed, const PathCoordinates::Result& road) {
    std::string line = "{\"seed\":" + std::to_string(seed);
    line += ",\"valid\":";
    line += PathCoordinates::IsValid(road.route) ? "true" : "false";
    line += ",\"start\":";
    WritePoint(line, road.config.StartPoint);
    line += ",\"end\":";
    WritePoint(line, road.config.EndPoint);
    line += ",\"route\":[";
    for (std::size_t i = 0; i < road.route.size(); ++i) {
        if (i > 0) line += ',';
        WritePoint(line, road.route[i]);
    }
    line += "]}";
    return line;
}

}  // namespace

int RunRoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help counts only as the sole argument; next to others it reaches ParseRequest and is refused
    // as an unknown option. The same holds for --field below.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return OutputCheck::Flush(out, err, "road") ? 0 : OutputCheck::WRITE_FAILED;
    }
    if (args.size() == 1 && args[0] == "--field") {
        std::string line = "{\"min\":";
        WritePoint(line, DefaultRoadBounds::Min());
        line += ",\"max\":";
        WritePoint(line, DefaultRoadBounds::Max());
        out << line << "}\n";
        return OutputCheck::Flush(out, err, "road") ? 0 : OutputCheck::WRITE_FAILED;
    }
    std::optional<RoadRequest> request = ParseRequest(args, err);
    if (!request) return BAD_USAGE;
    // Once out has failed, the inner loop's condition is false for this span and those after it,
    // so no more roads are generated, and the exit code is left to the Flush at the end.
    for (const RoadRequest::SeedSpan& span : request->seeds) {
        // Counted in 64 bits so that a range ending at the largest seed stops.
        for (std::int64_t seed = span.first; seed <= span.last && out; ++seed) {
            // Loses nothing, since seed lies between two 32-bit ends.
            auto seed32 = static_cast<std::int32_t>(seed);
            try {
                PathCoordinates::Result road = PathCoordinates::Generate(
                    seed32, *request->min, *request->max, &PointGenerator::Spawner::GridSpawner::Create, request->points);
                out << RoadLine(seed32, road) << '\n';
            } catch (const std::exception& e) {
                err << "road: seed " << seed32 << ": " << e.what() << '\n';
                return GENERATION_FAILED;
            }
        }
    }
    return OutputCheck::Flush(out, err, "road") ? 0 : OutputCheck::WRITE_FAILED;
}

}  // namespace Tarvix::App
