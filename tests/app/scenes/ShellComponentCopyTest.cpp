// The copy table of the saving, economy, sign-in, ad and shell components: a copy of a template holding one
// keeps every handle inside itself (or on the outside objects it was wired to).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kestrune/Ad/Controller/AdMediationController.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/Dialog/Controller/DialogController.h"
#include "kestrune/InternetConnection/Controller/InternetConnectionController.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "kestrune/TimeChecker/Controller/DailyTimeChecker.h"
#include "kestrune/TimeChecker/Controller/MinuteTimeChecker.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "kestrune/UI/TermsScreen/Controller/TermsScreenController.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/Gold/Controller/GoldController.h"
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"
#include "tarvix/RateUsManager/RateUsManager.h"
#include "tests/engine/core/CopyCases.h"
#include "tests/app/scenes/CopyTables.h"
#include "tests/engine/core/EngineCopyCases.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::test::Case;
using engine::core::test::CopyCase;
using engine::core::test::Plain;
using engine::core::test::TemplateChild;
using Kestrune::CloudSave::Controller::CloudSaveController;
using Kestrune::UI::Resource::View::ResourceView;

// Adds a named child with one component to a template and returns that component, ready to be
// wrapped in a Ref. The child hangs below the given object, so a copy of the template brings its
// own W, and a handle to it has a counterpart inside the copy to point to.
template <typename W>
W& Widget(GameObject& root, const char* name) {
    return TemplateChild(root, name, true).AddComponent<W>();
}

// Leaves the save controller's own sign-in handle unset, since that link has a row of its own. The
// rows that use this helper are only about the handle that points to the save controller.
CloudSaveController& Save(GameObject& root) { return TemplateChild(root, "Cloud Save").AddComponent<CloudSaveController>(); }

// The view and its text sit on the same object, so the view's handle points to a neighbour on its
// own object rather than to a child. The numbers in the rows do not add this handle: the gold row,
// for instance, gives 2, for the save controller and the view.
ResourceView& Counter(GameObject& root, const char* name) {
    GameObject& o = TemplateChild(root, name, true);
    auto& view = o.AddComponent<ResourceView>();
    view.resourceText = Ref(o.AddComponent<engine::ui::Text>());
    return view;
}

// Builds a shop slot with all six of its handles set. The widgets hang below the slot's own object
// and not below root, so two slots in one template can both have a "Title" without sharing a
// parent. The number six is used by two rows below, the slot's own and the shop view's, so a
// handle added here changes both.
PassiveUpgrade::View::PassiveUpgradeCardView& Slot(GameObject& root, const char* name) {
    GameObject& o = TemplateChild(root, name, true);
    auto& slot = o.AddComponent<PassiveUpgrade::View::PassiveUpgradeCardView>();
    slot.title = Ref(Widget<engine::ui::Text>(o, "Title"));
    slot.description = Ref(Widget<engine::ui::Text>(o, "Description"));
    slot.level = Ref(Widget<engine::ui::Text>(o, "Level"));
    slot.goldValue = Ref(Widget<engine::ui::Text>(o, "Price"));
    slot.image = Ref(Widget<engine::ui::Image>(o, "Picture"));
    slot.cardButton = Ref(Widget<engine::ui::Button>(o, "Buy"));
    return slot;
}

}  // namespace

