/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the engine's input. The
 * two availability checks can run before Open and explain in words why no window is possible. Once
 * open, PumpEvents drains SDL's queue each frame: size changes go to Measure, pointer events to
 * HandlePointer, and keys, text and focus straight to the input system. Measure keeps the window
 * size, the drawable size and the field in step, and pointer mapping depends on all three.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/InputSystem.h"

namespace engine::platform::sdl {

namespace {

// Starts SDL's video. Without a display SDL falls back to drivers that draw nowhere (offscreen,
// dummy): a window there would play unseen, so they count as no display unless asked for by name
// (SDL_VIDEODRIVER).
bool StartVideo(std::string& reason) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Only X11 where no Wayland display is announced: probing Wayland there only prints complaints.
    if ((asked == nullptr || *asked == '\0') && (wayland == nullptr || *wayland == '\0'))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // SDL counts subsystem starts, so each success here must be matched by one SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver != nullptr ? driver : "";
    if ((asked == nullptr || *asked == '\0') && (name == "offscreen" || name == "dummy" || name == "evdev")) {
        // The caller sees a failure and will not shut video down, so the start is undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "no display (no X11 or Wayland display could be reached)";
        return false;
    }
    return true;
}

// The context the renderer needs: OpenGL 3.3 core, double-buffered, a depth buffer.
void AskForTheRenderersContext() {
    // SDL reads these attributes when the window and context are created, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// The first line of what a failed probe said, trimmed to a readable length.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // 157 characters and three dots make 160.
    if (line.size() > 160) line = line.substr(0, 157) + "...";
    return line;
}

}  // namespace

bool SdlWindow::OpenGlAvailable(std::string& reason) {
    // A broken driver may end the process from inside Xlib's error handler while the context is made: the
    // context is tried in a child first, whose output is kept for the reason.
    int pipeEnds[2];
    // When the probe itself cannot run, the answer is yes and reason stays untouched; Open still
    // reports a context that fails.
    if (pipe(pipeEnds) != 0) return true;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return true;
    }
    if (child == 0) {
        // Drivers and Xlib print their complaints directly, so both output streams go into the
        // pipe.
        dup2(pipeEnds[1], STDERR_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        std::string why;
        if (!StartVideo(why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            // _exit does not flush stdio, so the message has to be pushed out first. _exit is used
            // because the child shares the parent's exit handlers and unflushed buffers, which
            // must not run or be written twice.
            std::fflush(stderr);
            _exit(1);
        }
        AskForTheRenderersContext();
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context == nullptr) {
            std::fprintf(stderr, "%s\n", SDL_GetError());
            std::fflush(stderr);
            _exit(1);
        }
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        _exit(0);
    }
    // The parent has to drop its copy of the write end, or read would never report the end of the
    // output.
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    // Reads until the child's end closes and retries after a signal. Output past the limit is
    // still read but dropped, so a talkative child cannot block on a full pipe. The limit is
    // tested before each append, so said holds at most 4095 + 512 bytes.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0 && said.size() < 4096) said.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child so that it does not remain a zombie; a wait interrupted by a signal is
    // repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal fails the first test, and one that reported an error itself fails
    // the second.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    const std::string detail = FirstLine(said);
    // A child that died without printing anything leaves no detail, hence the general wording.
    reason = "no usable OpenGL 3.3 driver (" + (detail.empty() ? std::string("the driver stopped the probe") : detail) + ")";
    return false;
}

bool SdlWindow::DisplayAvailable(std::string& reason) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        reason = "no display (DISPLAY is not set)";
        return false;
    }
    // Starts video for real, since a set variable does not prove that the display answers, then
    // releases it so that Open begins afresh.
    if (!StartVideo(reason)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, const WindowSettings& settings, std::string& error) {
    // Touch synthesises mouse events (ignored here, fingers are read directly); the mouse never fakes touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!StartVideo(error)) return nullptr;
    // Created as soon as video has started, so every early return below runs the destructor, which
    // releases the context and window made so far and the video subsystem.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    AskForTheRenderersContext();

    WindowSettings start = settings;
    SDL_Rect usable;
    // The usable bounds leave out areas such as taskbars. The size is fitted again because the
    // settings may come from a different display; if the query fails, they are used as given.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) start.Fit(usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window's own buffer has one sample per pixel: the renderer smooths edges itself where the
    // driver can afford it.
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, start.width, start.height, flags);
    if (w->window_ == nullptr) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, WindowSettings::MIN_WIDTH, WindowSettings::MIN_HEIGHT);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive sync where the driver has it, plain sync otherwise; the app loop paces itself without.
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // The windowed size is remembered even when starting in full screen, as the size to save
    // later. fullScreen_ has to be set before Measure, which would otherwise record the
    // full-screen size as the windowed one.
    w->windowed_ = start;
    w->windowed_.fullScreen = false;
    w->fullScreen_ = start.fullScreen;
    w->Measure();
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and both before the video subsystem they depend on.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL to go takes down what SDL set up for itself (its desktop-bus connection).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Refreshes everything derived from the window's size. Window units and drawable pixels can
// differ: at a density of 2, a 540x960 window has a 1080x1920 drawable. The field is fitted in
// drawable pixels, while mouse positions arrive in window units.
void SdlWindow::Measure() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    field_ = Letterbox::Fit(drawableWidth_, drawableHeight_);
    // In full screen the windowed size is left alone, so it survives until the window returns to
    // it.
    if (!fullScreen_ && windowWidth_ > 0 && windowHeight_ > 0) {
        windowed_.width = windowWidth_;
        windowed_.height = windowHeight_;
    }
}

