#pragma once

namespace engine::core {

// Told by a transform when its own local position changes, or when it or one of its parents is put
// under another parent. Layout uses it to know which rectangles need to be laid out again.
class ITransformListener {
public:
    virtual void OnLocalPositionChanged() = 0;
    virtual void OnParentChainChanged() = 0;

protected:
    ~ITransformListener() = default;
};

}  // namespace engine::core
