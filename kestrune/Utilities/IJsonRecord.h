#pragma once

#include <memory>

namespace Kestrune::Utilities {

class JsonContract;

// A record that JsonHelper can write as JSON text and populate from it: it names its members once, in its
// contract, in the order they are written.
class IJsonRecord {
public:
    virtual ~IJsonRecord() = default;
    virtual const JsonContract& Contract() const = 0;
    // A new record of this record's own run-time type, every member at its construction value.
    virtual std::unique_ptr<IJsonRecord> CreateEmpty() const = 0;
};

}  // namespace Kestrune::Utilities
