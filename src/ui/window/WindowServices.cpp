#include "ui/window/WindowServices.h"

#include "ui/views/TTreeView.h"

namespace {

MainControls ControlsFollowing(QWidget& window, const EditSession& session)
{
    MainControls controls = CreateMainControls(window);
    // The rows let go of the tree before anyone else hears of its end.
    controls.trvMas->Follow(session);
    return controls;
}

} // namespace

WindowServices::WindowServices(QWidget& window, EditSession& session)
    : window(window)
    , session(session)
    , controls(ControlsFollowing(window, session))
    , status(*controls.stsWork, *controls.trvMas, session)
    , guard(window, session, status)
    , commands(window, guard)
    , pane(controls, session, guard, commands, status)
    , navigator(*controls.trvMas, pane, status, session)
{
}
