#pragma once

namespace engine::core {
class Transform;
}

namespace Tarvix::Serpent::Controller {
class Segment;
}

namespace Tarvix::Serpent::Model {

// A segment's defence: set up once the segment is on the road, asked for every hit how much of it
// reaches the segment's health, and torn down with the segment.
class IProcessDamageStrategy {
public:
    virtual ~IProcessDamageStrategy() = default;
    virtual void Initialize(Controller::Segment& segment) = 0;
    // `hitBodyPart` is where texts are shown. Results of 0 or less leave the health alone.
    virtual int ProcessDamage(int damage, engine::core::Transform& hitBodyPart) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Tarvix::Serpent::Model
