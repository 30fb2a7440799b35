/*
 * Turns a text script into commands and plays them against the running game, a frame at a time.
 * The whole text is parsed before anything runs, so a bad line stops the script before its first
 * action. BeforeFrame then carries out commands until one has to wait or has sent a press, whose
 * release must go out in the following call. Run answers false to be called again with the same
 * command, and the waiting commands share one clock, waited_, which starts anew with each command.
 * DrawsNextFrame is to be asked once a frame after BeforeFrame, because asking uses up a picture's
 * request for a drawn frame.
 */
#include "app/game/ScreenScript.h"

#include "engine/render/TextFit.h"
#include "engine/ui/TextScale.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/FontSet.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {

using engine::math::Rect;
using engine::math::Vector2;

namespace {

// The card a script picks from every hand it is offered while it plays on.
const std::string FIRST_CARD = "Card 1";

// Casts at the widget's middle and demands that the graphic hit leads back to this very widget. A
// button whose middle is covered therefore fails even when its edges are free.
bool Reaches(engine::core::World& world, const engine::ui::Selectable& widget) {
    if (!widget.IsInteractable() || !widget.isActiveAndEnabled()) return false;
    const engine::ui::RectTransform* rect = widget.rectTransform();
    if (rect == nullptr) return false;
    engine::ui::Graphic* hit = world.System<engine::ui::EventSystem>().Raycast(rect->screenRect().center());
    return hit != nullptr && engine::ui::EventSystem::FindSelectable(hit->gameObject()) == &widget;
}

using engine::platform::Key;

// The keys a script names, by the names a keyboard shows.
constexpr std::pair<const char*, Key> KEY_NAMES[] = {
    {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
    {"Left", Key::Left},   {"Right", Key::Right}, {"Up", Key::Up},         {"Down", Key::Down},           {"A", Key::A},
    {"C", Key::C},         {"D", Key::D},         {"R", Key::R},           {"V", Key::V},                 {"1", Key::Digit1},
    {"2", Key::Digit2},    {"3", Key::Digit3},
};

// The match is exact, capitals included: "Space" is found and "space" gives Unknown, which Parse
// reports as a bad line.
Key KeyNamed(const std::string& name) {
    for (const auto& [n, key] : KEY_NAMES)
        if (name == n) return key;
    return Key::Unknown;
}

}  // namespace

std::optional<std::vector<ScreenScript::Command>> ScreenScript::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "the script " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

// The first bad line throws away all commands read so far. Blank and comment lines are counted
// too, so the number in an error is the line's place in the text.
std::optional<std::vector<ScreenScript::Command>> ScreenScript::Parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Cut before any word is read, so '#' cannot be part of a name or of typed text: "type
        // a#b" types "a". The error below quotes the line as it is after this cut.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        // Wait only fills the place here; each branch below sets the real kind.
        Command c{Command::Kind::Wait, number, "", 0.0f, 0.0f};
        // Takes all that is left of the line, so names with spaces such as "Card 1" need no
        // quotes. Trailing spaces and the '\r' of Windows line endings go, as either would keep
        // the name from matching. With nothing left the name stays empty, which the branches
        // refuse.
        auto rest = [&] {
            std::string name;
            std::getline(words >> std::ws, name);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            return name;
        };
        bool ok = true;
        if (verb == "wait" || verb == "play") {
            c.kind = verb == "wait" ? Command::Kind::Wait : Command::Kind::Play;
            ok = static_cast<bool>(words >> c.a) && c.a >= 0.0f;
        } else if (verb == "expect" || verb == "await" || verb == "playto" || verb == "click") {
            c.kind = verb == "expect"   ? Command::Kind::Expect
                     : verb == "await"  ? Command::Kind::Await
                     : verb == "playto" ? Command::Kind::PlayTo
                                        : Command::Kind::Click;
            c.name = rest();
            ok = !c.name.empty();
        } else if (verb == "slide") {
            c.kind = Command::Kind::Slide;
            // The number has to be read before the name, since rest() leaves nothing behind it:
            // "slide 0.25 Music Volume" gives a = 0.25 and the name "Music Volume".
            ok = static_cast<bool>(words >> c.a) && c.a >= 0.0f && c.a <= 1.0f;
            c.name = rest();
            ok = ok && !c.name.empty();
        } else if (verb == "tap" || verb == "notch") {
            c.kind = verb == "tap" ? Command::Kind::Tap : Command::Kind::Notch;
            ok = static_cast<bool>(words >> c.a >> c.b) && c.a >= 0.0f && c.a <= 1.0f && c.b >= 0.0f && c.b <= 1.0f;
        } else if (verb == "key") {
            c.kind = Command::Kind::Key;
            c.name = rest();
            // Looking the key up already here makes a misspelt one fail before the game is
            // touched.
            ok = KeyNamed(c.name) != Key::Unknown;
        } else if (verb == "type") {
            c.kind = Command::Kind::Type;
            c.name = rest();
            ok = !c.name.empty();
        } else if (verb == "focus") {
            c.kind = Command::Kind::Focus;
            c.name = rest();
            ok = c.name == "lost" || c.name == "back";
        } else if (verb == "draw") {
            c.kind = Command::Kind::Draw;
            c.name = rest();
            ok = c.name == "all" || c.name == "shots";
        } else if (verb == "shot" || verb == "windowshot") {
            c.kind = verb == "shot" ? Command::Kind::Shot : Command::Kind::WindowShot;
            c.name = rest();
            ok = !c.name.empty();
        } else {
            error = "script line " + std::to_string(number) + ": unknown command \"" + verb + "\"";
            return std::nullopt;
        }
        if (!ok) {
            error = "script line " + std::to_string(number) + ": \"" + line + "\" is not a whole " + verb + " command";
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

ScreenScript::ScreenScript(std::vector<Command> commands, engine::core::World& world, PointerSender pointer, ShotWriter shots,
                           std::ostream& out)
    : commands_(std::move(commands)), world_(world), pointer_(std::move(pointer)), shots_(std::move(shots)), out_(out) {}

// A non-empty error_ is what failed() goes by, and it ends the loop in BeforeFrame for good, as
// nothing clears it.
void ScreenScript::Fail(const Command& command, const std::string& why) {
    error_ = "script line " + std::to_string(command.line) + ": " + why;
}

// Several objects may share a name: those that a press would not reach are passed over and the
// first reachable one is taken. The search is done afresh at each call, so no pointer is kept from
// one frame to the next.
engine::ui::Selectable* ScreenScript::FindPressable(const std::string& name) const {
    for (engine::ui::Selectable* s : world_.FindObjectsOfType<engine::ui::Selectable>())
        if (s->gameObject().name() == name && Reaches(world_, *s)) return s;
    return nullptr;
}

// Under "draw shots" a picture takes two rounds: Run sets pictureWaits_, this answers true once
// and clears it, and the next BeforeFrame finds lastDrawn_ true and writes the picture.
bool ScreenScript::DrawsNextFrame() {
    lastDrawn_ = drawAll_ || pictureWaits_;
    pictureWaits_ = false;
    return lastDrawn_;
}

// True means that another frame is to be run. A pending release goes before any new command and
// has the call to itself, so the game gets a frame to answer it before the script looks at the
// screen again.
bool ScreenScript::BeforeFrame(float frameSeconds) {
    // The window sets the screen anew when it opens or resizes, which clears any safe area: the notch is laid
    // on again before every frame.
    if (notch_) ApplyNotch();
    if (pressed_) {
        // The release of last frame's press: a person's press lasts a frame at least.
        pointer_(*pressed_, false);
        pressed_.reset();
        return true;
    }
    // 0 means that no key is held. Key and pointer releases never fall due together, since the
    // loop below stops at the first press of either sort.
    if (heldKey_ != 0) {
        world_.System<engine::platform::InputSystem>().QueueKeyUp(static_cast<Key>(heldKey_));
        heldKey_ = 0;
        return true;
    }
    // Commands that finish at once run one after another within the same frame. A timeout makes
    // Run answer false, so this call still returns true and the end is reported by a later one; a
    // picture that fails ends the loop at once.
    while (next_ < commands_.size() && failed() == false) {
        if (!Run(commands_[next_], frameSeconds)) return true;
        ++next_;
        waited_ = 0.0f;
        // The pressing command already counts as done. Going on here would let a second click
        // overwrite pressed_, and the first press would never be released.
        if (pressed_ || heldKey_ != 0) return true;
    }
    return false;
}

// True when the command is finished, false to be run again next frame. A command that failed to
// write its picture also answers true, so the failure shows in error_ alone.
bool ScreenScript::Run(const Command& c, float frameSeconds) {
    // Adds this frame to the clock and always answers false, so a command can return it directly,
    // timed out or not.
    auto waitOrFail = [&](const std::string& what) {
        waited_ += frameSeconds;
        if (waited_ > TIMEOUT_SECONDS) Fail(c, what + " after " + std::to_string(static_cast<int>(TIMEOUT_SECONDS)) + " s");
        return false;
    };
    const engine::core::Screen& screen = world_.screen();
    switch (c.kind) {
        case Command::Kind::Wait:
            // Half a frame is added so that the wait ends at the nearest whole frame and rounding
            // in the sum cannot cost an extra one. At 0.1 s a frame, "wait 0.24" takes 2 frames
            // and "wait 0.27" takes 3.
            if (waited_ + frameSeconds * 0.5f < c.a) {
                waited_ += frameSeconds;
                return false;
            }
            return true;
        case Command::Kind::Play:
            // The time is checked before the press, so no card is chosen once it is up.
            if (waited_ + frameSeconds * 0.5f >= c.a) return true;
            waited_ += frameSeconds;
            PressFirstCard();
            return false;
        case Command::Kind::Expect: {
            // The name alone decides: unlike await, this is content with an object that is covered
            // or takes no presses.
            for (engine::ui::RectTransform* o : world_.FindObjectsOfType<engine::ui::RectTransform>())
                if (o->gameObject().name() == c.name) return true;
            return waitOrFail("nothing named \"" + c.name + "\" is shown");
        }
        case Command::Kind::Await:
            if (FindPressable(c.name) == nullptr) return waitOrFail("no \"" + c.name + "\" can be pressed");
            return true;
        case Command::Kind::PlayTo: {
            // Looked for ahead of the cards, so that no further card is pressed once the button is
            // there.
            if (FindPressable(c.name) != nullptr) return true;
            PressFirstCard();
            return waitOrFail("no \"" + c.name + "\" can be pressed");
        }
        case Command::Kind::Click: {
            engine::ui::Selectable* target = FindPressable(c.name);
            if (target == nullptr) return waitOrFail("no \"" + c.name + "\" can be pressed");
            // The point is kept rather than the widget, so the release can still be sent if the
            // press moves the widget or removes it.
            pressed_ = target->rectTransform()->screenRect().center();
            pointer_(*pressed_, true);
            return true;
        }
        case Command::Kind::Slide: {
            engine::ui::Selectable* target = FindPressable(c.name);
            if (target == nullptr) return waitOrFail("no slider \"" + c.name + "\" can be pressed");
            Rect r = target->rectTransform()->screenRect();
            // Only the slider's middle was tested for being reachable; the press itself lands at
            // the fraction. With xMin 100 and width 400, 0.25 presses at x = 200.
            pressed_ = Vector2{r.xMin() + r.width * c.a, r.center().y};
            pointer_(*pressed_, true);
            return true;
        }
        case Command::Kind::Tap:
            // Scripts measure Y down from the top and the pointer up from the bottom: on a screen
            // 1000 high, "tap 0.5 0.1" presses at y = 900. Nothing checks what lies there.
            pressed_ = Vector2{static_cast<float>(screen.width) * c.a, static_cast<float>(screen.height) * (1.0f - c.b)};
            pointer_(*pressed_, true);
            return true;
        case Command::Kind::Notch:
            // Stays in force for the rest of the script; "notch 0 0" gives the whole screen back.
            notch_ = Vector2{c.a, c.b};
            ApplyNotch();
            return true;
        case Command::Kind::Key: {
            const Key key = KeyNamed(c.name);
            // The window hands Escape on as the back key.
            if (key == Key::Escape) {
                // Back is a single event with no release to follow, so heldKey_ stays 0 and the
                // next command may run in the same frame.
                world_.System<engine::platform::InputSystem>().QueueBack();
                return true;
            }
            world_.System<engine::platform::InputSystem>().QueueKeyDown(key);
            heldKey_ = static_cast<int>(key);
            return true;
        }
        case Command::Kind::Type:
            world_.System<engine::platform::InputSystem>().QueueText(c.name);
            return true;
        case Command::Kind::Focus:
            // Parse lets only "lost" and "back" through, so whatever is not "back" is "lost".
            world_.System<engine::platform::InputSystem>().QueueFocus(c.name == "back");
            return true;
        case Command::Kind::Draw:
            drawAll_ = c.name == "all";
            return true;
        case Command::Kind::Shot:
        case Command::Kind::WindowShot:
            // The picture is of a drawn frame: one more frame is run, drawn, when the last one was not.
            if (!lastDrawn_) {
                // Answering false keeps this command current, so it is tried again after the drawn
                // frame.
                pictureWaits_ = true;
                return false;
            }
            if (c.kind == Command::Kind::Shot) Shot(c);
            else WindowShot(c);
            return true;
    }
    return true;
}

// Does nothing while no such card can be pressed. BeforeFrame has sent any earlier release before
// Run is reached, so pressed_ is free to be set here.
void ScreenScript::PressFirstCard() {
    if (engine::ui::Selectable* card = FindPressable(FIRST_CARD)) {
        pressed_ = card->rectTransform()->screenRect().center();
        pointer_(*pressed_, true);
    }
}

void ScreenScript::WindowShot(const Command& c) {
    WindowPicture picture;
    // This reason stands when no writer was set, as the test below then stops before calling one.
    std::string why = "this run has no window";
    if (!windowShots_ || !windowShots_(c.name, picture, why)) {
        Fail(c, "the window's picture cannot be written: " + why);
        return;
    }
    const Rect& f = picture.field;
    nlohmann::json line = {{"windowshot", c.name},
                           {"line", c.line},
                           {"width", picture.width},
                           {"height", picture.height},
                           {"field", {{"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}}}};
    // Flushed at once, so a program reading the output gets the line while the script is still
    // running.
    out_ << line.dump() << "\n" << std::flush;
}

// May be called only once notch_ is set. The rectangle is measured from the bottom, so the lower
// share gives its start: at height 2000, "notch 0.05 0.02" gives y = 40 and height 1860.
void ScreenScript::ApplyNotch() {
    engine::core::Screen& screen = world_.screen();
    const float h = static_cast<float>(screen.height);
    screen.safeArea = {0.0f, h * notch_->y, static_cast<float>(screen.width), h * (1.0f - notch_->x - notch_->y)};
}

std::vector<std::pair<std::string, Rect>> ScreenScript::PressableButtons(engine::core::World& world) {
    std::vector<std::pair<std::string, Rect>> found;
    for (engine::ui::Selectable* s : world.FindObjectsOfType<engine::ui::Selectable>())
        if (Reaches(world, *s)) found.emplace_back(s->gameObject().name(), s->rectTransform()->screenRect());
    return found;
}

// Lays each visible text out again and tests it against its own rectangle. Without fonts nothing
// can be measured and the list is empty.
std::vector<std::string> ScreenScript::OverflowingTexts(engine::core::World& world) {
    std::vector<std::string> found;
    const engine::render::FontSet* fonts = world.System<engine::render::RenderSystem>().fonts();
    if (fonts == nullptr || fonts->empty()) return found;
    engine::render::TextLayout layout;
    const auto* textScale = world.FindSystem<engine::ui::TextScale>();
    // A world without a TextScale system is measured at the plain size.
    const float scale = textScale != nullptr ? textScale->scale() : 1.0f;
    for (engine::ui::Graphic* g : engine::ui::Canvas::AllGraphicsInDrawOrder(world)) {
        const auto* text = dynamic_cast<const engine::ui::Text*>(g);
        if (text == nullptr || text->text().empty() || !(text->DrawColor().a > 0.0f)) continue;
        const engine::ui::RectTransform* rt = text->rectTransform();
        if (rt == nullptr) continue;
        const bool bold = text->fontStyle() == engine::ui::Text::FontStyle::Bold ||
                          text->fontStyle() == engine::ui::Text::FontStyle::BoldAndItalic;
        engine::render::FontAtlas* font = bold ? fonts->bold() : fonts->regular();
        // One number holds both directions, three columns to a row: 5 gives 5 % 3 = 2 across and 5
        // / 3 = 1 down. The casts below rely on the enums keeping that order.
        const int a = static_cast<int>(text->alignment());
        const Rect r = rt->rect();
        // At the size the player's text size draws it.
        engine::render::TextFit::Size(layout, text->text(), *font, static_cast<float>(text->fontSize()), scale, text->lineSpacing(), r,
                                      static_cast<engine::render::TextLayout::Horizontal>(a % 3),
                                      static_cast<engine::render::TextLayout::Vertical>(a / 3));
        if (!engine::render::TextFit::Fits(layout, r))
            found.push_back(text->gameObject().name() + " \"" + text->text() + "\"");
    }
    return found;
}

// The picture is written first, so a JSON line appears only for a file that was written.
void ScreenScript::Shot(const Command& c) {
    std::string why;
    if (!shots_(c.name, why)) {
        Fail(c, "the screenshot cannot be written: " + why);
        return;
    }
    const Rect safe = world_.screen().safeArea;
    nlohmann::json line = {{"shot", c.name}, {"line", c.line}};
    nlohmann::json buttons = nlohmann::json::array(), outside = nlohmann::json::array();
    for (const auto& [name, r] : PressableButtons(world_)) {
        buttons.push_back({{"name", name}, {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
        // Half a pixel of slack keeps rounding from being reported: with the safe area starting at
        // 0, a button at -0.4 passes and one at -0.6 is listed.
        if (r.xMin() < safe.xMin() - 0.5f || r.yMin() < safe.yMin() - 0.5f || r.xMax() > safe.xMax() + 0.5f ||
            r.yMax() > safe.yMax() + 0.5f)
            outside.push_back(name);
    }
    line["buttons"] = buttons;
    line["outsideSafeArea"] = outside;
    line["overflowingTexts"] = OverflowingTexts(world_);
    nlohmann::json texts = nlohmann::json::array();
    // Leaves out empty and fully transparent texts, as OverflowingTexts does; the list follows the
    // drawing order and keeps repeats.
    for (engine::ui::Graphic* g : engine::ui::Canvas::AllGraphicsInDrawOrder(world_))
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(g); text != nullptr && !text->text().empty() && text->DrawColor().a > 0.0f)
            texts.push_back(text->text());
    line["texts"] = texts;
    line["width"] = world_.screen().width;
    line["height"] = world_.screen().height;
    out_ << line.dump() << "\n" << std::flush;
}

}  // namespace Tarvix::App
