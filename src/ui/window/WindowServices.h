// What the frame shares with its features: the session, the specified controls and the window's
// services. A feature's controller is built from it and needs nothing else of the frame.
#pragma once

#include "ui/window/CommandGuard.h"
#include "ui/window/CommandRegistry.h"
#include "ui/window/MainControls.h"
#include "ui/window/RecordNavigator.h"
#include "ui/window/StatusFields.h"
#include "ui/window/TextPane.h"

class EditSession;
class QWidget;

struct WindowServices {
    // Makes the controls in window and the services over them.
    WindowServices(QWidget& window, EditSession& session);

    QWidget& window;
    EditSession& session;
    MainControls controls;
    StatusFields status;
    CommandGuard guard;
    CommandRegistry commands;
    TextPane pane;
    RecordNavigator navigator;
};
