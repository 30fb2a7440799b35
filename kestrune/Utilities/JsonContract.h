#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kestrune/Utilities/IJsonRecord.h"
#include "kestrune/Utilities/JsonPopulator.h"
#include "kestrune/Utilities/JsonValue.h"
#include "kestrune/Utilities/ObjectCreationHandling.h"
#include "kestrune/Utilities/ReuseAttribute.h"

namespace Kestrune::Utilities {

// One member of a record as JSON sees it: its key, whether its property carries ReuseAttribute, how it is
// written, and how a value is read into it under a creation rule.
struct JsonMember {
    using Writer = std::function<nlohmann::ordered_json(const IJsonRecord&)>;
    using Reader = std::function<void(IJsonRecord&, const nlohmann::json&, ObjectCreationHandling, JsonPopulator&)>;

    std::string name;
    bool reuse = false;
    Writer write;
    Reader read;
};

// The members of a record type in declaration order (the order they are written). An engine-managed record (a
// data asset) is the kind the contract resolver treats specially.
class JsonContract {
public:
    explicit JsonContract(bool engineManaged = false) : engineManaged_(engineManaged) {}

    bool engineManaged() const { return engineManaged_; }
    const std::vector<JsonMember>& members() const { return members_; }
    void Add(JsonMember member) { members_.push_back(std::move(member)); }

private:
    bool engineManaged_;
    std::vector<JsonMember> members_;
};

// Builds the contract of record type T from its accessors:
//   JsonContractBuilder<T>(true).Int("EnergyCount", &T::EnergyCount, &T::SetEnergyCount).Build()
template <typename T>
class JsonContractBuilder {
public:
    explicit JsonContractBuilder(bool engineManaged = false) : contract_(engineManaged) {}

    template <typename Get, typename Set>
    JsonContractBuilder& Int(std::string name, Get get, Set set) {
        contract_.Add({std::move(name), false,
                       [get](const IJsonRecord& r) { return nlohmann::ordered_json(std::invoke(get, Self(r))); },
                       [set](IJsonRecord& r, const nlohmann::json& v, ObjectCreationHandling, JsonPopulator&) {
                           std::invoke(set, Self(r), JsonValue::ToInt32(v));
                       }});
        return *this;
    }

    template <typename Get, typename Set>
    JsonContractBuilder& Text(std::string name, Get get, Set set) {
        contract_.Add({std::move(name), false,
                       [get](const IJsonRecord& r) { return nlohmann::ordered_json(std::invoke(get, Self(r))); },
                       [set](IJsonRecord& r, const nlohmann::json& v, ObjectCreationHandling, JsonPopulator&) {
                           std::invoke(set, Self(r), JsonValue::ToText(v));
                       }});
        return *this;
    }

    // A nested record held by a shared pointer. Replace builds a new one and assigns it through the setter;
    // Reuse and Auto fill the one there (building one only when there is none).
    template <typename U, typename Get, typename Set>
    JsonContractBuilder& Object(std::string name, Get get, Set set, bool reuse = false) {
        contract_.Add({std::move(name), reuse,
                       [get](const IJsonRecord& r) {
                           const std::shared_ptr<U>& value = std::invoke(get, Self(r));
                           return value ? Write(*value) : nlohmann::ordered_json(nullptr);
                       },
                       [get, set](IJsonRecord& r, const nlohmann::json& v, ObjectCreationHandling rule, JsonPopulator& p) {
                           JsonValue::RequireObject(v);
                           std::shared_ptr<U> current = std::invoke(get, Self(r));
                           if (rule != ObjectCreationHandling::Replace && current) {
                               p.Populate(*current, v);
                               return;
                           }
                           auto fresh = std::make_shared<U>();
                           p.Populate(*fresh, v);
                           std::invoke(set, Self(r), std::move(fresh));
                       }});
        return *this;
    }
    template <typename U, typename Get, typename Set>
    JsonContractBuilder& Object(std::string name, Get get, Set set, ReuseAttribute) {
        return Object<U>(std::move(name), get, set, true);
    }

    // A list of value records. Replace reads a new list; Reuse and Auto append the text's elements to the list
    // there. An element that is not an object is reported under its index and left out.
    template <typename U, typename Get, typename Set>
    JsonContractBuilder& List(std::string name, Get get, Set set) {
        contract_.Add({std::move(name), false,
                       [get](const IJsonRecord& r) {
                           auto list = nlohmann::ordered_json::array();
                           for (const U& item : std::invoke(get, Self(r))) list.push_back(Write(item));
                           return list;
                       },
                       [get, set](IJsonRecord& r, const nlohmann::json& v, ObjectCreationHandling rule, JsonPopulator& p) {
                           JsonValue::RequireArray(v);
                           std::vector<U> list;
                           if (rule != ObjectCreationHandling::Replace) list = std::invoke(get, Self(r));
                           for (std::size_t i = 0; i < v.size(); ++i) {
                               p.Guard(std::to_string(i), [&] {
                                   JsonValue::RequireObject(v[i]);
                                   U item{};
                                   p.Populate(item, v[i]);
                                   list.push_back(std::move(item));
                               });
                           }
                           std::invoke(set, Self(r), std::move(list));
                       }});
        return *this;
    }

    // A member with its own writing and reading.
    JsonContractBuilder& Custom(std::string name, std::function<nlohmann::ordered_json(const T&)> write,
                                std::function<void(T&, const nlohmann::json&, ObjectCreationHandling, JsonPopulator&)> read) {
        contract_.Add({std::move(name), false, [write](const IJsonRecord& r) { return write(Self(r)); },
                       [read](IJsonRecord& r, const nlohmann::json& v, ObjectCreationHandling rule, JsonPopulator& p) {
                           read(Self(r), v, rule, p);
                       }});
        return *this;
    }

    JsonContract Build() { return std::move(contract_); }

    // Every member of a record in contract order.
    static nlohmann::ordered_json Write(const IJsonRecord& record) {
        auto object = nlohmann::ordered_json::object();
        for (const JsonMember& m : record.Contract().members()) object[m.name] = m.write(record);
        return object;
    }

private:
    static T& Self(IJsonRecord& r) { return static_cast<T&>(r); }
    static const T& Self(const IJsonRecord& r) { return static_cast<const T&>(r); }

    JsonContract contract_;
};

}  // namespace Kestrune::Utilities
