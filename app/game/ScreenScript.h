#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::core {
class World;
}
namespace engine::ui {
class Selectable;
}

namespace Tarvix::App {

// A script of what a person does in the game window, for the screen tests and for showing the game: one
// command a line, run in order, each pointer action sent to the window as the mouse's own events, so the game
// hears them through its input alone. Commands:
//   wait SECONDS          let that much game-loop time pass
//   expect NAME           wait (up to 180 s) until an interface object of that name is shown
//   await NAME            wait (up to 180 s) until a button of that name can be pressed at its middle
//   play SECONDS          play on for that long, choosing the first card of every hand offered
//   playto NAME           play on, choosing the first card of every hand offered, until a button of that
//                         name can be pressed (up to 180 s)
//   click NAME            wait (up to 180 s) until a button, toggle or card of that name can be pressed at its
//                         middle (shown, taking presses, nothing over it), then press and release there
//   slide NAME FRACTION   press on the slider of that name at that fraction of its width, and release
//   tap X Y               press and release at that point of the field (fractions, from the top-left corner)
//   notch TOP BOTTOM      a simulated notch and home bar: the safe area loses those fractions of the height
//   key NAME              press and release a key (Space, Enter, Escape, Left, Right, A, D, R, 1, 2, 3, ...)
//   type TEXT             type the text, as the window's text input delivers it
//   focus lost|back       the window loses the keyboard focus, or has it back
//   draw all|shots        draw every frame (the default), or only the frames a picture is taken of: the game
//                         runs the same between pictures, without the drawing's cost (the screen tests)
//   shot FILE             write the picture as a PNG and one JSON line about the screen: its pressable buttons
//                         with their rectangles, the texts shown, those drawn outside their rectangles and
//                         the buttons outside the safe area
//   windowshot FILE       write the whole window as a PNG, the bars around the field included, and one JSON
//                         line with the window's size and the field's rectangle in it (pixels, from the top-left)
// '#' starts a comment. A command that times out, or a bad line, ends the script with its line number.
class ScreenScript {
public:
    struct Command {
        enum class Kind { Wait, Play, Expect, Await, PlayTo, Click, Slide, Tap, Notch, Key, Type, Focus, Draw, Shot, WindowShot };
        Kind kind;
        int line;
        std::string name;
        float a = 0.0f, b = 0.0f;
    };
    // Where a pointer action lands: screen pixels of the field, from its bottom-left corner.
    using PointerSender = std::function<void(engine::math::Vector2 screen, bool down)>;
    // Writes the picture of the last frame drawn; false with the reason.
    using ShotWriter = std::function<bool(const std::filesystem::path& file, std::string& why)>;
    // The whole window and where the field lies in it (pixels, from the top-left corner).
    struct WindowPicture {
        int width = 0, height = 0;
        engine::math::Rect field;
    };
    // Writes the picture of the whole window; false with the reason.
    using WindowShotWriter = std::function<bool(const std::filesystem::path& file, WindowPicture& picture, std::string& why)>;

    static constexpr float TIMEOUT_SECONDS = 180.0f;

    // The commands of a script file; nullopt with the reason for a file that cannot be read or a bad line.
    static std::optional<std::vector<Command>> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string& error);

    ScreenScript(std::vector<Command> commands, engine::core::World& world, PointerSender pointer, ShotWriter shots,
                 std::ostream& out);

    // Runs what the script says before the next frame (after the last frame drawn); false once it has
    // ended (done, or failed: see error()).
    bool BeforeFrame(float frameSeconds);
    // Asked before each frame: whether the window draws it. Under `draw shots` only a frame a picture waits
    // for is drawn.
    bool DrawsNextFrame();
    bool failed() const { return !error_.empty(); }
    // Lets windowshot commands run (without it they fail).
    void SetWindowShots(WindowShotWriter writer) { windowShots_ = std::move(writer); }
    const std::string& error() const { return error_; }

    // The buttons that a press at their middle reaches now, and the texts drawn beyond their rectangles.
    static std::vector<std::pair<std::string, engine::math::Rect>> PressableButtons(engine::core::World& world);
    static std::vector<std::string> OverflowingTexts(engine::core::World& world);

private:
    engine::ui::Selectable* FindPressable(const std::string& name) const;
    bool Run(const Command& command, float frameSeconds);
    void Fail(const Command& command, const std::string& why);
    void Shot(const Command& command);
    void WindowShot(const Command& command);
    void ApplyNotch();
    void PressFirstCard();

    std::vector<Command> commands_;
    engine::core::World& world_;
    PointerSender pointer_;
    ShotWriter shots_;
    WindowShotWriter windowShots_;
    std::ostream& out_;
    std::size_t next_ = 0;
    float waited_ = 0.0f;
    // A press sent in the frame before; its release goes next.
    std::optional<engine::math::Vector2> pressed_;
    // A key pressed in the frame before; its release goes next.
    int heldKey_ = 0;
    std::string error_;
    bool drawAll_ = true;
    // Whether the frame just run was drawn, and whether a picture waits for the next one to be.
    bool lastDrawn_ = true;
    bool pictureWaits_ = false;
    // The notch's and the home bar's shares of the height, once a script sets them.
    std::optional<engine::math::Vector2> notch_;
};

}  // namespace Tarvix::App
