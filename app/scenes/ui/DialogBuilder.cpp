/*
 * Builds the confirmation dialog under a root that is inactive while its parts are made and wired.
 * The shade and the panel are switched off one by one before the root is switched on again, so the
 * view wakes with its references in place while nothing shows. Title, message and button captions
 * are left empty for whoever opens the dialog.
 */
#include "app/scenes/ui/DialogBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

DialogScreen DialogBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    GameObject& root = widgets.Node("Dialog", parent, WidgetFactory::Stretched());
    root.SetActive(false);
    // Made before the panel, so it lies behind it.
    engine::ui::Image& shade = widgets.Picture("Dialog Background", root.transform(), WidgetFactory::Stretched(),
                                               widgets.style().palette.backdrop);
    // The view gets the shade through this group, but the panel as a plain object.
    auto& group = shade.gameObject().AddComponent<engine::ui::CanvasGroup>();
    shade.gameObject().SetActive(false);
    const StyleAsset& style = widgets.style();
    engine::ui::Image& panel = widgets.Panel("Dialog Panel", root.transform(), WidgetFactory::At({0.5f, 0.5f}, {940, 780}),
                                             style.palette.panel);
    engine::core::Transform& body = panel.transform();
    engine::ui::Image& header = widgets.Header("Dialog Header", body, 170.0f, style.palette.panelHeader);
    auto& view = root.AddComponent<Kestrune::Dialog::View::DialogView>();
    view.dialogBackground = Ref(&group);
    view.dialogPanel = Ref(&panel.gameObject());
    view.titleText = Ref(&widgets.Label("Title", header.transform(), WidgetFactory::At({0.5f, 0.5f}, {860, 130}), "",
                                        style.fontSizes.heading - 12, style.palette.textLight));
    view.messageText = Ref(&widgets.Label("Message", body, WidgetFactory::At({0.5f, 0.5f}, {820, 280}, {0, 50}), "", style.fontSizes.body,
                                          style.palette.textDark, false));
    // The careful answer is the main one: confirming what cannot be undone takes the plainer button.
    auto confirm = widgets.Button("Confirm Button", body, WidgetFactory::At({0.5f, 0.0f}, {400, 170}, {-215, 130}), "",
                                  style.palette.danger, style.palette.textLight, style.fontSizes.button);
    // Mirrors the confirm button: centres at -215 and 215 with a width of 400 leave 30 between the
    // two and 55 to each edge of the 940 wide panel.
    auto cancel = widgets.Button("Cancel Button", body, WidgetFactory::At({0.5f, 0.0f}, {400, 170}, {215, 130}), "",
                                 style.palette.secondary, style.palette.textLight, style.fontSizes.button);
    view.confirmButton = Ref(&confirm.button);
    view.cancelButton = Ref(&cancel.button);
    view.confirmButtonText = Ref(&confirm.label);
    view.cancelButtonText = Ref(&cancel.label);
    // This flag belongs to the panel itself and survives the root's activation below. Without it
    // the empty dialog would appear as soon as the scene starts.
    panel.gameObject().SetActive(false);
    // Has to follow the wiring, since this is what wakes the view.
    root.SetActive(true);
    return {Ref(&root), Ref(&view)};
}

}  // namespace Tarvix::App
