#pragma once

#include <string>
#include <typeinfo>

namespace engine::core {

// The namespace-qualified name of a type as the code spells it ("Tarvix::Game::Controller::GameController").
std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace engine::core
