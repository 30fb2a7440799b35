// The shell's small screens: the loading screen's task count, the confirmation dialog, the terms screen and the
// connection watch.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/ScriptedHostLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kestrune/Dialog/Controller/DialogController.h"
#include "kestrune/InternetConnection/Controller/InternetConnectionController.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "kestrune/UI/TermsScreen/Controller/TermsScreenController.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine::core;
using engine::platform::services::HostAddress;
using engine::platform::services::NetworkReachability;
using engine::platform::services::ScriptedHostLookup;
using engine::platform::services::ScriptedNetworkReachability;
using Kestrune::LoadingScreen::Controller::LoadingProgressController;

namespace {

// Base for the fixtures below. The world is declared before the loop because the loop is built on
// a reference to it, and members are initialised in the order they are declared.
class Shell : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    // Passing false creates the object asleep, so a component can be added and given its
    // references before SetActive(true) lets it run.
    GameObject& Object(const std::string& name, bool active = true) {
        GameObject& o = world.CreateGameObject(name);
        o.SetActive(active);
        return o;
    }
};

// The screen and the slider must stay above the controller: MakeLoading runs while the fixture's
// members are being initialised and takes their addresses. The events belong to the fixture, so
// they are destroyed before the world and the controller in it.
class LoadingScreen : public Shell {
protected:
    GameObject& screen = Object("Loading screen");
    engine::ui::Slider& slider = Object("Bar").AddComponent<engine::ui::Slider>();
    LoadingProgressController& loading = MakeLoading();
    Event<> a, b, c;

    // The object is woken last, so the controller finds its screen, slider and timing already set.
    // An update period of 0.1 s against a smoothness of 0.2 gives the factor of one half that the
    // first test counts on.
    LoadingProgressController& MakeLoading() {
        GameObject& o = Object("Loading", false);
        auto& l = o.AddComponent<LoadingProgressController>();
        l.loadingScreen = &screen;
        l.progressSlider = &slider;
        l.visualUpdatePeriodInSeconds = 0.1f;
        l.sliderSmoothness = 0.2f;
        o.SetActive(true);
        return l;
    }
};