// Gives the diagonal density of the display the window is on, or 160 when SDL cannot tell.
float SdlWindow::dpi() const {
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) return ddpi;
    return 160.0f;
}

// Returns 0 when the rate is unknown, which makes the app loop fall back to the world's target
// frame rate.
int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

// Pairs the last windowed size with the current mode, so a run that ends in full screen still
// saves a sensible window size.
WindowSettings SdlWindow::settings() const {
    WindowSettings s = windowed_;
    s.fullScreen = fullScreen_;
    return s;
}

void SdlWindow::ToggleFullScreen() {
    // Flipped first so that the call below can use the new state, and flipped back if SDL refuses.
    // The new size is picked up by the next PumpEvents.
    fullScreen_ = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::core::Log::Warning("Full screen cannot be switched: {}", SDL_GetError());
        fullScreen_ = !fullScreen_;
    }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Merges mouse and fingers into a single pointer. Whichever presses first inside the field owns it
// until released, and presses from the other are ignored meanwhile. Moves and releases are queued
// only after an accepted press, so the input system gets them in matching order.
void SdlWindow::HandlePointer(const SDL_Event& e, InputSystem* input) {
    if (input == nullptr) return;
    auto toScreen = [&](float wx, float wy, bool* inside) {
        return field_.ToScreen({wx, wy}, windowWidth_, windowHeight_, drawableWidth_, drawableHeight_, inside);
    };
    bool inside = false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) return;
            {
                auto p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &inside);
                // A press on the bars around the field is no press on the game.
                if (!inside) return;
                mouseDown_ = true;
                input->QueuePointerDown(p);
            }
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            // The inside result is not checked for moves or releases: a drag that began in the
            // field may leave it, and its release must still arrive or the pointer would stay
            // down.
            input->QueuePointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), &inside));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
            mouseDown_ = false;
            input->QueuePointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &inside));
            return;
        case SDL_FINGERDOWN: {
            if (fingerDown_ || mouseDown_) return;  // one pointer: the first finger
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a 540-wide window is 270.
            auto p = toScreen(e.tfinger.x * static_cast<float>(windowWidth_), e.tfinger.y * static_cast<float>(windowHeight_), &inside);
            if (!inside) return;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            input->QueuePointerDown(p);
            return;
        }
        case SDL_FINGERMOTION:
            // Other fingers are ignored by their id, so a second touch cannot drag or release the
            // pointer.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            input->QueuePointerMove(
                toScreen(e.tfinger.x * static_cast<float>(windowWidth_), e.tfinger.y * static_cast<float>(windowHeight_), &inside));
            return;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            input->QueuePointerUp(
                toScreen(e.tfinger.x * static_cast<float>(windowWidth_), e.tfinger.y * static_cast<float>(windowHeight_), &inside));
            return;
        default:
            return;
    }
}

namespace {

// Keypad and left or right variants share one key. Anything unlisted becomes Unknown, which
// PumpEvents does not queue; F11 and Escape are among these and are handled there by key code.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Control;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_d: return Key::D;
        case SDLK_r: return Key::R;
        case SDLK_v: return Key::V;
        case SDLK_1:
        case SDLK_KP_1: return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Digit3;
        default: return Key::Unknown;
    }
}

}  // namespace

bool SdlWindow::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string SdlWindow::ClipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string out(text);
    // SDL allocates the returned text for the caller, so it is copied and then released with SDL's
    // own free.
    SDL_free(text);
    return out;
}

// Empties SDL's queue and reports a quit or a size change to the caller. A quit does not stop the
// draining. With a null input, window events and F11 still work, and the rest is dropped.
SdlWindow::Events SdlWindow::PumpEvents(InputSystem* input) {
    Events out;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                // One resize can raise both events; measuring twice does no harm, as Measure just
                // reads the current sizes.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    Measure();
                    out.resized = true;
                } else if (input != nullptr && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                                e.window.event == SDL_WINDOWEVENT_HIDDEN)) {
                    // Minimising or hiding can come with a focus loss of its own, so several false
                    // entries may be queued in a row.
                    input->QueueFocus(false);
                } else if (input != nullptr && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    input->QueueFocus(true);
                }
                break;
            case SDL_KEYDOWN: {
                const Key key = KeyOf(e.key.keysym.sym);
                // Held keys repeat only where repeating means something: taking characters off a text.
                if (e.key.repeat != 0 && key != Key::Backspace) break;
                // Repeats were dropped above, so holding F11 switches once instead of flickering
                // between modes.
                if (e.key.keysym.sym == SDLK_F11) {
                    ToggleFullScreen();
                } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (input != nullptr) input->QueueBack();
                } else if (input != nullptr && key != Key::Unknown) {
                    input->QueueKeyDown(key);
                }
                break;
            }
            case SDL_KEYUP: {
                const Key key = KeyOf(e.key.keysym.sym);
                if (input != nullptr && key != Key::Unknown) input->QueueKeyUp(key);
                break;
            }
            case SDL_TEXTINPUT:
                // Typed characters come this way, separately from key presses, so a letter key can
                // queue both a key and its text.
                if (input != nullptr) input->QueueText(e.text.text);
                break;
            default:
                HandlePointer(e, input);
                break;
        }
    }
    // A drawable can change without a size event (moving to a display of another density).
    int dw = 0, dh = 0;
    // Compared after the queue is empty, so a change already measured above is not measured again.
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw != drawableWidth_ || dh != drawableHeight_) {
        Measure();
        out.resized = true;
    }
    return out;
}

}  // namespace engine::platform::sdl