// Each row names a component, gives a recipe that builds a template holding it, and ends with a
// number of handles. The recipes receive a second object as well, but here each of them leaves it
// unnamed and wires only to things on or below root. A component with nothing to wire gets a Plain
// row. When a component gains a handle, set it in its recipe and raise the number; a handle left
// unset gives the copy nothing to be compared on.
std::vector<CopyCase> ShellCopyCases() {
    return {
        Case<Kestrune::LoadingScreen::Controller::LoadingProgressController>(
            [](GameObject& root, GameObject&) {
                auto& loading = root.AddComponent<Kestrune::LoadingScreen::Controller::LoadingProgressController>();
                // The two handles are of different kinds, one to a whole object and one to a
                // component on a child, and both have to lead into the copy.
                loading.loadingScreen = Ref(TemplateChild(root, "Loading Screen", true));
                loading.progressSlider = Ref(Widget<engine::ui::Slider>(root, "Progress"));
            },
            2),
        Plain<Kestrune::Authentication::Controller::UserAuthenticationController>(),
        Case<CloudSaveController>(
            [](GameObject& root, GameObject&) {
                // Both components sit on root itself, so this handle links two neighbours on the
                // copied object and not a parent to a child.
                auto& login = root.AddComponent<Kestrune::Authentication::Controller::UserAuthenticationController>();
                root.AddComponent<CloudSaveController>().userAuthenticationController = Ref(login);
            },
            1),
        Case<Kestrune::TimeChecker::Controller::MinuteTimeChecker>(
            [](GameObject& root, GameObject&) {
                // The checker sits on root and the save controller on a child, so the one handle
                // leads down the template.
                root.AddComponent<Kestrune::TimeChecker::Controller::MinuteTimeChecker>().cloudSaveController = Ref(Save(root));
            },
            1),
        Case<Kestrune::TimeChecker::Controller::DailyTimeChecker>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<Kestrune::TimeChecker::Controller::DailyTimeChecker>().cloudSaveController = Ref(Save(root));
            },
            1),
        Case<Energy::Controller::EnergyController>(
            [](GameObject& root, GameObject&) {
                // Three handles: the save controller and two counters. The counters have the same
                // type, so their names are what tells them apart in the template.
                auto& energy = root.AddComponent<Energy::Controller::EnergyController>();
                energy.cloudSaveController = Ref(Save(root));
                energy.energyView = Ref(Counter(root, "Energy"));
                energy.regenCountdownView = Ref(Counter(root, "Countdown"));
            },
            3),
        Case<Gold::Controller::GoldController>(
            [](GameObject& root, GameObject&) {
                auto& gold = root.AddComponent<Gold::Controller::GoldController>();
                gold.cloudSaveController = Ref(Save(root));
                gold.goldView = Ref(Counter(root, "Gold"));
            },
            2),
        Plain<Kestrune::Ad::Controller::AdMediationController>(),
        Case<Ad::Controller::TarvixAdController>(
            [](GameObject& root, GameObject&) {
                auto& rules = root.AddComponent<Ad::Controller::TarvixAdController>();
                // The advertising and energy controllers are bare here, with none of their own
                // handles set, as they have rows of their own. The four handles counted are this
                // one, the energy controller, the save controller and the allowance label.
                rules.adMediationController = Ref(TemplateChild(root, "Ads").AddComponent<Kestrune::Ad::Controller::AdMediationController>());
                rules.energyController = Ref(TemplateChild(root, "Energy").AddComponent<Energy::Controller::EnergyController>());
                rules.cloudSaveController = Ref(Save(root));
                rules.availableAdsView = Ref(Counter(root, "Allowance"));
            },
            4),
        Case<Kestrune::Dialog::View::DialogView>(
            [](GameObject& root, GameObject&) {
                // Eight handles: the background, the panel, two texts, two buttons and the
                // captions of the two buttons. The captions are children of root and not of their
                // buttons, which is enough for a copy, as only the handles matter.
                auto& view = root.AddComponent<Kestrune::Dialog::View::DialogView>();
                view.dialogBackground = Ref(Widget<engine::ui::CanvasGroup>(root, "Background"));
                view.dialogPanel = Ref(TemplateChild(root, "Panel", true));
                view.titleText = Ref(Widget<engine::ui::Text>(root, "Title"));
                view.messageText = Ref(Widget<engine::ui::Text>(root, "Message"));
                view.confirmButton = Ref(Widget<engine::ui::Button>(root, "Confirm"));
                view.cancelButton = Ref(Widget<engine::ui::Button>(root, "Cancel"));
                view.confirmButtonText = Ref(Widget<engine::ui::Text>(root, "Confirm Text"));
                view.cancelButtonText = Ref(Widget<engine::ui::Text>(root, "Cancel Text"));
            },
            8),
        Case<Kestrune::Dialog::Controller::DialogController>(
            [](GameObject& root, GameObject&) {
                // The object is built before the controller because both handles need it: one
                // points to the object itself and the other to the view on it. In a copy the two
                // must still agree, so both have to lead to the copied dialog. The view's own
                // eight handles are left unset, being covered by the row above.
                GameObject& dialog = TemplateChild(root, "Dialog", true);
                auto& view = dialog.AddComponent<Kestrune::Dialog::View::DialogView>();
                auto& controller = root.AddComponent<Kestrune::Dialog::Controller::DialogController>();
                controller.dialogTemplate = Ref(dialog);
                controller.dialogView = Ref(view);
            },
            2),
        Case<Kestrune::UI::TermsScreen::View::TermsScreenView>(
            [](GameObject& root, GameObject&) {
                auto& view = root.AddComponent<Kestrune::UI::TermsScreen::View::TermsScreenView>();
                view.termsOfServiceToggle = Ref(Widget<engine::ui::Toggle>(root, "Terms"));
                view.privacyPolicyToggle = Ref(Widget<engine::ui::Toggle>(root, "Privacy"));
                view.pushNotificationsToggle = Ref(Widget<engine::ui::Toggle>(root, "Push"));
                view.ageToggle = Ref(Widget<engine::ui::Toggle>(root, "Age"));
                // Held as a whole object although its name speaks of a button, so no Button is
                // added to it. With the four toggles it makes five handles.
                view.inactiveStartGameButton = Ref(TemplateChild(root, "Cover", true));
            },
            5),
        Case<Kestrune::UI::TermsScreen::Controller::TermsScreenController>(
            [](GameObject& root, GameObject&) {
                GameObject& screen = TemplateChild(root, "Terms Screen", true);
                // Only the link from the controller to the view is wired; the toggles on the view
                // belong to the row above.
                root.AddComponent<Kestrune::UI::TermsScreen::Controller::TermsScreenController>().termsScreenView =
                    Ref(screen.AddComponent<Kestrune::UI::TermsScreen::View::TermsScreenView>());
            },
            1),
        Case<Kestrune::InternetConnection::Controller::InternetConnectionController>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<Kestrune::InternetConnection::Controller::InternetConnectionController>().noConnectionScreen =
                    Ref(TemplateChild(root, "No Connection", true));
            },
            1),
        Case<RateUsManager::RateUsManager>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<RateUsManager::RateUsManager>().rateUsBtn = Ref(Widget<engine::ui::Button>(root, "Rate"));
            },
            1),
        Case<PassiveUpgrade::View::PassiveUpgradeCardView>([](GameObject& root, GameObject&) { Slot(root, "Slot"); }, 6),
        Case<PassiveUpgrade::View::PassiveUpgradeView>(
            [](GameObject& root, GameObject&) {
                auto& view = root.AddComponent<PassiveUpgrade::View::PassiveUpgradeView>();
                // Handles kept in lists: a copy needs lists of its own whose entries point to its
                // own slots, not to those of the template. The view itself holds three handles,
                // one gold slot, one ad slot and one attribute line, and the two slots add six
                // each, which gives 3 + 12.
                view.goldCardsView = {Ref(Slot(root, "Gold Slot"))};
                view.adCardsView = {Ref(Slot(root, "Ad Slot"))};
                PassiveUpgrade::View::TextPerAttribute line;
                line.attributeName = "Attack";
                // Set before the line goes into the list below, because the list takes a copy of
                // it; a handle set afterwards would never reach the view. This one lies deepest,
                // inside a struct inside a list.
                line.text = Ref(TemplateChild(root, "Attack Line", true));
                view.attributeTexts = {line};
            },
            3 + 12),
        Case<PassiveUpgrade::Controller::PassiveUpgradeController>(
            [](GameObject& root, GameObject&) {
                auto& shop = root.AddComponent<PassiveUpgrade::Controller::PassiveUpgradeController>();
                // The shop view is bare, with no slots or lines, so only the controller's own two
                // handles are in play.
                shop.view = Ref(TemplateChild(root, "Shop", true).AddComponent<PassiveUpgrade::View::PassiveUpgradeView>());
                shop.cloudSaveController = Ref(Save(root));
            },
            2),
    };
}

namespace {

// Adds nothing to the base class: each test instance carries one row of the table as its
// parameter.
class ShellComponentCopy : public testing::TestWithParam<CopyCase> {};

// One body serves the whole table, so a new component needs only a new row.
TEST_P(ShellComponentCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

// Each row becomes a test named after its component, so a failure shows at once which one is
// concerned. GoogleTest wants these names to be unique, and CopyCaseName turns "A::B" into "A__B",
// so two rows whose names differ only in punctuation would clash. The table is a temporary, which
// is fine because ValuesIn keeps its own copy of the rows.
INSTANTIATE_TEST_SUITE_P(EveryShellComponent, ShellComponentCopy, testing::ValuesIn(ShellCopyCases()), CopyCaseName);

}  // namespace
}  // namespace Tarvix::App::Test