TEST_F(LoadingScreen, StaysUpMovingTowardsTheReportedShareAndHidesOnTheLastReport) {
    loading.AddTask(a);
    loading.AddTask(b);
    loading.AddTask(c);
    a.Invoke();
    b.Invoke();
    // Just over one update period, so the bar has moved once: from 0 half way to 2/3, which is
    // 1/3.
    loop.RunSeconds(0.12f);
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_NEAR(slider.value(), 2.0f / 3.0f * 0.5f, 1e-4f) << "half way there with k = 0.1 / 0.2";
    // Each update halves the distance left, so after ten of them less than 2/3 / 1024, about
    // 0.0007, remains, which is within the tolerance. The screen stays because the share has not
    // reached one, however still the bar stands.
    loop.RunSeconds(1.0f);
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_NEAR(slider.value(), 2.0f / 3.0f, 1e-3f);
    c.Invoke();
    // One update after the last report is enough to hide the screen; it does not wait for the bar
    // to creep to the end.
    loop.RunSeconds(0.12f);
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(LoadingScreen, ATaskReportedTwiceCountsOnce) {
    loading.AddTask(a);
    loading.AddTask(b);
    a.Invoke();
    // If the repeat counted, two reports for two tasks would hide the screen while b is still out.
    a.Invoke();
    loop.RunSeconds(0.5f);
    EXPECT_TRUE(screen.activeSelf()) << "one task is still out";
    EXPECT_EQ(loading.completedTasks, 1);
    b.Invoke();
    b.Invoke();
    loop.RunSeconds(0.12f);
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(LoadingScreen, WithoutALimitATaskThatNeverReportsKeepsItUp) {
    loading.AddTask(a);
    // No time limit is set here, so this also holds the default to mean no limit.
    loop.RunSeconds(5.0f);
    EXPECT_TRUE(screen.activeSelf());
}

TEST_F(LoadingScreen, TheTimeLimitHidesItWhateverTheTasksSay) {
    loading.timeLimitInSeconds = 1.0f;  // read when the controller starts, in the first frame
    loading.AddTask(a);
    // The two checks stand on either side of the limit, at 0.9 s and 1.1 s. The task never
    // reports, so only the limit can hide the screen.
    loop.RunSeconds(0.9f);
    EXPECT_TRUE(screen.activeSelf());
    loop.RunSeconds(0.2f);
    EXPECT_FALSE(screen.activeSelf());
}

// Wires a dialog from separate widgets. They are declared above the controller since Make stores
// their addresses in the view during initialisation.
class Dialog : public Shell {
protected:
    GameObject& background = Object("Background");
    engine::ui::CanvasGroup& group = background.AddComponent<engine::ui::CanvasGroup>();
    GameObject& panel = Object("Panel");
    engine::ui::Button& ok = Object("Ok").AddComponent<engine::ui::Button>();
    engine::ui::Button& cancel = Object("Cancel").AddComponent<engine::ui::Button>();
    engine::ui::Text& title = Object("Title").AddComponent<engine::ui::Text>();
    engine::ui::Text& okText = Object("OkText").AddComponent<engine::ui::Text>();
    Kestrune::Dialog::Controller::DialogController& controller = Make();

    // View and controller sit on the same object, which also serves as the controller's own
    // template. It stays inactive until the view's references and the template are set.
    Kestrune::Dialog::Controller::DialogController& Make() {
        GameObject& d = Object("Dialog", false);
        auto& view = d.AddComponent<Kestrune::Dialog::View::DialogView>();
        view.dialogBackground = &group;
        view.dialogPanel = &panel;
        view.titleText = &title;
        view.confirmButton = &ok;
        view.cancelButton = &cancel;
        view.confirmButtonText = &okText;
        auto& c = d.AddComponent<Kestrune::Dialog::Controller::DialogController>();
        c.dialogTemplate = &d;
        d.SetActive(true);
        return c;
    }
};

TEST_F(Dialog, EachShowingReplacesTheButtonsActionsAndClosingRemovesThem) {
    int first = 0, second = 0, cancelled = 0;
    controller.ShowDialog("Reset your progress", "Sure?", "Yes", "No", [&] { ++first; }, [&] { ++cancelled; });
    // Shown again without closing the first. The earlier confirm action must be dropped rather
    // than joined by the new one, and a null cancel action has to be accepted.
    controller.ShowDialog("Again", "Sure?", "Yes", "No", [&] { ++second; }, nullptr);
    EXPECT_EQ(title.text(), "Again");
    EXPECT_EQ(okText.text(), "Yes");
    EXPECT_TRUE(background.activeSelf());
    // Gives the opening animation time to end, so the panel's scale can be compared with its final
    // value of 1.
    loop.RunSeconds(0.5f);
    EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-4f);
    // One press runs the current action, clears both buttons and hides the background within the
    // same call. The panel goes later, once its closing animation has played, hence the further
    // half second before it is checked.
    ok.onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ok.onClick.ListenerCount(), 0u);
    EXPECT_EQ(cancel.onClick.ListenerCount(), 0u);
    EXPECT_FALSE(background.activeSelf());
    loop.RunSeconds(0.5f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(cancelled, 0);
}

// Keeps the view, the switches and the stored settings apart from the controller, so that one test
// can create several controllers over the same state. The settings live in a temporary folder,
// which has to be declared first because their path is built from it.
class Terms : public Shell {
protected:
    engine::platform::test::TempFolder folder;
    std::shared_ptr<engine::platform::StoredSettings> settings =
        std::make_shared<engine::platform::StoredSettings>(folder / "settings.db");
    engine::ui::Toggle& terms = Object("Terms").AddComponent<engine::ui::Toggle>();
    engine::ui::Toggle& privacy = Object("Privacy").AddComponent<engine::ui::Toggle>();
    engine::ui::Toggle& push = Object("Push").AddComponent<engine::ui::Toggle>();
    engine::ui::Toggle& age = Object("Age").AddComponent<engine::ui::Toggle>();
    GameObject& cover = Object("Cover");
    // Starts hidden, so seeing it active proves that the controller showed it.
    GameObject& screen = Object("Terms screen", false);
    Kestrune::UI::TermsScreen::View::TermsScreenView& view = MakeView();
    std::vector<std::string> opened;

    Kestrune::UI::TermsScreen::View::TermsScreenView& MakeView() {
        auto& v = screen.AddComponent<Kestrune::UI::TermsScreen::View::TermsScreenView>();
        v.termsOfServiceToggle = &terms;
        v.privacyPolicyToggle = &privacy;
        v.pushNotificationsToggle = &push;
        v.ageToggle = &age;
        v.inactiveStartGameButton = &cover;
        return v;
    }
    // Each call makes a new controller on a new object with the shared view and settings, which is
    // how a later start of the game is imitated. The browser gets a function that notes the first
    // argument and reports success, so no real browser is launched.
    Kestrune::UI::TermsScreen::Controller::TermsScreenController& Controller() {
        GameObject& o = Object("Terms controller", false);
        auto& c = o.AddComponent<Kestrune::UI::TermsScreen::Controller::TermsScreenController>();
        c.termsScreenView = &view;
        c.storedSettings = settings;
        c.browser = std::make_shared<engine::platform::services::BrowserOpener>(
            [this](const std::string&, const std::vector<std::string>& args) {
                opened.push_back(args.at(0));
                return true;
            });
        o.SetActive(true);
        return c;
    }
};

TEST_F(Terms, TheStartButtonWaitsForTermsPrivacyAndAgeAndConfirmingStoresThePushChoice) {
    auto& controller = Controller();
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_TRUE(cover.activeSelf());
    terms.SetIsOn(true);
    privacy.SetIsOn(true);
    EXPECT_TRUE(cover.activeSelf());
    age.SetIsOn(true);
    EXPECT_FALSE(cover.activeSelf()) << "the push switch never matters";
    controller.ConfirmTerms();
    EXPECT_FALSE(screen.activeSelf());
    // The fallback of -1 tells a key that was never written from a stored 0. The push switch was
    // not touched, so its choice is stored as 0 and not left out.
    EXPECT_EQ(settings->GetInt("isTermsAccepted", -1), 1);
    EXPECT_EQ(settings->GetInt("isPushNotificationsEnabled", -1), 0);
    screen.SetActive(false);
    // The second controller finds the acceptance in the settings and must leave the hidden screen
    // as it is.
    auto& next = Controller();
    (void)next;
    EXPECT_FALSE(screen.activeSelf()) << "accepted once, never shown again";
}

TEST_F(Terms, AcceptAllSwitchesEverythingOnAndOnlyPlainWebAddressesOpen) {
    auto& controller = Controller();
    controller.AcceptAllTerms();
    EXPECT_TRUE(push.isOn());
    EXPECT_FALSE(cover.activeSelf());
    controller.OpenURL("https://example.org/terms");
    // Four kinds of refusal: a script scheme, a blank inside a web address, text that a command
    // line would take for an option, and a file address. None may reach the launcher, so the list
    // keeps its single entry.
    controller.OpenURL("javascript:alert(1)");
    controller.OpenURL("https://example.org/a b");
    controller.OpenURL("--help");
    controller.OpenURL("file:///etc/passwd");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms"}));
}

// The scripted network and lookup are shared with the controller, so a test can change their
// answers while the watch is running.
class Connection : public Shell {
protected:
    GameObject& screen = Object("No connection");
    std::shared_ptr<ScriptedNetworkReachability> network = std::make_shared<ScriptedNetworkReachability>();
    std::shared_ptr<ScriptedHostLookup> lookup = std::make_shared<ScriptedHostLookup>();
    Kestrune::InternetConnection::Controller::InternetConnectionController* watch = nullptr;

    // Called by each test itself, so that the scripts can be set before the watch wakes. With an
    // interval of 1 s, running 1.1 s takes in at least one further check.
    void Make(const std::string& host = "check.example") {
        GameObject& o = Object("Connection", false);
        watch = &o.AddComponent<Kestrune::InternetConnection::Controller::InternetConnectionController>();
        watch->noConnectionScreen = &screen;
        watch->checkingInterval = 1.0f;
        watch->checkingHost = host;
        watch->reachability = network;
        watch->hostLookup = lookup;
        o.SetActive(true);
    }
};

TEST_F(Connection, LosingTheNetworkPausesAndAConfirmedLookupResumesAtTheEarlierSpeed) {
    Make();
    loop.Step();
    EXPECT_TRUE(watch->isConnection);
    EXPECT_FALSE(screen.activeSelf());
    // A speed other than 1 shows that resuming restores the earlier value and does not simply
    // reset it.
    world.SetTimeScale(0.5f);
    network->state = NetworkReachability::NotReachable;
    loop.RunSeconds(1.1f);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(screen.activeSelf());
    network->state = NetworkReachability::ReachableViaLocalAreaNetwork;
    lookup->holdAnswers = true;
    // Game time stands still here, yet a lookup is begun, so the checks must not depend on scaled
    // time. Three intervals pass while the answer is held back, and still only one lookup may be
    // waiting. The reachable network alone does not lift the pause.
    loop.RunSeconds(3.5f);
    EXPECT_EQ(lookup->Held(), 1u) << "one lookup at a time, the frames go on meanwhile";
    EXPECT_TRUE(screen.activeSelf());
    // The answer takes effect as it arrives: no frame runs between the release and the checks.
    lookup->ReleaseAll();
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(lookup->lookedUp.front(), "check.example");
}

TEST_F(Connection, OnlyAnIPv4AnswerConfirmsAndAFailedLookupIsTriedAgainLater) {
    // The network counts as reachable and the name resolves, but an IPv6 address alone does not
    // confirm the connection.
    lookup->addresses = {{HostAddress::Family::IPv6, "2001:db8::1"}};
    Make();
    loop.Step();
    EXPECT_FALSE(watch->isConnection);
    EXPECT_TRUE(screen.activeSelf());
    lookup->fail = true;
    loop.RunSeconds(1.1f);
    EXPECT_FALSE(watch->isConnection);
    lookup->fail = false;
    lookup->addresses = {{HostAddress::Family::IPv4, "192.0.2.7"}};
    loop.RunSeconds(1.1f);
    EXPECT_TRUE(watch->isConnection);
    // One lookup in the first frame and one in each later wait, so neither a wrong answer nor a
    // failed one ends the retries.
    EXPECT_GE(lookup->lookedUp.size(), 3u);
}

TEST_F(Connection, WithoutAHostTheCheckIsOff) {
    // With the network down throughout, a running check would show the notice in these two
    // seconds.
    network->state = NetworkReachability::NotReachable;
    Make("");
    loop.RunSeconds(2.0f);
    EXPECT_TRUE(watch->isConnection);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(lookup->lookedUp.empty());
}

// The counterpart to losing the network in play: no connection was ever confirmed, so there is
// nothing to pause.
TEST_F(Connection, StartingWithoutANetworkShowsTheNoticeWithoutPausing) {
    network->state = NetworkReachability::NotReachable;
    Make();
    loop.Step();
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
