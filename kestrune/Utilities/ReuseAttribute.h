#pragma once

namespace Kestrune::Utilities {

// Marks a property whose object is filled in place when a text is read into an engine-managed record, so the
// instance (and everyone listening to it) stays; unmarked members are built anew.
struct ReuseAttribute {};

}  // namespace Kestrune::Utilities
